#!/usr/bin/env bash
# Runs cross-built Windows test programs under wine, in a prefix of their own, on an X display
# of their own.
#   winerun.sh PREFIX --start              makes PREFIX afresh and keeps its wine running
#   winerun.sh PREFIX --start-stock        the same, with only the fonts wine finds itself
#   winerun.sh PREFIX PROGRAM.exe ARGS...  runs one program there, with its exit code
#   winerun.sh PREFIX --stop               ends every wine process of PREFIX and its display
set -euo pipefail
source "$(dirname "$0")/../../tests/support/xvfb.sh"
export WINEPREFIX=$1
shift
export WINEARCH=win32
export WINEDEBUG=-all
# No runtime installers: the tests need neither .NET nor a browser engine. No debugger
# either: a program that crashes ends there, instead of waiting in one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset WAYLAND_DISPLAY
# The editors' windows go to an Xvfb server that lives as long as the prefix's wine: wine's
# desktop stays on the display it started on, and a 24-bit screen of our own shows the
# windows' pixels exactly as they were drawn. Every program of the prefix uses it.
display_file=$WINEPREFIX/.xvfb-display
pid_file=$WINEPREFIX/.xvfb-pid

# The file may be older than the machine's last start, its number now another program's:
# only an Xvfb is ended.
stop_display() {
  if [ -s "$pid_file" ]; then
    local pid
    pid=$(cat "$pid_file")
    if [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$pid_file" "$display_file"
}

case "${1:-}" in
  --start | --start-stock)
    wineserver -k 2>/dev/null || true
    [ -d "$WINEPREFIX" ] && stop_display
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    xvfb_pid=
    # An Xvfb that never became ready is ended here: no --stop would know of it.
    if ! start_xvfb "$display_file"; then
      [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
      rm -f "$display_file"
      exit 1
    fi
    echo "$xvfb_pid" >"$pid_file"
    # Xvfb wrote its display's number there; the name replaces it.
    echo "$xvfb_display" >"$display_file"
    export DISPLAY=$xvfb_display
    # One server for the whole run, so that each program starts quickly. Nothing that
    # stays running may hold the caller's output open.
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot --init </dev/null >/dev/null 2>&1
    # The editors draw with Arial. Where the system has none, Liberation Sans, which has
    # Arial's metrics, stands in for it, unless the prefix is to be as wine makes it.
    if [ "$1" = --start ] && [ -z "$(fc-list ':family=Arial' 2>/dev/null)" ]; then
      wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
        /d 'Liberation Sans' /f </dev/null >/dev/null 2>&1
    fi
    ;;
  --stop)
    wineserver -k 2>/dev/null || true
    stop_display
    ;;
  *)
    unset DISPLAY
    if [ -s "$display_file" ]; then
      DISPLAY=$(cat "$display_file")
      export DISPLAY
    fi
    exec wine "$@"
    ;;
esac
