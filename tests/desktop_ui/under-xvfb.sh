#!/usr/bin/env bash
# Runs a window test program on an X server of its own with a window manager,
# so that windows are placed, activated and handed keys as on a desktop.
# Exits 77 (skipped) when no X server can be started here. ZOL_TEST_SCREEN
# gives the screen's size (1600x1000 when unset).
set -u
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed (scripts/setup.sh installs it): desktop tests skipped"
  exit 77
fi
work="$(mktemp -d)"
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# -displayfd lets the server take the first free display number, so parallel
# runs never share one.
Xvfb -displayfd 3 -screen 0 "${ZOL_TEST_SCREEN:-1600x1000}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb could not start: desktop tests skipped"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$(cat "$work/display")"
# Answers the root window's properties once the server takes clients.
answers() { xprop -root "$@" 2>/dev/null; }
if command -v xprop >/dev/null; then
  for _ in $(seq 100); do
    answers >/dev/null && break
    sleep 0.1
  done
fi
if command -v openbox >/dev/null; then
  # With many servers starting at once the manager can fail to open a display
  # that takes clients a moment later; it is started again then, since tests
  # run without it would find no window ever made active.
  managed=0
  for _ in 1 2 3; do
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    # The manager announces itself on the root window once it manages windows.
    for _ in $(seq 150); do
      if ! command -v xprop >/dev/null; then
        sleep 1
        managed=1
        break
      fi
      answers _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && { managed=1; break; }
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    [ "$managed" = 1 ] && break
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    wm=
    sleep 1
  done
  if [ "$managed" != 1 ]; then
    echo "openbox could not manage display $DISPLAY: desktop tests not run"
    cat "$work/openbox.log"
    exit 1
  fi
else
  echo "openbox is not installed: windows are not managed"
fi
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
