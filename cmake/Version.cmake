# Everything that states the version is written here from project(), so a
# release changes one line of the top CMakeLists.txt and nothing else.

set(TESSARIN_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${PROJECT_SOURCE_DIR}/src/Tessarin_private.h.in"
               "${TESSARIN_GENERATED_DIR}/Tessarin_private.h" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/resources/tessarin.rc.in"
               "${TESSARIN_GENERATED_DIR}/tessarin.rc" @ONLY)
# The update database to publish with a release, with the LF line end a
# hand-edited copy could lose.
configure_file("${PROJECT_SOURCE_DIR}/server/versionDB.txt.in"
               "${PROJECT_BINARY_DIR}/versionDB.txt" @ONLY NEWLINE_STYLE LF)

add_library(tessarin_version INTERFACE)
target_include_directories(tessarin_version INTERFACE "${TESSARIN_GENERATED_DIR}")
