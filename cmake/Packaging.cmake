# Where `cmake --install` puts the game, and the Debian package CPack makes of it.
include(GNUInstallDirs)

install(TARGETS paradrop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Files the game reads at run time (fonts, shaders) live under share/paradrop.
if(EXISTS ${PROJECT_SOURCE_DIR}/data)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/paradrop)
endif()
# Every battlefield's navigation mesh, baked by the build (app/CMakeLists.txt).
if(TARGET paradrop_navmesh_file)
  install(FILES ${PARADROP_NAVMESH_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/paradrop)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/dist/paradrop.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/paradrop.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/paradrop.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The game's own licence, where Debian keeps every package's.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/paradrop RENAME copyright)

set(CPACK_PACKAGE_NAME paradrop)
set(CPACK_PACKAGE_VENDOR "Paradrop developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player commando shooter")
set(CPACK_PACKAGE_CONTACT "Paradrop developers <dev@paradrop.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links (SQLite, libsodium, Bullet, SDL2, ...) become Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, so no library dependency names them: the widgets' fonts (the fallback, the
# body and display faces, the icons).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-lato, fonts-bebas-neue, fonts-materialdesignicons-webfont")
include(CPack)
