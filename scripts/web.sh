#!/usr/bin/env bash
# Builds the game for web browsers into build/web/ and serves it on this machine.
#   scripts/web.sh            build, then serve on http://127.0.0.1:8080/ (PORT=... to change)
#   scripts/web.sh build      build only (also --no-serve)
# The libraries are built for the browser from their Debian source packages, fetched and built
# once into build/web-deps/ and reused after that.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=1
case "${1:-}" in
build | --no-serve) serve=0 ;;
"") ;;
*)
    echo "usage: scripts/web.sh [build|--no-serve]" >&2
    exit 2
    ;;
esac
jobs="${WEB_JOBS:-$(nproc)}"
deps=$root/build/web-deps
out=$root/build/web
export NODE_PATH=/usr/share/nodejs # emscripten's optimizer needs Debian's acorn

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

need=()
for tool in emcc:emscripten tclsh:tcl python3:python3 cmake:cmake ninja:ninja-build cc:gcc make:make; do
    command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
for file in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:fonts-dejavu-core \
    /usr/include/glm/glm.hpp:libglm-dev /usr/include/nlohmann/json.hpp:nlohmann-json3-dev \
    /usr/include/stb/stb_truetype.h:libstb-dev; do
    [ -e "${file%%:*}" ] || need+=("${file#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    echo "web: installing ${need[*]}"
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi

# The Debian sources, once.
mkdir -p "$deps/src"
if [ ! -e "$deps/src/.fetched" ]; then
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "web: adding a deb-src entry for the same archive"
        if [ -e /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                sudo_if_needed tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
        else
            grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
                sudo_if_needed tee /etc/apt/sources.list.d/debian-src.list >/dev/null
        fi
        sudo_if_needed apt-get update -qq
    fi
    echo "web: fetching the Debian sources of bullet, imgui, sqlite3 and libsdl2"
    (cd "$deps/src" && apt-get source -qq bullet imgui sqlite3 libsdl2 >/dev/null 2>&1)
    touch "$deps/src/.fetched"
fi
srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1; }
sdl_src=$(srcdir libsdl2)
bullet_src=$(srcdir bullet)
sqlite_src=$(srcdir sqlite3)
imgui_src=$(srcdir imgui)

# The libraries, once each.
prefix=$deps/prefix
if [ ! -e "$prefix/lib/libSDL2.a" ]; then
    echo "web: building SDL2"
    emcmake cmake -G Ninja -S "$sdl_src" -B "$deps/sdl2" -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >"$deps/sdl2.log" 2>&1
    cmake --build "$deps/sdl2" -j "$jobs" >>"$deps/sdl2.log" 2>&1
    cmake --install "$deps/sdl2" >>"$deps/sdl2.log" 2>&1
fi
if [ ! -e "$prefix/lib/libBulletDynamics.a" ]; then
    echo "web: building Bullet"
    emcmake cmake -G Ninja -S "$bullet_src" -B "$deps/bullet" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
        -DCMAKE_INSTALL_PREFIX="$prefix" >"$deps/bullet.log" 2>&1
    cmake --build "$deps/bullet" -j "$jobs" >>"$deps/bullet.log" 2>&1
    cmake --install "$deps/bullet" >>"$deps/bullet.log" 2>&1
fi
if [ ! -e "$deps/sqlite-gen/sqlite3.c" ]; then
    echo "web: making the SQLite amalgamation"
    mkdir -p "$deps/sqlite-gen"
    (cd "$deps/sqlite-gen" && "$sqlite_src/configure" --disable-tcl >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1)
fi
# Header-only libraries and the fonts, linked in from their Debian packages.
mkdir -p "$deps/include" "$deps/fonts"
ln -sfn /usr/include/glm "$deps/include/glm"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
cp -u /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$deps/fonts/"

echo "web: building the game"
emcmake cmake -G Ninja -S web -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
    -DHR_WEB_DEPS="$deps" -DHR_IMGUI_SRC="$imgui_src" >/dev/null
cmake --build build/web-cmake --target game -j "$jobs"
mkdir -p "$out"
cp build/web-cmake/game.js build/web-cmake/game.wasm build/web-cmake/game.data \
    web/index.html web/page.js web/manifest.webmanifest web/icon.svg "$out/"
# The build's version (the service worker's cache name, so that a new build replaces the old
# copy) and the files' sizes for the page's loading bar.
build=$(cat "$out/game.js" "$out/game.wasm" "$out/game.data" "$out/index.html" "$out/page.js" |
    sha256sum | cut -c1-16)
sed "s/@BUILD@/$build/" web/sw.js >"$out/sw.js"
size() { stat -c %s "$out/$1"; }
printf '{"build": "%s", "sizes": {"game.wasm": %d, "game.data": %d, "game.js": %d}}\n' "$build" \
    "$(size game.wasm)" "$(size game.data)" "$(size game.js)" >"$out/build.json"
# Precompressed copies, sent as they are by web/serve.py (brotli where the tool is installed).
served=(index.html page.js game.js game.wasm game.data build.json sw.js manifest.webmanifest icon.svg)
wire=0
for f in "${served[@]}"; do
    gzip -9 -k -f -n "$out/$f"
    best=$(size "$f.gz")
    if command -v brotli >/dev/null; then
        brotli -q 11 -k -f "$out/$f"
        best=$(size "$f.br")
    fi
    wire=$((wire + best))
done
echo "web: built $out (build $build; $(( $(cat "${served[@]/#/$out/}" | wc -c) / 1024 )) KiB, $((wire / 1024)) KiB compressed on the wire)"

if [ "$serve" -eq 1 ]; then
    port="${PORT:-8080}"
    echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 web/serve.py "$out" "$port"
fi
