#!/usr/bin/env bash
# Builds the game's Debian package into build/package/ and checks it with lintian.
# `scripts/package.sh --check` also unpacks it into a scratch root, checks the menu entry and the
# AppStream metadata there, and plays one level with the unpacked game from another folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
build=build/package
# A plain build, one file at a time. Debian keeps games in /usr/games; the game finds its data
# beside itself, and the build-tree fallback points where the package puts the data, so that a
# package that lost its data fails here instead of reading the source tree.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHAULROAD_BENCH=OFF \
  -DHAULROAD_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DHAULROAD_SOURCE_DATA_DIR=/usr/share/haulroad/data >/dev/null
cmake --build "$build" --target haulroad haulroad-install-files
rm -f "$build"/haulroad_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/haulroad_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | grep -E '^ (Depends|Installed-Size):'
# lintian prints its findings (warnings too) and fails on an error
lintian --fail-on error "$deb" 2> >(grep -v '^running with root privileges' >&2)
echo "lintian: no errors"

if [[ "${1:-}" == "--check" ]]; then
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root"
  desktop-file-validate "$root/usr/share/applications/com.haulroad.game.desktop"
  appstreamcli validate --no-net --pedantic \
    "$root/usr/share/metainfo/com.haulroad.game.metainfo.xml"
  man -l "$root/usr/share/man/man6/haulroad.6.gz" >/dev/null
  saves=$(mktemp -d "$root/saves.XXXXXX")
  (cd / && "$root/usr/games/haulroad" --headless --autopilot 1:1 --data-dir "$saves")
  echo "the unpacked game played a level from /"
fi
