# `cmake --install BUILD --prefix PREFIX`: the programs into PREFIX/bin, the program folder's data
# into PREFIX/share/qorvane (where an installed program looks for it), and the desktop's files
# (entry, MIME type of project files, icons) into their XDG places under PREFIX/share.
# `cpack -G DEB` in the build folder packs the same files as a Debian package.
include(GNUInstallDirs)

# The build has made the programs; installing never builds (scripts/package.sh builds first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(QORV_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)
install(TARGETS QORVproto qorv-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qorvane
        PATTERN CMakeLists.txt EXCLUDE
        PATTERN desktop EXCLUDE)
install(FILES ${QORV_DESKTOP_DIR}/qorvproto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QORV_DESKTOP_DIR}/qorvane.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${QORV_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qorvane)
set(CPACK_PACKAGE_VENDOR "Qorvane developers")
set(CPACK_PACKAGE_CONTACT "Qorvane developers <qorvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "terrain and model map editor with a live 3D view")
set(CPACK_PACKAGE_DESCRIPTION "Paint heightmap terrains, place textured models, save small text \
projects and export JMS files for a game's model compiler. Includes qorv-cli, the batch tool for \
build scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link come from dpkg-shlibdeps; these are loaded at run time instead:
# the web engine's helper process for the help browser, and the picture readers for TGA, TIFF
# and WEBP textures of imported models.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6webenginecore6-bin, qt6-image-formats-plugins")
# The desktop's caches pick up the entry and MIME type through these packages' triggers; the
# fonts give the windows their designed look.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils, fonts-liberation")
include(CPack)
