# Sourced by scripts that need an X display: start_virtual_display FIRST LAST starts Xvfb on
# the first free display number from FIRST to LAST when DISPLAY is not set, exports DISPLAY,
# sets XVFB_PID (empty when DISPLAY was set already, or no number was free) and waits until
# the server answers. The caller stops it: kill "$XVFB_PID".
start_virtual_display() {
  XVFB_PID=""
  [ -z "${DISPLAY:-}" ] || return 0
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      break
    fi
  done
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
}
