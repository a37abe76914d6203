# The program as the desktop sees it: the menu entry, icons, the software centre's page and the
# manual page, made at build time from resources/ and the program itself so that none can drift.

# The reverse-DNS name the desktop entry, the icons and the software centre's page share. The
# program names its entry with it, so that the desktop matches the windows to the entry.
set(OXB_APP_ID org.oxbrindle.Oxbrindle)
target_compile_definitions(oxbrindle PRIVATE OXB_APP_ID="${OXB_APP_ID}")

# The menu starts the program by its full path: games/ is on the PATH of login shells, not on that
# of every session or of root.
configure_file(resources/${OXB_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${OXB_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${OXB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The game's .gob files, for the desktop entry to name among the types it opens.
install(FILES resources/${OXB_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME ${OXB_APP_ID}.xml)

configure_file(resources/${OXB_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${OXB_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${OXB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every size the hicolor theme lists for applications, each drawn at its own size, so menus and
# HiDPI panels pick one they need not scale.
find_program(OXB_IMAGEMAGICK convert)
if(OXB_IMAGEMAGICK)
    set(icons)
    # The window and tray icon takes the sizes above the 32 x 32 original (resources/oxbrindle.xpm)
    # as raw RGBA, which Qt needs no image plugin to read, so a screen at scale 2 shows a drawn
    # picture rather than the original scaled. 256 is left out: every window carries its icons to
    # the X server, and docks draw that size from the desktop entry's icon.
    set(window_icons)
    foreach(size 16 32 48 64 128 256)
        set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${OXB_APP_ID}.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
            # -strip leaves out the time stamp, so an unchanged icon builds to the same bytes.
            COMMAND ${CMAKE_COMMAND} -E env IM=${OXB_IMAGEMAGICK}
                    sh ${CMAKE_SOURCE_DIR}/resources/DrawIcon.sh ${size} ${icon} -strip
            DEPENDS ${CMAKE_SOURCE_DIR}/resources/DrawIcon.sh
            COMMENT "Drawing the ${size} x ${size} icon"
            VERBATIM)
        list(APPEND icons ${icon})
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        if(size GREATER 32 AND size LESS 256)
            set(pixels ${CMAKE_BINARY_DIR}/window-icon/${size}.rgba)
            add_custom_command(OUTPUT ${pixels}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/window-icon
                COMMAND ${OXB_IMAGEMAGICK} ${icon} -depth 8 RGBA:${pixels}
                DEPENDS ${icon}
                VERBATIM)
            list(APPEND window_icons ${pixels})
        endif()
    endforeach()
    add_custom_target(oxbrindle_icons ALL DEPENDS ${icons})
    # Stored as they are, so the program reads the pixels where they lie.
    qt_add_resources(oxb_ui window_icons PREFIX /window-icon BASE ${CMAKE_BINARY_DIR}/window-icon
        OPTIONS -no-compress FILES ${window_icons})
else()
    message(WARNING "ImageMagick's convert not found: only the 32 x 32 icon is installed (install imagemagick)")
    install(FILES resources/oxbrindle.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME ${OXB_APP_ID}.png)
endif()

# The manual page is the program's own --help, so it says what the program does. Not in builds
# under the sanitizers, whose reports could get in the way, and which ship nothing.
find_program(OXB_HELP2MAN help2man)
if(OXB_SANITIZE OR OXB_FUZZ)
    set(OXB_MANUAL OFF)
else()
    set(OXB_MANUAL ON)
endif()
if(OXB_MANUAL AND OXB_HELP2MAN)
    set(manual ${CMAKE_BINARY_DIR}/oxbrindle.6)
    add_custom_command(OUTPUT ${manual}.gz
        # The page is named for the command, where --version names the program as its windows do.
        COMMAND ${OXB_HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION}
                "--name=launch Jedi Knight: Dark Forces II with mods under Wine"
                --output=${manual} $<TARGET_FILE:oxbrindle>
        COMMAND gzip -9nf ${manual}
        DEPENDS oxbrindle
        COMMENT "Writing the manual page from oxbrindle --help"
        VERBATIM)
    add_custom_target(oxbrindle_manual ALL DEPENDS ${manual}.gz)
    install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
elseif(OXB_MANUAL)
    message(WARNING "help2man not found: no manual page (install help2man)")
endif()
