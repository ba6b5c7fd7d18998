# Sourced by the scripts that give programs an X display of their own.
# start_xvfb READY_FILE starts Xvfb on a free display, in the background and holding none of
# the caller's output open; once it accepts connections, xvfb_pid and xvfb_display say where.
# Without -noreset it would restart whenever its last client leaves, refusing whoever comes next.
start_xvfb() {
  local ready=$1
  : >"$ready"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ready" \
    </dev/null >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$ready" ] || { echo "Xvfb did not become ready" >&2; return 1; }
  xvfb_display=":$(tr -d '[:space:]' < "$ready")"
}
