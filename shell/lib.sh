# The core every shell file of the project sources, the scripts' and the
# tests' alike. Sourcing it starts no program and exports nothing: it sets
# strict mode and its two traps (a failing command names itself; clean-ups run
# at the end) and defines fail, skip, when_finished, wait_until, quietly,
# pause_for and a few small helpers. The other parts, sourced after it by the
# files that use them:
#   machine.sh          Debian packages, the cache folder, the compiler cache,
#                       the cores, reproducible builds, the project's version
#   windows_qt.sh       the static Qts for Windows, built once per machine
#   wine_prefix.sh      the Wine loader, a prefix, Windows programs
#   drive_window.sh     the main window driven with xdotool, and the clipboard
#   capture_printer.sh  a printer whose jobs land in files, the private scheduler
set -euo pipefail
shopt -s inherit_errexit

# A command that ends a script through errexit names itself: its file and line,
# the command and its status, then what the script keeps for a failure
# (on_failure). Functions, subshells and command substitutions inherit the
# report (errtrace), so no step of a check stops it in silence.
set -o errtrace
trap 'errexit_report $? "${BASH_SOURCE[0]:-$0}" "$LINENO" "$BASH_COMMAND"' ERR
errexit_report() {
    echo "FAIL: ${2##*/}:$3: \"$4\" exited with status $1" >&2
    ! declare -F on_failure > /dev/null || on_failure || true
}

# fail MESSAGE [LOG]: stops with the message and, given a log file, its last 40
# lines. A caller that has more to keep for a failure (a screenshot, a
# service's log) defines on_failure, which runs first.
fail() {
    if declare -F on_failure > /dev/null; then
        on_failure || true
    fi
    echo "FAIL: $1" >&2
    [ $# -lt 2 ] || tail -n 40 "$2" >&2
    exit 1
}

# skip "[CONDITION]: WHY": ends a check or a script as skipped, saying why, with
# status 77, which CTest knows for every check and scripts/test for each of
# its passes. The reason starts with the condition the machine lacks in
# brackets ("[root]", "[32-bit]"), which the run's skip report reads.
skip() {
    echo "SKIP $1"
    exit 77
}

# when_finished COMMAND [ARGUMENT...]: runs the command when the script ends,
# however it ends, after those registered later; a clean-up registered as the
# check goes, so only what it made is cleaned up. A failing one does not stop
# the others.
finish_steps=()
when_finished() {
    local step
    printf -v step '%q ' "$@"
    finish_steps=("$step" "${finish_steps[@]}")
}
run_finish_steps() {
    local step
    for step in "${finish_steps[@]}"; do
        eval "$step" || true
    done
}
trap run_finish_steps EXIT

# stop_process PID: ends a process the check started, quietly when it has
# already ended as the check meant it to.
stop_process() {
    kill "$1" 2> /dev/null || true
}

# wait_until SECONDS COMMAND [ARGUMENT...]: runs the command every tenth of a
# second until it succeeds; fails when it has not after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# pause_for SECONDS WHY: the one fixed pause, where there is nothing to watch
# for (the back-off before a retry, the hold of a mouse button): WHY says so
# where it is called.
pause_for() {
    sleep "$1"
}

# quietly COMMAND [ARGUMENT...]: runs the command with its output held back,
# and shows the end of that output when the command fails, naming it, its
# status and the file in the build folder that keeps the whole of it (a
# build's first error may lie far above its end); the status is the
# command's. For a build or a step whose words matter only when it fails.
quietly() {
    local output status=0 log
    output=$("$@" 2>&1) || status=$?
    if [ "$status" != 0 ]; then
        mkdir -p "$(project_root)/build"
        log=$(mktemp "$(project_root)/build/failed-output.XXXXXX")
        printf '%s\n' "$output" > "$log"
        echo "FAIL: \"$*\" exited with status $status; its whole output is in $log; its end:" >&2
        tail -n 60 <<< "$output" >&2
    fi
    return "$status"
}

# write_env FILE NAME=VALUE...: an environment file that a shell sources,
# each value quoted for it, whatever characters it holds.
write_env() {
    local file=$1 pair
    shift
    for pair in "$@"; do
        printf 'export %s=%q\n' "${pair%%=*}" "${pair#*=}"
    done > "$file"
}

# work_dir NAME: a fresh folder NAME.XXXXXX in the current folder (a test's is
# in its build folder), never in /tmp: what a failed check leaves stays with
# the build, and nothing outside it is touched. The caller registers
# remove_work for it.
work_dir() {
    mktemp -d "$PWD/$1.XXXXXX"
}
# remove_work DIR: removes a work folder, unless KEEP_WORK asks to keep it.
remove_work() {
    [ -n "${KEEP_WORK:-}" ] || rm -rf "$1"
}

# The top of the source tree.
project_root() {
    cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}
