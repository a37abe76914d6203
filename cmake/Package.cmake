# The Debian package, made by `cpack -G DEB` in a release build (scripts/package does both).

# The desktop entry names the program's installed path, so the package is made from a build
# configured for /usr, as scripts/package does it.

set(OXB_MAINTAINER "Oxbrindle developers <maintainers@oxbrindle.example.org>")

# What Debian asks every package to carry in its documentation folder.
execute_process(COMMAND date -u -R -d "${OXB_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE OXB_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    VERBATIM)
add_custom_target(oxbrindle_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oxbrindle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Oxbrindle developers")
set(CPACK_PACKAGE_CONTACT ${OXB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OXB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://oxbrindle.example.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher for Jedi Knight: Dark Forces II mods under Wine")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Oxbrindle launches Jedi Knight: Dark Forces II with the mod and cog packs
you choose: point it once at your game folder, pick a mod, tick any cog
packs and press Launch. The game runs under Wine, which Oxbrindle drives.
It renames the game window so that a second copy can start, and can type
your public IP address into the game's chat.
.
The game itself is not included.")
# The libraries the binary and its modules (libarchive, SQLite, yaml-cpp) link come from
# dpkg-shlibdeps. libcurl is opened only when first needed and Qt's X11 platform plugin is loaded at
# start, so neither shows in the links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "wine, libcurl4, qt6-qpa-plugins")
# The game is a 32-bit program, which only 32-bit Wine runs; the font keeps the fixed layout's look
# where Verdana is missing; xdg-open opens the update window's link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine32, fonts-dejavu-core, xdg-utils")

include(CPack)
