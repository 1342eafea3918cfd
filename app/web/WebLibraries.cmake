# SPDX-License-Identifier: MIT
# The browser build's libraries, as the targets the native build gets from pkg-config and
# find_package. Archives are linked by their full paths: emcc turns -lSDL2_mixer and the like
# into its own ports, which it cannot fetch.
if(NOT VANDRELL_WEB_PREFIX OR NOT EXISTS ${VANDRELL_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "VANDRELL_WEB_PREFIX must name a prefix scripts/web-deps.sh finished")
endif()
if(NOT VANDRELL_WEB_RESOURCES OR NOT IS_DIRECTORY ${VANDRELL_WEB_RESOURCES}/res)
  message(FATAL_ERROR "VANDRELL_WEB_RESOURCES must name a resource root a native build wrote")
endif()
set(P ${VANDRELL_WEB_PREFIX})

function(vandrell_web_library target)
  set(archives "")
  foreach(name ${ARGN})
    if(NOT EXISTS ${P}/lib/lib${name}.a)
      message(FATAL_ERROR "missing ${P}/lib/lib${name}.a")
    endif()
    list(APPEND archives ${P}/lib/lib${name}.a)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${P}/include;${P}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

# In link order: each archive before the ones it uses.
vandrell_web_library(PkgConfig::SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype SDL2 z)
vandrell_web_library(PkgConfig::BOX2D box2d)
vandrell_web_library(pugixml::pugixml pugixml)
# The engine's find_package(ZLIB) and the like look in the prefix too.
list(APPEND CMAKE_FIND_ROOT_PATH ${P})
list(APPEND CMAKE_PREFIX_PATH ${P})
