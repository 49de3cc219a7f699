# Copies the data folder into the program folder, leaving out the build files and the desktop's
# files, which only an installation places.
file(COPY ${SRC}/ DESTINATION ${DST} PATTERN CMakeLists.txt EXCLUDE PATTERN desktop EXCLUDE)
