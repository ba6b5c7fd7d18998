#!/usr/bin/env bash
# Runs cross-built Windows test programs under wine, in a prefix of their own, with no display.
#   winerun.sh PREFIX --start              makes PREFIX afresh and keeps its wine running
#   winerun.sh PREFIX PROGRAM.exe ARGS...  runs one program there, with its exit code
#   winerun.sh PREFIX --stop               ends every wine process of PREFIX
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEARCH=win32
export WINEDEBUG=-all
# No runtime installers and no windows: the tests are console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

case "${1:-}" in
  --start)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # One server for the whole run, so that each program starts quickly. Nothing that
    # stays running may hold the caller's output open.
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot --init </dev/null >/dev/null 2>&1
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    ;;
  *)
    exec wine "$@"
    ;;
esac
