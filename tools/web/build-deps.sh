#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, FreeType, Box2D, SDL2, SDL2_image, SDL2_ttf) for
# WebAssembly from Debian's source packages named in tools/web/sources.txt, every fetched file checked
# against its pinned sha256 before anything is unpacked. The result is a static prefix under
# build/web-deps/prefix, rebuilt only when the pins or this script change.
#
# Usage: tools/web/build-deps.sh [BUILD_ROOT]   (default: build/web-deps)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
root="$(mkdir -p "${1:-$repo/build/web-deps}" && cd "${1:-$repo/build/web-deps}" && pwd)"
prefix="$root/prefix"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

pins="$here/sources.txt"
box2d_settings="$repo/engine/compat/web/b2_user_settings.h"
stamp="$(cat "$pins" "${BASH_SOURCE[0]}" "$box2d_settings" | sha256sum | cut -d' ' -f1)"
if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
    exit 0
fi
start=$SECONDS

# A private apt state whose only sources are the source-package twins of the machine's own archive
# entries, so the system's apt configuration is never changed and nothing but that archive is asked.
apt_dir="$root/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
rm -f "$apt_dir/parts/"*
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
: >"$apt_dir/parts/system.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^deb(\s)/deb-src\1/p' "$f" >>"$apt_dir/parts/system.list"
done
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

src="$root/src"
mkdir -p "$src"
cd "$src"
mapfile -t wanted < <(sed -n 's/^source //p' "$pins")
sums="$(sed -n 's/^sha256 //p' "$pins")"
if ! echo "$sums" | sha256sum --quiet --check --status 2>/dev/null; then
    echo "fetching Debian source packages: ${wanted[*]}" >&2
    apt-get "${apt_opts[@]}" -qq update
    apt-get "${apt_opts[@]}" -qq source --download-only "${wanted[@]}" >/dev/null
fi
if ! echo "$sums" | sha256sum --quiet --check; then
    echo "error: a fetched source file does not match its pinned sha256 (tools/web/sources.txt)" >&2
    exit 1
fi

work="$root/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
unpack()
{
    # The sums above already pinned every file the .dsc names; dpkg-source applies Debian's patches.
    dpkg-source --no-check -x "$src/$1" "$work/$2" >/dev/null
}
cmake_build()
{
    local dir="$1"
    shift
    emcmake cmake -S "$dir" -B "$dir/_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/_configure.log" 2>&1 ||
        {
            tail -30 "$dir/_configure.log" >&2
            return 1
        }
    cmake --build "$dir/_build" -j "$jobs" >"$dir/_build.log" 2>&1 || {
        tail -30 "$dir/_build.log" >&2
        return 1
    }
    cmake --install "$dir/_build" >/dev/null
}

unpack zlib_1.2.13.dfsg-1.dsc zlib
(cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
    emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)

unpack freetype_2.12.1+dfsg-5+deb12u4.dsc freetype
cmake_build "$work/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON

unpack box2d_2.4.1-3.dsc box2d
# 64-bit user data, as the game is compiled with (see b2_user_settings.h).
cmake_build "$work/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DBOX2D_USER_SETTINGS=ON -DCMAKE_CXX_FLAGS="-I$(dirname "$box2d_settings")"

# The SDL libraries are compiled straight from their sources with the configuration SDL ships for
# this platform (include/SDL_config_emscripten.h): their CMake scripts spend minutes on one-at-a-time
# compiler checks whose answers that header already holds.
compile_archive()
{
    local archive="$1" objects="$2"
    shift 2
    mkdir -p "$objects"
    printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
        'emcc "$@" -c "{}" -o "'"$objects"'/$(echo "{}" | tr / _).o"' sh -O2 -DNDEBUG "$@" ||
        return 1
    emar rcs "$archive" "$objects"/*.o
}

unpack libsdl2_2.26.5+dfsg-1.dsc sdl2
(
    cd "$work/sdl2"
    sources=()
    for dir in . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file \
        filesystem/emscripten haptic haptic/dummy hidapi joystick joystick/emscripten joystick/virtual libm \
        loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render \
        render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix \
        video video/emscripten video/yuv2rgb; do
        sources+=(src/"$dir"/*.c)
    done
    compile_archive "$prefix/lib/libSDL2.a" "$work/sdl2/_objects" -Iinclude -Isrc
    mkdir -p "$prefix/include/SDL2"
    cp include/*.h "$prefix/include/SDL2/"
)

unpack libsdl2-image_2.6.3+dfsg-1.dsc sdl2-image
(
    cd "$work/sdl2-image"
    # PNG through the stb_image decoder SDL_image carries (no libpng), BMP for screenshots.
    sources=(IMG*.c)
    compile_archive "$prefix/lib/libSDL2_image.a" "$work/sdl2-image/_objects" -DLOAD_PNG -DLOAD_BMP \
        -DUSE_STBIMAGE -I"$prefix/include/SDL2"
    cp SDL_image.h "$prefix/include/SDL2/"
)

unpack libsdl2-ttf_2.20.1+dfsg-2.dsc sdl2-ttf
(
    cd "$work/sdl2-ttf"
    sources=(SDL_ttf.c)
    compile_archive "$prefix/lib/libSDL2_ttf.a" "$work/sdl2-ttf/_objects" -I"$prefix/include/SDL2" \
        -I"$prefix/include/freetype2"
    cp SDL_ttf.h "$prefix/include/SDL2/"
)

# nlohmann-json is headers only: a private copy, since the system include folder must never reach an
# Emscripten compile.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"

rm -rf "$work"
echo "$stamp" >"$prefix/.stamp"
echo "browser dependencies built in $((SECONDS - start)) s into $prefix" >&2
