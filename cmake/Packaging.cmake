# The Debian package, built by cpack from the install rules. Dependencies
# are computed from the linked libraries (dpkg-shlibdeps), so the package
# follows whatever wxWidgets build the machine links against.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tessarin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Zamphire Software")
set(CPACK_PACKAGE_CONTACT "Zamphire Software <packages@tessarin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose and read 32-bit register values bit by bit")
set(CPACK_PACKAGE_DESCRIPTION
"Tessarin shows the 32 bits of a register value as a grid of cells. Press a
cell to flip its bit and read the value in decimal, or type a decimal number
and see which bits are set. Bit-naming profiles give bits their datasheet
names and hide unused bits; ready profiles for common ARM Cortex-M, RISC-V,
x86, PCI, Ethernet PHY, POSIX and TCP registers are included.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
# Installed with DESTDIR into cpack's staging folder, so the install knows it
# is staged and leaves the desktop's caches to the package system's triggers.
set(CPACK_SET_DESTDIR ON)

set(CPACK_DEBIAN_PACKAGE_NAME "tessarin")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
