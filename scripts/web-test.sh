#!/usr/bin/env bash
# The game in a real browser: builds the page (scripts/web.sh build), serves it on 127.0.0.1,
# and has Debian's chromium, headless with software WebGL, play it twice over the DevTools
# protocol: a desktop-sized window (menu, garage, briefing, a job driven to its end by the
# autopilot, then a reload that must find the won job and its coins), and a phone-sized one
# with touch input, each measured against a minimal WebGL page in the same browser; then the
# page's life in a tab (web/test/life.mjs: no WebGL 2, storage, hidden tab, quit, offline, a lost
# context, portrait). Screenshots and figures go to build/web-test/.
#   scripts/web-test.sh [desktop|phone|life ...]   (all three when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v chromium >/dev/null; then
    echo "web-test: installing chromium"
    sudo_if_needed apt-get update -qq
    sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi
scripts/web.sh build

work=$root/build/web-test
rm -rf "$work"
mkdir -p "$work/site/test" "$work/profile"
for f in "$root"/build/web/*; do ln -s "$f" "$work/site/"; done
cp web/test/*.txt web/test/*.html "$work/site/test/"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
http_port=$(free_port)
python3 web/serve.py "$work/site" "$http_port" >"$work/http.log" 2>&1 &
http_pid=$!
browser_pid=""
cleanup() {
    # Debian's chromium is a wrapper script that runs the browser as its child: both go.
    if [ -n "$browser_pid" ]; then
        kill $(ps -o pid= --ppid "$browser_pid") "$browser_pid" 2>/dev/null || true
    fi
    kill "$http_pid" 2>/dev/null || true
}
trap cleanup EXIT

sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox) # chromium's sandbox refuses to run as root
devtools_port=$(free_port)
chromium --headless=new "${sandbox[@]}" --use-angle=swiftshader --enable-unsafe-swiftshader \
    --remote-debugging-address=127.0.0.1 --remote-debugging-port="$devtools_port" \
    --user-data-dir="$work/profile" --no-first-run --no-default-browser-check \
    --disable-background-timer-throttling --disable-renderer-backgrounding \
    --autoplay-policy=no-user-gesture-required --window-size=1280,720 about:blank \
    >"$work/chromium.log" 2>&1 &
browser_pid=$!

page="http://127.0.0.1:$http_port/index.html"
status=0
runs=("$@")
[ ${#runs[@]} -eq 0 ] && runs=(desktop phone life)
for name in "${runs[@]}"; do
    if [ "$name" = life ]; then
        if ! BROWSER_PID=$browser_pid node --experimental-websocket --no-warnings web/test/life.mjs \
            "$devtools_port" "$page" "$work"; then
            echo "web-test: life run FAILED"
            status=1
        fi
        continue
    fi
    run=web/test/$name.json
    sed "s#@OUT@#$work#g" "$run" >"$work/$(basename "$run")"
    if ! BROWSER_PID=$browser_pid node --experimental-websocket --no-warnings web/test/drive.mjs "$devtools_port" "$page" \
        "$work/$(basename "$run")"; then
        echo "web-test: $(basename "$run" .json) run FAILED"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "web-test: passed (screenshots in $work)"
exit "$status"
