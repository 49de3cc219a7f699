# Copies the data folder into the program folder, leaving out the build files.
file(COPY ${SRC}/ DESTINATION ${DST} PATTERN CMakeLists.txt EXCLUDE)
