# The passes of scripts/test: each runs one check and says how long it took;
# a check that fails fails the run. Sourced after the core; the caller sets
# skip_list, the file that lists the passes that skipped, and figures, the
# array of each pass's time.

# pass TITLE COMMAND...: runs one pass. A program that skips (status 77) has
# said why on its last "SKIP" line, which goes on the skip list; any other
# status fails the run. A shell function runs in this shell, where errexit
# holds: its first failing command fails the run, naming the pass (called
# behind || it would go on past a failure and answer with its last command's
# status).
pass() {
    local title=$1 start=$SECONDS status=0 log=build/pass.log
    shift
    echo "== $title"
    if declare -F "$1" > /dev/null; then
        running_pass=$title
        "$@" > >(tee "$log") 2>&1
        wait $!
        running_pass=""
    else
        "$@" > >(tee "$log") 2>&1 || status=$?
        wait $!
    fi
    if [ "$status" = 77 ]; then
        printf '%s\t%s\n' "$title" "$(sed -n 's/^SKIP //p' "$log" | tail -1)" >> "$skip_list"
    elif [ "$status" != 0 ]; then
        fail "$title failed (status $status)"
    fi
    echo "== $title: $((SECONDS - start)) s$([ "$status" = 0 ] || echo ", skipped")"
    figures+=("$(printf '| %s | %d |' "$title" $((SECONDS - start)))")
}
# What the core's failure path says first: the pass whose function failed.
on_failure() {
    [ -z "${running_pass:-}" ] || echo "FAIL: $running_pass failed" >&2
}

# Every C++ file git lists in this folder, formatted as .clang-format says:
# fails on a file that is not, on a clang-format that fails, and on none read.
check_formatting() {
    local files=()
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
    [ ${#files[@]} -gt 0 ] || fail "git listed no C++ file to check"
    clang-format --dry-run -Werror "${files[@]}"
    echo "${#files[@]} files formatted as .clang-format says"
}
