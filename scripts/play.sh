#!/usr/bin/env bash
# Installs what is needed, builds the game and plays it: in a window where there is a display,
# otherwise the headless autopilot drives the campaign and reports progress in the terminal.
# Extra arguments go to the game (see `haulroad --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target haulroad
game=build/release/src/haulroad
if [[ $# -gt 0 ]]; then
  exec "$game" "$@"
elif [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$game"
else
  echo "No display found: the autopilot plays the campaign headless."
  exec "$game" --headless --autopilot all
fi
