# Drives the calculator's main window with xdotool, as a person would with the
# mouse and keyboard, and reads the clipboard as another program does. Points
# are the centres of the controls in the window's pixels at 100 %, from the
# windows' layout tables; SCALE (1 by default) multiplies them for a scaled
# window.

# Prints the id of the first window whose name matches a pattern, waiting up to
# a minute for it to appear; fails when none does. Searched again and again
# rather than once with --sync: a window that goes while xdotool reads it (the
# program before, closing) makes that search fail with BadWindow.
find_window() {
    found_window=""
    if ! wait_until 60 window_named "$1"; then
        echo "no window is named $1" >&2
        return 1
    fi
    echo "$found_window"
}
window_named() {
    found_window=$(xdotool search --name "$1" 2> /dev/null | head -n 1) || true
    [ -n "$found_window" ]
}

# has_focus WINDOW: whether the window has the keyboard focus now.
has_focus() {
    [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ]
}

# no_window_named PATTERN: whether no window's name matches the pattern now.
no_window_named() {
    ! xdotool search --name "$1" > /dev/null 2>&1
}

# window_settled WINDOW: whether the window shows what it showed when last
# asked (a picture of it each time): polled, it has painted all it was given.
window_settled() {
    local now
    # A window that goes while it is read can keep import waiting: bounded.
    now=$(timeout 5 import -window "$1" rgb:- 2> /dev/null | sha256sum) || return 1
    [ "$now" != "${window_last_picture:-}" ] || return 0
    window_last_picture=$now
    return 1
}

# window_exists WINDOW: whether the window is still there.
window_exists() {
    xdotool getwindowname "$1" > /dev/null 2>&1
}
settled_or_gone() {
    ! window_exists "$1" || window_settled "$1"
}

# Presses the left button at a point of a window and waits until the window
# has painted what the press gave it (or is gone). Under Wine a press and a
# release that come together may be missed: the button is held a moment.
press() {
    local scale=${SCALE:-1}
    xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) mousedown 1
    pause_for 0.15 # the hold of the button, which Wine needs to see a click
    xdotool mouseup 1
    wait_until 10 settled_or_gone "$1" || fail "the window kept changing after a press"
}

# Sends keys that close a window. Wine may close it on the key press, before
# the release reaches it, and xdotool then fails on the window that is gone:
# that failure is not one. What the keys should have done (the program ended,
# the preview still open) is for the caller to check.
key_closing() {
    xdotool key --window "$1" "$2" 2> /dev/null || true
}

# type_into WINDOW X Y TEXT: replaces the text of the field at a point of the
# window: click, select all, type, a key each 60 ms (a pace Wine keeps up with).
type_into() {
    press "$1" "$2" "$3"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 60 "$4"
}

# layout_point TABLE NAME: the centre and the top-left corner of a control of
# a layout table (form1, frmprint), four words: X Y LEFT TOP. The tables are
# found beside this file, whoever sources it.
layout_point() {
    local here=${BASH_SOURCE[0]%/*}
    /usr/bin/python3 "$here/layout_points.py" "$here/../model/$1_layout.cpp" "$2"
}

# control_point NAME [TABLE]: the centre of a control, in the window's pixels
# at 100 %, from the layout table of the main window (form1, the default) or
# of the preview (frmprint): two words, X Y.
control_point() {
    local point
    point=$(layout_point "${2:-form1}" "$1") || fail "no point is known for the control $1"
    echo "${point% * *}"
}

# type_session WINDOW SESSIONS NAME: plays the session NAME of the sessions
# file SESSIONS (tests/support/sessions.txt, read by its one reader) on the
# main window WINDOW, as a person would with the mouse and keyboard: every step
# but the windows the estimate opens (the preview, the reference, the cut
# plan), which are the caller's to open. Only typed steps: xdotool types what
# the key filter lets through.
type_session() {
    local window=$1 step control text point steps
    steps=$(/usr/bin/python3 "${BASH_SOURCE[0]%/*}/../tests/support/sessions.py" --steps "$2" "$3") ||
        fail "the session $3 could not be read from $2"
    while IFS=$'\t' read -r step control text; do
        point=$(control_point "$control")
        # shellcheck disable=SC2086 # the point is two words
        case $step in
            type) type_into "$window" $point "$text" ;;
            click) [[ $control =~ ^(Com_Print|Com_Safe|Com_Cut)$ ]] || press "$window" $point ;;
            *) fail "a session played with the mouse cannot $step" ;;
        esac
    done <<< "$steps"
}

# The other buttons of the main window and of the preview.
press_print_preview() { press "$1" $(control_point Com_Print); }
press_exit() { press "$1" $(control_point Command5); }
press_preview_print() { press "$1" $(control_point Command1 frmprint); }
press_preview_close() { press "$1" $(control_point Command2 frmprint); }
# The preview list's first line: a little right of and below its corner.
press_preview_list() {
    local corner left top
    corner=$(layout_point frmprint List1) || fail "the preview has no list"
    read -r _ _ left top <<< "$corner"
    press "$1" $((left + 56)) $((top + 10))
}

# The message of a Qt message box under Wine (its fourth line when copied): the
# box copies its text with Ctrl+C; a key that comes before the box takes keys is
# lost, so it is pressed again until the text is there.
box_message() {
    local _
    # The clipboard's owner stays behind: it must not hold the output of a
    # $(box_message) open.
    clear_clipboard > /dev/null 2>&1
    for _ in $(seq 10); do
        xdotool key --window "$1" ctrl+c
        wait_until 1 box_text_copied && break
    done
    clipboard_text | sed -n '4p'
}
box_text_copied() {
    [ -n "$(clipboard_text | sed -n '4p')" ]
}

# The clipboard's text, as a chat program pastes it.
clipboard_text() {
    xclip -o -selection clipboard 2> /dev/null | tr -d '\r'
}

# Puts something else on the clipboard, so that a copy that does nothing shows.
clear_clipboard() {
    echo "nothing copied yet" | xclip -selection clipboard
}
