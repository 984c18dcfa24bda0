"""The one reader of the main window's sessions (sessions.txt), for every test
of both faces: the Python checks import it, the C++ suites compile what it
writes (--cxx), and the shell's window driver reads its steps (--steps).

A step a line: "session NAME", then "type CONTROL TEXT", "paste CONTROL TEXT"
(TEXT percent-encoded; none is the empty text), "select CONTROL LINE" (the
list's line from 0, chosen by hand) or "click CONTROL"; "repeat N STEP" is STEP
N times. A line that is no step stops the reader, naming it.

    sessions.py --cxx SESSIONS OUT   the sessions as a C++ initializer list
    sessions.py --steps SESSIONS NAME   NAME's steps, a line each, tab-separated
"""
import sys
import urllib.parse

# The words each verb takes after it: the least and the most.
VERBS = {"type": (1, 2), "paste": (1, 2), "select": (2, 2), "click": (1, 1)}


class SessionError(ValueError):
    pass


def parse_step(words, number):
    verb = words[0] if words else ""
    if verb == "repeat" and len(words) > 2 and words[1].isdigit():
        return [parse_step(words[2:], number)[0]] * int(words[1])
    if verb not in VERBS or not VERBS[verb][0] <= len(words) - 1 <= VERBS[verb][1]:
        raise SessionError(f"sessions, line {number}: not a step")
    text = urllib.parse.unquote(words[2], errors="surrogateescape") if len(words) > 2 else ""
    if verb == "select" and not text.isdigit():
        raise SessionError(f"sessions, line {number}: a selection names a line from 0")
    return [(verb, words[1], text)]


def read_sessions(path):
    """[(name, [(verb, control, text), ...]), ...] in the file's order."""
    sessions = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "session" and len(words) == 2:
                sessions.append((words[1], []))
            elif sessions:
                sessions[-1][1].extend(parse_step(words, number))
            else:
                raise SessionError(f"sessions, line {number}: a step before any session")
    return sessions


def session(path, name):
    for each, steps in read_sessions(path):
        if each == name:
            return steps
    raise SessionError(f"no session {name}")


def cxx_string(text):
    """TEXT's bytes as a C++ string literal: octal escapes, which end after
    three digits, for every byte that is not plain printable ASCII."""
    out = ['"']
    for byte in text.encode("utf-8", errors="surrogateescape"):
        char = chr(byte)
        out.append(char if 32 <= byte < 127 and char not in '"\\?' else f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


def cxx(sessions):
    lines = []
    for name, steps in sessions:
        lines.append(f"{{{cxx_string(name)}, {{")
        lines += [f"    {{{cxx_string(v)}, {cxx_string(c)}, std::string({cxx_string(t)}, "
                  f"{len(t.encode('utf-8', errors='surrogateescape'))})}},"
                  for v, c, t in steps]
        lines.append("}},")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 4 and argv[1] == "--cxx":
        text = cxx(read_sessions(argv[2]))
        with open(argv[3], "w", encoding="utf-8") as out:
            out.write(text)
    elif len(argv) == 4 and argv[1] == "--steps":
        for step in session(argv[2], argv[3]):
            if any(c in "\t\n" for c in "".join(step)):
                raise SessionError(f"a step of {argv[3]} holds a tab or a line break")
            print("\t".join(step))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except SessionError as error:
        sys.exit(f"FAIL: {error}")
