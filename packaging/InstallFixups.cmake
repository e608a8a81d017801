# Run by `cmake --install` (and cpack) once the files are copied, when the prefix is known.
# SALON_GAMES_SUBDIR, SALON_DESKTOP_ENTRY and SALON_CJK_FONT are set by the install step before.

# The menu starts `salon` from the PATH only when the program is in a folder every PATH holds;
# from anywhere else the entry names the program's full path: /usr/games (which a desktop
# session's PATH may lack) or a prefix such as ~/.local.
get_filename_component(games "${CMAKE_INSTALL_PREFIX}/${SALON_GAMES_SUBDIR}" ABSOLUTE)
if(NOT games MATCHES "^/usr(/local)?/bin$")
    set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/${SALON_DESKTOP_ENTRY}")
    file(READ "${entry}" text)
    string(REGEX REPLACE "\nExec=salon\n" "\nExec=${games}/salon\n" text "${text}")
    file(WRITE "${entry}" "${text}")
endif()

# The CJK fallback font is the system's own file (fonts-droid-fallback), linked instead of
# copied: relatively when it lies under the same top folder as the prefix (/usr), as Debian
# links, else by its full path. Listed in the manifest so the uninstall step removes it.
if(SALON_CJK_FONT)
    set(fonts "${CMAKE_INSTALL_PREFIX}/share/salon/fonts")
    get_filename_component(name "${SALON_CJK_FONT}" NAME)
    string(REGEX MATCH "^/[^/]*" prefix_top "${CMAKE_INSTALL_PREFIX}")
    string(REGEX MATCH "^/[^/]*" font_top "${SALON_CJK_FONT}")
    set(target "${SALON_CJK_FONT}")
    if(prefix_top STREQUAL font_top)
        file(RELATIVE_PATH target "${fonts}" "${SALON_CJK_FONT}")
    endif()
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${fonts}")
    file(REMOVE "$ENV{DESTDIR}${fonts}/${name}")
    file(CREATE_LINK "${target}" "$ENV{DESTDIR}${fonts}/${name}" SYMBOLIC)
    message(STATUS "Linking: $ENV{DESTDIR}${fonts}/${name} -> ${target}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${fonts}/${name}")
endif()
