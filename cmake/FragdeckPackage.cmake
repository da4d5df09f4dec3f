# The Debian package: `cpack -G DEB` in the build folder. Its dependencies are read from the
# programs' libraries, never written here.
set(CPACK_PACKAGE_NAME fragdeck)
set(CPACK_PACKAGE_VENDOR "The Fragdeck developers")
set(CPACK_PACKAGE_CONTACT "The Fragdeck developers <developers@fragdeck.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher for Quake and Quake II")
set(CPACK_PACKAGE_DESCRIPTION "\
Fragdeck sets up a game of Quake or Quake II in one tabbed window: the\n\
modification, the start map, the memory, single player or a multiplayer game\n\
with its server rules, an extra script, the difficulty, the things to switch\n\
off and the options of plug-ins. Run writes the game's start-up script and\n\
starts the game.\n\
\n\
fragdeck-run starts a saved configuration from a desktop shortcut or a script.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
