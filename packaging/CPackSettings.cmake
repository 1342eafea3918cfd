# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a Release build (scripts/package.sh does it all).
set(CPACK_PACKAGE_NAME vandrell)
set(CPACK_PACKAGE_VENDOR "The Vandrell developers")
set(CPACK_PACKAGE_CONTACT "The Vandrell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch rope-swing arcade game")
set(CPACK_PACKAGE_DESCRIPTION
  "A ragdoll stick figure crosses a city skyline by throwing a rope at the towers: touch a \
tower to throw the rope, swing under gravity, touch again to let go. Twelve cities, coins, \
four power-ups and five hats.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from what the binary links (dpkg-shlibdeps), with the SDL_ttf floor the
# build asks for on top (its symbols alone would allow an older one); the fonts are linked to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-league-spartan, libsdl2-ttf-2.0-0 (>= 2.20)")
include(CPack)
