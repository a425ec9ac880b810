# The Debian package: `cpack -G DEB` in a build folder makes quendrel_<version>_<arch>.deb
# from what `cmake --install` puts in place, below /usr whatever the build's own
# prefix, with its dependencies found from the libraries the programs link.

set(CPACK_PACKAGE_NAME "quendrel")
set(CPACK_PACKAGE_VERSION "${QUENDREL_PACKAGE_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quendrel developers")
set(CPACK_PACKAGE_CONTACT "${QUENDREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link the PC with a hand-held data terminal in its cradle")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")

# Built from a source tree, the package is its own upstream: a native version
# without a Debian revision, and the Debian file name.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# systemd runs the daemons' user units, and logind turns the udev rule's
# uaccess into access for the desk user; Qt's translations put its standard
# buttons and dialogs in the interface language. The programs run without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "systemd, qt6-translations-l10n")
# The synopsis line is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quendrel talks to a hand-held data terminal sitting in its cradle on a
serial port or a USB-serial port. It sends project files (a terminal
application's program, fonts, lookup and data files) to the terminal,
fetches the data files the terminal collected, manages the terminal's two
disks, collects files unattended on a schedule, formats and defragments
the terminal's disks, writes new terminal firmware, and upgrades the
cradle's own firmware over USB DFU 1.0.
.
The package holds the desktop program (quendrel), the command-line tool
for scripts and schedulers (quendrel-cli) with its bash completion and a
systemd user unit that runs one collection daemon per cradle, the
simulated terminal (quendrel-sim) to try every feature without hardware,
and a udev rule that gives the desk user access to the cradles.")
# The udev rule counts from the install on, and no longer after a removal.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/debian/postinst;${PROJECT_SOURCE_DIR}/packaging/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
