#!/usr/bin/env bash
# Tests withdisplay.sh: the command runs on an Xvfb of its own, which has ended by the time the
# script returns, also after a command that fails, whose exit status comes back.
#   withdisplay_test.sh                  runs the test
#   withdisplay_test.sh --report STATUS  the command: prints the process number of the Xvfb
#                                        started beside it and ends with STATUS
set -uo pipefail

if [ "${1:-}" = --report ]; then
  # The Xvfb is the other child of the shell that runs this command.
  if [ -n "${DISPLAY:-}" ]; then
    for stat in /proc/[0-9]*/stat; do
      { read -r pid comm _ ppid _ <"$stat"; } 2>/dev/null || continue
      [ "$ppid" = "$PPID" ] && [ "$comm" = "(Xvfb)" ] && echo "$pid"
    done
  fi
  exit "$2"
fi

withdisplay=$(dirname "$0")/withdisplay.sh
failed=0
for status in 0 3; do
  server=$("$withdisplay" "$0" --report "$status")
  returned=$?
  if [ "$returned" -ne "$status" ]; then
    echo "a command ending with $status: withdisplay.sh returned $returned" >&2
    failed=1
  fi
  if ! [[ $server =~ ^[0-9]+$ ]]; then
    echo "a command ending with $status: no Xvfb of its own (\"$server\")" >&2
    failed=1
    continue
  fi
  # Other tests' servers start and end meanwhile: only that process counts.
  if [ "$(cat "/proc/$server/comm" 2>/dev/null)" = Xvfb ]; then
    echo "a command ending with $status: its Xvfb ($server) still runs" >&2
    kill "$server"
    failed=1
  fi
done
exit "$failed"
