# SPDX-License-Identifier: MIT
# Install step: makes each link of VANDRELL_FONT_LINKS ("path/under/prefix=/target") and lists
# it in the install manifest, so that removing the listed files removes the links too. A link
# is relative when it and its target share a top-level folder (/usr/share/vandrell to
# /usr/share/fonts), absolute otherwise (/opt/vandrell to /usr/share/fonts), as Debian asks.
foreach(entry IN LISTS VANDRELL_FONT_LINKS)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  set(link "${CMAKE_INSTALL_PREFIX}/${name}")
  get_filename_component(folder "${link}" DIRECTORY)
  string(REGEX MATCH "^/[^/]*" link_top "${link}")
  string(REGEX MATCH "^/[^/]*" target_top "${target}")
  if(link_top STREQUAL target_top)
    file(RELATIVE_PATH target "${folder}" "${target}")
  endif()
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}")
  message(STATUS "Installing: $ENV{DESTDIR}${link} -> ${target}")
  file(CREATE_LINK "${target}" "$ENV{DESTDIR}${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()
