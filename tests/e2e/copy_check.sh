#!/usr/bin/env bash
# The estimate leaves the program by the clipboard: the worked example typed into
# the real window on an X server, the preview opened, the report copied as text
# and as a picture with the keys and from the list's context menu, and the
# clipboard read with xclip as a chat program reads it. The picture must be a
# PNG of at least 192 dpi whose numbers OCR reads back. Where the program was
# built with the address PAGE of the phone page, the picture's code must read
# (zbarimg) as that page's address with the worked example in it, as
# SESSION_RUNNER writes it, also once a chat app has recompressed the picture
# as JPEG at quality 70 and halved it.
# Usage: copy_check.sh PROGRAM [--screenshot=MENU.png] [--page=PAGE --runner=SESSION_RUNNER]
#   (on the X server in DISPLAY)
here=$(dirname "$(realpath "$0")")
source "$here/../../shell/lib.sh"
source "$here/../../shell/drive_window.sh"
source "$here/../support/report_checks.sh"
program=$(realpath "$1")
screenshot="" page="" runner=""
for option in "${@:2}"; do
    case $option in
        --screenshot=*) screenshot=${option#*=} ;;
        --page=*) page=${option#*=} ;;
        --runner=*) runner=${option#*=} ;;
        *) fail "copy_check.sh does not know $option" ;;
    esac
done
work=$(work_dir copy-check)
when_finished remove_work "$work"

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
when_finished stop_process "$pid"
# The program's windows on the screen: a menu adds one.
shown_windows() {
    xdotool search --onlyvisible --pid "$pid" 2> /dev/null | wc -l
}
menu_open() {
    [ "$(shown_windows)" -gt "$windows_before" ]
}
window=$(find_window '^Quillmere$')
type_session "$window" "$here/../support/sessions.txt" worked-example
press_print_preview "$window"
preview=$(find_window '^打印预览$')
press_preview_list "$preview"
# The keys below go to the window that has the focus: the preview's, once the
# toolkit has given it.
wait_until 10 has_focus "$preview" || fail "the preview did not get the focus"

check_copies_from_preview "$work"
if [ -n "$page" ]; then
    address=$page\#$("$runner" | /usr/bin/python3 -c '
import json, sys
print({r["session"]: r["address"] for r in map(json.loads, sys.stdin)}["worked-example"])')
    convert "$work/picture.png" -resize 50% -quality 70 "$work/chat.jpg"
    for picture in picture.png chat.jpg; do
        read=$(zbarimg --quiet --raw -Sdisable -Sqrcode.enable "$work/$picture") ||
            fail "zbarimg found no code in $picture"
        [ "$read" = "$address" ] || fail "the code in $picture reads $read, not $address"
    done
    echo "the picture's code, as it is and recompressed: $address"
fi

# The context menu from the keyboard, its first item: "复制文字".
clear_clipboard
windows_before=$(shown_windows)
xdotool key shift+F10
wait_until 10 menu_open || fail "Shift+F10 opened no menu"
if [ -n "$screenshot" ]; then
    eval "$(xdotool getwindowgeometry --shell "$preview")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$screenshot"
fi
xdotool key Down Return
check_clipboard_text
echo "Shift+F10, 复制文字: the report's text"

press_preview_close "$preview"
wait_until 10 no_window_named '^打印预览$' || fail "关闭 did not close the preview"
# Right after the preview closes, the first press may only bring the main
# window to the front: "关闭退出" is pressed until the program has ended.
for _ in 1 2 3; do
    press_exit "$window"
    ! wait_until 5 no_window_named "^Quillmere\$" || break
done
wait "$pid" || fail "the program ended with status $?"
