#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The libraries of the browser build (SDL2 and its image, mixer and TrueType libraries, FreeType,
# Box2D, pugixml, zlib), built to WebAssembly from Debian's source packages with Emscripten.
#
# Sourced: `vandrell_web_deps` installs the toolchain (scripts/deps.sh --web), then sets
# VANDRELL_WEB_PREFIX to a finished prefix under
# ${XDG_CACHE_HOME:-~/.cache}/vandrell-web/<key>, building it first when it is not there. The key
# names the version of every source package and of emscripten, so a new version builds anew
# beside the old. A prefix counts only once its stamp is written, last; a build that stopped
# half-way resumes at the first library without its own stamp. Run directly, it does the same
# and prints the prefix.
set -euo pipefail

VANDRELL_WEB_SOURCES=(zlib freetype box2d pugixml libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

_web_say() { echo "web-deps: $*" >&2; }

# Emscripten's tools run on node; Debian's acorn is found through NODE_PATH.
_web_env() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EMCC_SKIP_SANITY_CHECK=1
}

# A private apt setup (own sources list, lists and cache) holding deb-src entries for the
# archives the machine already uses; the machine's own apt state is never touched. The security
# suite is left out: its source pool is not always served where its binaries are (the mirrors
# these machines use answer 404), and the point releases carry its fixes later.
_web_apt_setup() {
    local dir=$1
    mkdir -p "$dir/etc/sources.list.d" "$dir/lists/partial" "$dir/cache/archives/partial"
    local out="$dir/etc/sources.list.d/debian-src.sources" f
    : >"$out.new"
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             !/Suites:[^\n]*-security/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$f" >>"$out.new"
    done
    : >"$dir/etc/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n '/-security/d; s/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
            >"$dir/etc/sources.list"
    fi
    mv "$out.new" "$out"
}

# _web_apt DIR apt-get|apt-cache ARGS...
_web_apt() {
    local dir=$1 tool=$2
    shift 2
    "$tool" -o Dir::Etc::SourceList="$dir/etc/sources.list" \
        -o Dir::Etc::SourceParts="$dir/etc/sources.list.d" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" \
        -o Debug::NoLocking=1 "$@"
}

# The version apt would fetch of one source package ("" when the lists do not know it).
_web_source_version() {
    _web_apt "$1" apt-cache showsrc --only-source "$2" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# "<name>-<version>_..." for every source and emscripten; fails when a version is unknown.
_web_key() {
    local apt=$1 key="" name version
    for name in "${VANDRELL_WEB_SOURCES[@]}"; do
        version=$(_web_source_version "$apt" "$name")
        [ -n "$version" ] || return 1
        key+="${name}-${version}_"
    done
    version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || return 1
    key+="emscripten-${version}"
    # Colons and tildes are awkward in paths; keep the key readable otherwise.
    echo "${key//[:~+]/.}"
}

# Fetches and unpacks one source package (Debian's patches applied) into $work/src/<name>.
_web_fetch() {
    local apt=$1 work=$2 name=$3
    local dl="$work/download/$name"
    if [ ! -f "$dl/.fetched" ]; then
        rm -rf "$dl"
        mkdir -p "$dl"
        (cd "$dl" && _web_apt "$apt" apt-get source --download-only -qq --only-source "$name") ||
            return 1
        touch "$dl/.fetched"
    fi
    rm -rf "$work/src/$name"
    mkdir -p "$work/src"
    local dsc
    dsc=$(ls "$dl"/*.dsc) || return 1
    dpkg-source --no-check -x "$dsc" "$work/src/$name"
}

# emcmake cmake, static Release into the prefix, then build and install.
_web_cmake() {
    local prefix=$1 src=$2 build=$3
    shift 3
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
        cmake --build "$build" -j"$VANDRELL_WEB_JOBS" &&
        cmake --install "$build"
}

# One library: fetched, built and installed, then stamped. Output goes to its log.
_web_build_one() {
    local apt=$1 work=$2 prefix=$3 name=$4
    [ -f "$prefix/.done-$name" ] && return 0
    local log="$work/log/$name.log"
    mkdir -p "$work/log"
    _web_say "building $name"
    # Each step says whether it failed: errexit is off in here (callers test the result).
    if ! { _web_fetch "$apt" "$work" "$name" &&
           _web_lib_"${name//-/_}" "$prefix" "$work/src/$name" "$work/build/$name"; } \
         >"$log" 2>&1; then
        _web_say "building $name failed; the end of $log:"
        tail -n 30 "$log" >&2
        return 1
    fi
    touch "$prefix/.done-$name"
}

# zlib's CMake wants a Windows resource file Debian's tarball lacks: its configure script then.
_web_lib_zlib() {
    local prefix=$1 src=$2
    (cd "$src" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j"$VANDRELL_WEB_JOBS" libz.a && emmake make install)
}

_web_lib_freetype() {
    _web_cmake "$@" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$1"
}

_web_lib_box2d() {
    _web_cmake "$@" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

_web_lib_pugixml() { _web_cmake "$@" -DPUGIXML_BUILD_TESTS=OFF; }

# Only what the game uses: video (WebGL and software renderers), events, audio, timers.
_web_lib_libsdl2() {
    _web_cmake "$@" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF \
        -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
        -DSDL_THREADS=OFF
}

_web_lib_libsdl2_image() {
    local formats=(AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV)
    local off=() f
    for f in "${formats[@]}"; do off+=("-DSDL2IMAGE_$f=OFF"); done
    _web_cmake "$@" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF "${off[@]}"
}

_web_lib_libsdl2_mixer() {
    local off=() f
    for f in FLAC MOD MIDI OPUS WAVE CMD SAMPLES; do off+=("-DSDL2MIXER_$f=OFF"); done
    _web_cmake "$@" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON \
        -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS= "${off[@]}"
}

_web_lib_libsdl2_ttf() {
    _web_cmake "$@" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# Builds every library missing from prefix. SDL's configure step runs its checks one by one
# (minutes): the libraries that do not need SDL build beside it.
_web_build_all() {
    local apt=$1 work=$2 prefix=$3
    mkdir -p "$prefix"
    _web_build_one "$apt" "$work" "$prefix" libsdl2 &
    local sdl=$!
    local ok=yes name
    for name in zlib freetype box2d pugixml; do
        _web_build_one "$apt" "$work" "$prefix" "$name" || { ok=no; break; }
    done
    wait "$sdl" || ok=no
    [ "$ok" = yes ] || return 1
    for name in libsdl2-image libsdl2-mixer libsdl2-ttf; do
        _web_build_one "$apt" "$work" "$prefix" "$name" || return 1
    done
}

# vandrell_web_deps: sets VANDRELL_WEB_PREFIX (and the toolchain's environment).
vandrell_web_deps() {
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    source "$here/deps.sh"
    vandrell_install_deps --web
    _web_env
    local cpus
    cpus=$(nproc)
    VANDRELL_WEB_JOBS=${VANDRELL_WEB_JOBS:-$((cpus < 4 ? cpus : 4))}

    local cache="${XDG_CACHE_HOME:-$HOME/.cache}/vandrell-web"
    local apt="$cache/apt"
    mkdir -p "$cache"
    # One builder at a time per cache (./play --web beside ./test, or two checkouts).
    exec {lockfd}>"$cache/.lock"
    flock "$lockfd"

    local key=""
    # The lists from an earlier run give the key without the network; a finished prefix
    # then needs nothing else.
    if [ -d "$apt/lists" ]; then key=$(_web_key "$apt" || true); fi
    if [ -z "$key" ] || [ ! -f "$cache/$key/.complete" ]; then
        _web_apt_setup "$apt"
        _web_say "reading the source package lists"
        _web_apt "$apt" apt-get update -qq >/dev/null
        key=$(_web_key "$apt") || { _web_say "a source package is missing from the archive"; return 1; }
    fi
    local prefix="$cache/$key"
    if [ ! -f "$prefix/.complete" ]; then
        local start=$SECONDS
        _web_say "building the libraries into $prefix (once; $VANDRELL_WEB_JOBS jobs)"
        _web_build_all "$apt" "$cache/work-$key" "$prefix" || return 1
        rm -rf "$cache/work-$key"
        echo "$key" >"$prefix/.complete"
        _web_say "libraries built in $((SECONDS - start)) s"
    fi
    exec {lockfd}>&-
    export VANDRELL_WEB_PREFIX="$prefix"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    vandrell_web_deps
    echo "$VANDRELL_WEB_PREFIX"
fi
