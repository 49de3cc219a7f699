# Fails when the configure step found a library below the user interface linking a UI library.
file(READ ${REPORT} text)
if(text)
  message(FATAL_ERROR "Libraries below the user interface must not link QtWidgets or OpenGL:\n${text}")
endif()
message(STATUS "no library below the user interface links QtWidgets or OpenGL")
