#!/usr/bin/env bash
# Runs a command with an X display: the one DISPLAY names when its server is there, else an
# Xvfb server of its own, stopped when the command ends.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

local_server_running() {
  [[ "${DISPLAY:-}" == :* ]] || return 1
  local number=${DISPLAY#:}
  [ -S "/tmp/.X11-unix/X${number%%.*}" ]
}

if [ -n "${DISPLAY:-}" ] && { [[ "$DISPLAY" != :* ]] || local_server_running; }; then
  exec "$@"
fi

ready=$(mktemp)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -f "$ready"' EXIT
start_xvfb "$ready"
DISPLAY=$xvfb_display "$@"
