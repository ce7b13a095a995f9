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

# A home of its own, removed with the session: the session bus, the window
# manager, the settings service and the toolkit's dialogs keep their files
# there rather than in the home of whoever runs the tests.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
# The window manager runs the command of --startup once it has started
# whole: it takes the screen (WM_S0) before it has bound its keys (Alt+F4)
# and before it takes the focus from the windows already there, a window the
# command may have shown meanwhile.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
done
# The program asks the session bus for the accessibility bus as it starts,
# so the bus is up first (a test under load once found no accessibility
# bus). Each ask is bounded, as a reply may wait long on a loaded machine.
for _ in $(seq 50); do
    timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        2>/dev/null | grep -q 'unix:' && break
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
