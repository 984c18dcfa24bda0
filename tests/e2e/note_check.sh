#!/usr/bin/env bash
# The note at the top of the main window shows its whole caption: the program
# at 150 % (the largest that fits the display's screen) on the X server in
# DISPLAY, the note's place cut from a screenshot, enlarged and read with OCR,
# which must reach the caption's last words.
# Usage: note_check.sh PROGRAM
here=$(dirname "$(realpath "$0")")
source "$here/../../shell/lib.sh"
source "$here/../../shell/drive_window.sh"
program=$(realpath "$1")
work=$(work_dir note-check)
when_finished remove_work "$work"

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 "$program" &
when_finished stop_process "$!"
window=$(find_window '^Quillmere$')
wait_until 10 window_settled "$window" || fail "the window kept changing"
# Label19 at (480, 720) twips, 9555 wide; the label below it starts at 960.
import -window "$window" -crop 956x24+48+72 +repage -resize 200% "$work/note.png"
read=$(tesseract "$work/note.png" - -l chi_sim --psm 7 2> /dev/null | tr -d ' ')
echo "read: $read"
[[ $read == *栏里输入* ]] || fail "the note does not show its caption's end (…栏里输入。)"
echo "the note shows its whole caption"
