# Run by `cmake --install` once the profiles are in place: a file chooser's
# sidebar names a folder by its file name, so the program offers the library
# through a link of the name a user should read there, beside the installed
# "profiles" folder, and relative, so a staged or moved tree keeps it.
#
# Expects TESSARIN_INSTALL_DATADIR (the data folder, relative to the prefix
# or absolute), set by the install rule that includes this script.

if(IS_ABSOLUTE "${TESSARIN_INSTALL_DATADIR}")
  set(_folder "$ENV{DESTDIR}${TESSARIN_INSTALL_DATADIR}/tessarin")
else()
  set(_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${TESSARIN_INSTALL_DATADIR}/tessarin")
endif()
# The name AppFolders.h gives the library (kProfileLibraryName).
set(_link "${_folder}/Tessarin library")
message(STATUS "Installing: ${_link} -> profiles")
file(REMOVE "${_link}")
file(CREATE_LINK profiles "${_link}" SYMBOLIC RESULT _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "could not link ${_link} to profiles: ${_result}")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_link}")
