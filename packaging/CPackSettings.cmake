# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a Release build (scripts/package.sh does it all).
# The maintainer, homepage and source here, in the metainfo and in the copyright file are the
# same project's: keep them together.
set(CPACK_PACKAGE_NAME vandrell)
set(CPACK_PACKAGE_VENDOR "Vandrell developers")
set(CPACK_PACKAGE_CONTACT "Vandrell developers <vandrell@users.noreply.github.io>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://vandrell.github.io/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch rope-swing arcade game")
# One line of the package's long description each, under lintian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "A ragdoll stick figure crosses a city skyline by throwing a rope at the towers:
touch a tower to throw the rope, swing under gravity, touch again to let go.
Twelve cities, coins to collect, four power-ups and five hats to buy with them.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed with DESTDIR under the real prefix, so the font links are made for /usr.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The shared files and the package's own (games/vandrell), in one package; the hand-installed
# tree's bin/vandrell stays out.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the binary links (dpkg-shlibdeps), with the SDL_ttf floor the
# build asks for on top (its symbols alone would allow an older one); the fonts are linked to.
# SDL_mixer is opened at run time, so no linked symbol names it: it is listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-league-spartan, libsdl2-ttf-2.0-0 (>= 2.20), libsdl2-mixer-2.0-0")
include(CPack)
