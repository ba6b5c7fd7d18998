#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own, stopped when the command ends, whatever
# DISPLAY says: programs run side by side must not map their windows on one screen, where
# they would cover each other's pictures.
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

ready=$(mktemp)
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }; rm -f "$ready"' EXIT
start_xvfb "$ready"
DISPLAY=$xvfb_display "$@"
