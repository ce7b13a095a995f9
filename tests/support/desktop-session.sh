#!/usr/bin/env bash
# Runs one command in a desktop of its own, as a user's session has it: a
# virtual display, a window manager that activates and focuses windows, a
# session bus and the accessibility bus that screen readers listen on. The
# desktop tests run under it, so that focus returning after a message box,
# window activation and what a screen reader reads are the real ones.
#
#   desktop-session.sh <command> [args...]
#
# The command sees DISPLAY, DBUS_SESSION_BUS_ADDRESS, QT_QPA_PLATFORM=xcb and
# Qt's accessibility switched on; its exit status is the script's.
set -u

work=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=$(cat "$work/display")
if [ -z "$display" ]; then
    echo "desktop-session: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager has taken the screen once it owns the WM_S0 selection.
# Each look is bounded: on a loaded machine one xprop was seen to wait for a
# reply for minutes while the window manager started.
for _ in $(seq 50); do
    timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
