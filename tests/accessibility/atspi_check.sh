#!/usr/bin/env bash
# Runs the program on the X server in DISPLAY with the accessibility bus of the
# D-Bus session in DBUS_SESSION_BUS_ADDRESS (the display and atspi services),
# and checks it with atspi_check.py, a real accessibility client.
# Usage: atspi_check.sh PROGRAM
here=$(dirname "$(realpath "$0")")
source "$here/../../shell/lib.sh"
program=$(realpath "$1")
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" &
pid=$!
when_finished stop_process "$pid"
timeout 120 /usr/bin/python3 "$here/atspi_check.py" quillmere --sessions "$here/../support/sessions.txt" ||
    fail "the accessibility client found the faults above"
# "关闭退出" was pressed last: the program ends by itself, with status 0.
wait "$pid" || fail "the program ended with status $?"
