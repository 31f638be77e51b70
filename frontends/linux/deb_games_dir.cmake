# Run by cpack on the staged files before the .deb is made: Debian keeps the
# programs of games in /usr/games (on every user's PATH), not in /usr/bin.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/bin")
  message(FATAL_ERROR "no programs staged in ${root}/bin")
endif()
file(GLOB programs "${root}/bin/*")
file(MAKE_DIRECTORY "${root}/games")
foreach(p ${programs})
  get_filename_component(name "${p}" NAME)
  file(RENAME "${p}" "${root}/games/${name}")
endforeach()
file(REMOVE_RECURSE "${root}/bin")
# The menu entry names the program by its full path, so that a session whose
# PATH lacks /usr/games still starts it.
file(GLOB entries "${root}/share/applications/*.desktop")
foreach(e ${entries})
  file(READ "${e}" text)
  string(REGEX REPLACE "\nExec=([^\n/]+)" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/\\1" text "${text}")
  file(WRITE "${e}" "${text}")
endforeach()
