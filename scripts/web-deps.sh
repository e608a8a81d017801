#!/usr/bin/env bash
# Builds the C libraries the engine links (zlib, libpng, libjpeg-turbo, FreeType) for the web
# build with Emscripten, from Debian's own source packages of this machine's release, into
# a prefix the web build finds. Emscripten's ports would download their sources while
# building, and nothing outside the Debian and npm archives can be reached.
#
#   scripts/web-deps.sh [CACHE_DIR]     default: build-web/deps (or $SALON_WEB_DEPS_DIR)
#
# The sources come through a private apt setup kept in CACHE_DIR (a sources list with one
# deb-src entry for this release and its own lists folder); the machine's apt configuration
# is not touched. Each library is built once: a finished one leaves a stamp naming its
# source version, and a run with every stamp in place does nothing. Prints the prefix last.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${1:-${SALON_WEB_DEPS_DIR:-$root/build-web/deps}}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
jobs="$(nproc)"
# Debian's emscripten runs its JavaScript tools with whatever node is first on the PATH;
# another node does not see Debian's node modules (acorn) unless told where they are.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Source package, the stamp's name, and how to configure it (after emcmake/emconfigure).
libraries=(zlib libpng1.6 libjpeg-turbo freetype)

stamp_of() { echo "$cache/stamps/$1"; }

all_built() {
    local lib
    for lib in "${libraries[@]}"; do [ -f "$(stamp_of "$lib")" ] || return 1; done
}

if all_built; then
    echo "web-deps: built already ($(cat "$cache"/stamps/* | tr '\n' ' '))"
    echo "$prefix"
    exit 0
fi

for tool in emcmake emconfigure emmake apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "web-deps: $tool is missing (scripts/setup.sh installs emscripten and dpkg-dev)" >&2
        exit 1
    fi
done

# --- the private apt setup: one deb-src line for this release, lists of our own ---
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
if [ -z "$codename" ]; then
    echo "web-deps: /etc/os-release names no release; can't choose the source packages" >&2
    exit 1
fi
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts" "$cache/src" "$cache/stamps"
echo "deb-src http://deb.debian.org/debian $codename main" >"$apt_dir/sources.list"
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir"
    -o "Dir::Cache::archives=$apt_dir/archives"
    -o "APT::Sandbox::User=root"
)
if [ -z "$(ls "$apt_dir/lists" | grep -i sources || true)" ]; then
    echo "web-deps: fetching the source lists of $codename"
    apt-get "${apt_options[@]}" -qq update
fi

# Unpacks a source package into src/ (once) and prints its folder.
fetch() {
    local package="$1" dir
    dir="$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "${package%1.6}*" | head -1)"
    if [ -z "$dir" ]; then
        (cd "$cache/src" && apt-get "${apt_options[@]}" -qq source "$package" >/dev/null)
        dir="$(find "$cache/src" -mindepth 1 -maxdepth 1 -type d -name "${package%1.6}*" | head -1)"
    fi
    if [ -z "$dir" ]; then
        echo "web-deps: apt-get source $package unpacked nothing" >&2
        exit 1
    fi
    echo "$dir"
}

cmake_build() {
    local source="$1" build="$2"
    shift 2
    rm -rf "$build"
    emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 \
        || { tail -30 "$build.log" >&2; return 1; }
    cmake --build "$build" -j"$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
}

build_one() {
    local lib="$1" source version start=$SECONDS
    [ -f "$(stamp_of "$lib")" ] && return 0
    source="$(fetch "$lib")"
    version="$(basename "$source")"
    echo "web-deps: building $version"
    case "$lib" in
    zlib)
        # Its CMake file wants the Windows resources Debian's tarball leaves out; its own
        # configure script builds the static library alone.
        rm -rf "$cache/build-zlib"
        cp -r "$source" "$cache/build-zlib"
        (cd "$cache/build-zlib" && emconfigure ./configure --static --prefix="$prefix" &&
            emmake make -j"$jobs" libz.a && emmake make install) >"$cache/build-zlib.log" 2>&1 \
            || { tail -30 "$cache/build-zlib.log" >&2; exit 1; } ;;
    libpng1.6)
        cmake_build "$source" "$cache/build-libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
            -DPNG_TOOLS=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
            -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY="" ;;
    libjpeg-turbo)
        # CMake's type-size probe misreads the wasm object here (it finds size_t to be 9
        # bytes); wasm32's sizes are given instead.
        cmake_build "$source" "$cache/build-libjpeg" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
            -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
            -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE ;;
    freetype)
        # Against the zlib above: without one it compiles a copy of its own into the
        # library, which then clashes with it at the link.
        cmake_build "$source" "$cache/build-freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
            -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON \
            -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    esac
    echo "$version" >"$(stamp_of "$lib")"
    echo "web-deps: $version done in $((SECONDS - start)) s"
}

for lib in "${libraries[@]}"; do build_one "$lib"; done
echo "$prefix"
