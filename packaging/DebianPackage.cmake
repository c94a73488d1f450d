# The Debian package, made by `cpack -G DEB` in the build folder:
# zyurven_<version>_<arch>.deb, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zyurven)
set(CPACK_PACKAGE_VENDOR "Zyurven developers")
set(CPACK_PACKAGE_CONTACT "${ZYURVEN_EMAIL}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zyurven developers <${ZYURVEN_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${ZYURVEN_WEB_ADDRESS}/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-deck patience card game in Russian")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Пасьянс «Зюрвень» is a patience for one player with two full decks, 104
cards. Four foundations are built down in suit from a King, the King
following the Ace again; outer piles and a storage pile are built up in
suit, and a reserve row is fed by a stock that can be gone through five
times.

Every deal has a number from 1 to 1000000, so a deal can be replayed or
shared. One step of undo, saved games, 27 card backs and a disguise for the
office. The game speaks Russian. The package also holds zyurven-tool, the
game's engine on the command line.]])

# The libraries the executables link come from dpkg-shlibdeps. What is only
# loaded while the game runs is named here: the X11 platform plugin, the
# fonts of the storage caption and the counters (Arimo and Tinos, or their
# Liberation twins), libmspack for the help window and Qt's Russian strings for
# the standard buttons. The About box's links go to xdg-open, which every
# desktop already has; without it they do nothing, as the box intends when
# nothing opens a link. So xdg-utils is only suggested: recommended, it
# would pull in its own recommendations too (Perl modules, X utilities, a
# terminal emulator: 47 packages on a bare system).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-croscore | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libmspack0, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")

include(CPack)
