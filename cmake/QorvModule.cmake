# Static libraries of src/: qorv_library(<name> SOURCES <files...> DEPS <libs...>) builds
# qorv_<name> from the given files; qorv_module(<name> DEPS <libs...>) takes every .cpp/.h of the
# current folder, so adding a file to such a folder needs no CMake edit.
function(qorv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(qorv_${name} STATIC ${ARG_SOURCES})
  target_include_directories(qorv_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(qorv_${name} PUBLIC ${ARG_DEPS})
  target_compile_options(qorv_${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

function(qorv_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  qorv_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# One GoogleTest program per test folder: qorv_test(<folder> DEPS <libs...>) makes test_<folder>,
# a "/" of the folder's path becoming "_" (tests/app/document gives test_app_document).
function(qorv_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "${folder}")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} qorv_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE QORV_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_dependencies(test_${name} qorv_data)
  # Every test takes one "display" (scripts/test.sh hands out an X server per parallel slot); a
  # ctest run without a resource file ignores it.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QORV_HOME=${QORV_BIN_DIR}" RESOURCE_GROUPS "display:1")
endfunction()
