# Run by `cmake --install` after every file is in place. An install into a
# live prefix does what a distribution's triggers do after a package is
# unpacked, so the profile type, the menu entry and the icon are seen at
# once: it rebuilds the type database, the desktop entries' type cache and
# the icon cache under that prefix, with each tool the machine has. A staged
# install (DESTDIR: a package being made) leaves that to the package system,
# whose triggers run on the target machine.
#
# Expects TESSARIN_INSTALL_DATADIR (the data folder, relative to the prefix
# or absolute), set by the install rule that includes this script.

if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Staged install (DESTDIR): the MIME, desktop entry and icon caches are left to the package system")
  return()
endif()

if(IS_ABSOLUTE "${TESSARIN_INSTALL_DATADIR}")
  set(_datadir "${TESSARIN_INSTALL_DATADIR}")
else()
  set(_datadir "${CMAKE_INSTALL_PREFIX}/${TESSARIN_INSTALL_DATADIR}")
endif()

# Runs TOOL with its arguments on FOLDER, where both are there.
function(tessarin_update_cache tool folder)
  find_program(_tessarin_tool_${tool} NAMES ${tool})
  if(NOT _tessarin_tool_${tool})
    message(STATUS "Not found, so not run: ${tool} ${folder}")
    return()
  endif()
  if(NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  message(STATUS "Updating the desktop's cache: ${tool} ${folder}")
  execute_process(COMMAND "${_tessarin_tool_${tool}}" ${ARGN} "${folder}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    # The files are installed; a cache that could not be rebuilt is the
    # desktop's to catch up with, not a failed install.
    message(WARNING "${tool} ${folder} failed (${result}): ${output}")
  endif()
endfunction()

tessarin_update_cache(update-mime-database "${_datadir}/mime")
tessarin_update_cache(update-desktop-database "${_datadir}/applications" -q)
# Built even where the prefix's hicolor folder has no index.theme of its own
# (-t), and rebuilt whatever its age (-f).
tessarin_update_cache(gtk-update-icon-cache "${_datadir}/icons/hicolor" -q -t -f)
