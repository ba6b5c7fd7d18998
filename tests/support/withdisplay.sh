#!/usr/bin/env bash
# Runs a command with an X display: the one DISPLAY names when its server is there, else an
# Xvfb server of its own, stopped when the command ends.
set -euo pipefail

local_server_running() {
  [[ "${DISPLAY:-}" == :* ]] || return 1
  local number=${DISPLAY#:}
  [ -S "/tmp/.X11-unix/X${number%%.*}" ]
}

if [ -n "${DISPLAY:-}" ] && { [[ "$DISPLAY" != :* ]] || local_server_running; }; then
  exec "$@"
fi

ready=$(mktemp)
# Xvfb picks a free display number and writes it once it accepts connections. Without
# -noreset it would restart whenever its last client leaves, refusing whoever comes next.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 100); do
  [ -s "$ready" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$ready" ] || { echo "Xvfb did not become ready" >&2; exit 1; }
DISPLAY=":$(tr -d '[:space:]' < "$ready")" "$@"
