#!/usr/bin/env python3
"""Random short code over the words of small grammars, run in R and in F.

Every top-level tree of the marker grammars translates to the marker "@@",
and its matches come out in code order, so the R output is the pass code
with one marker per match. Putting back in place of each marker the text
that F reports for the same match must give the code file again: no code
byte may vanish, move or be doubled. The grammars without T_part copy what
they match, so their R output must be the code file itself.

The code's line ends are LF, CR LF, lone CR or a mix, the last line may
lack its line end, and a zero byte may end the text: R must give back every
byte no translation wrote. F reports its texts with every line end as one
line feed, so a find is put back against the code's own line ends.

usage: replace_keeps_code.py VORL GRAMMAR_DIR [CASES_PER_GRAMMAR]
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

MARKER = "@@"
HEADER = re.compile(
    r"\n-{68}\n### Found code by : \S+ \| Lines : \d+ ~ \d+ :\n-{68}\n")
# Messages about the code, printed while matching goes on.
MESSAGE = re.compile(
    r'\n!!! Code file (?:WARNING|ERROR) !!!\n\|1\| Line \d+ : ".*?"<<<\n\|2\| [^\n]*\n', re.S)

# The comment markers of each grammar: a match may begin with the blanks
# and comments in front of its first step, which F shows as part of the
# match and R keeps in front of the translation.
COMMENTS = {
    "comments_and_subtrees.syn": (r"#[^\n]*\n?", r"/\*.*?(?:\*/|$)"),
    "optional_steps.syn": (),
    "assignments.syn": (r"//[^\n]*\n?", r"/\*.*?(?:\*/|$)"),
}
# Grammars without T_part: R gives the code back unchanged.
COPIED = {"copied_trees.syn"}

# Pieces each grammar's code is made of: its words, names, near misses,
# comments, blanks and line ends.
COMMON = [" ", " ", "  ", "\t", "\n", "\n", "\n  ", "?", ";"]
PIECES = {
    "comments_and_subtrees.syn": COMMON + [
        "begin", "end", "foo", "bar", "x", "(", "( ", "# c\n", "#\n",
        "/* b */", "/* l\nl */", "beginx", "end(", "foo (", "bar(",
    ],
    "optional_steps.syn": COMMON + [
        "(", ")", "#", "%", "a", "b", "abc", "ab ", "d", "( a )", "(a)",
        "# a", "% ", "%\n",
    ],
    "assignments.syn": COMMON + [
        "IF", "THEN", "END", "if", "x", "a1", "zz", ":=", "=", "+", "*",
        "-", "(", ")", "1", "42", "// c\n", "/* c */", "x := 1", "IF a = 1 THEN",
    ],
    "copied_trees.syn": COMMON + [
        "begin", "end", "let", "foo", "bar", "x", "(", ")", "f(", "g(a  b)",
        "# c\n", "#\n", "/* b */", "/* l\nl */", "\t\t", "   ", "let a  b\t",
    ],
}


def random_line_ends(rng, text):
    style = rng.choice(["lf", "lf", "crlf", "cr", "mixed"])
    if style == "crlf":
        text = text.replace("\n", "\r\n")
    elif style == "cr":
        text = text.replace("\n", "\r")
    elif style == "mixed":
        text = "".join(rng.choice(["\n", "\r\n", "\r"]) if c == "\n" else c for c in text)
    return text


def random_code(rng, pieces):
    n = rng.randint(1, 14)
    text = "".join(rng.choice(pieces) for _ in range(n))
    if rng.random() < 0.7 and not text.endswith("\n"):
        text += "\n"
    text = random_line_ends(rng, text)
    if rng.random() < 0.1:
        text += "\0tail\r\n"
    return text


def run(vorl, home, work, run_type, code):
    path = os.path.join(work, "x.code")
    with open(path, "wb") as f:
        f.write(code.encode("latin-1"))
    out = os.path.join(work, "out.vorl")
    if os.path.exists(out):
        os.remove(out)
    proc = subprocess.run([vorl, run_type, "x.code"], cwd=work, capture_output=True,
                          env=dict(os.environ, VORL_HOME=home), timeout=60)
    if proc.returncode not in (0, 1) or proc.stderr:
        raise AssertionError(f"{run_type} ended with {proc.returncode}: {proc.stderr!r}")
    text = ""
    if run_type == "-R":
        with open(out, "rb") as f:
            text = f.read().decode("latin-1")
    return proc.stdout.decode("latin-1"), text


def found_texts(stdout, comments):
    # Each find is the header, its text and one line end; the next header
    # begins with a line end of its own.
    parts = HEADER.split(MESSAGE.sub("", stdout))[1:]
    lead = re.compile(r"(?:\s|" + "|".join(comments) + r")*" if comments else r"\s*", re.S)
    texts = []
    for p in parts:
        p = p[:-1] if p.endswith("\n") else p
        texts.append(p[lead.match(p).end():])
    return texts


def take_find(code, at, find):
    """Where the find, read against the code's own line ends, ends in the
    code; None when the code does not hold it there. The text matched ends
    where the file ends: a line feed it got there is not in the file."""
    for i, c in enumerate(find):
        if c != "\n":
            if not code.startswith(c, at):
                return None
            at += 1
        elif code.startswith("\r\n", at):
            at += 2
        elif code.startswith("\n", at) or code.startswith("\r", at):
            at += 1
        elif i != len(find) - 1 or not (at == len(code) or code.startswith("\0", at)):
            return None
    return at


def check(vorl, home, work, code, comments):
    _, replaced = run(vorl, home, work, "-R", code)
    stdout, _ = run(vorl, home, work, "-F", code)
    finds = found_texts(stdout, comments or ())
    check.matched += 1 if finds else 0
    if comments is None:
        return None if replaced == code else f"R changed the code:\n{replaced!r}"
    pieces = replaced.split(MARKER)
    if len(pieces) != len(finds) + 1:
        return f"R wrote {len(pieces) - 1} translations, F found {len(finds)} matches"
    at = 0
    for piece, find in zip(pieces, finds + [None]):
        if not code.startswith(piece, at):
            return f"R output {replaced!r}: at byte {at} the code is not {piece!r}"
        at += len(piece)
        if find is not None:
            at = take_find(code, at, find)
            if at is None:
                return f"R output {replaced!r}: the find {find!r} is not in the code there"
    if at != len(code):
        return f"R output {replaced!r} ends at byte {at} of {len(code)}"
    return None


check.matched = 0


def main():
    vorl, grammar_dir = sys.argv[1], sys.argv[2]
    cases = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        home, work = os.path.join(tmp, "home"), os.path.join(tmp, "work")
        os.makedirs(os.path.join(home, "etc"))
        os.makedirs(work)
        for name, pieces in PIECES.items():
            shutil.copy(os.path.join(grammar_dir, name), os.path.join(home, "etc", "VORL.syn"))
            rng = random.Random(name)
            check.matched = 0
            for _ in range(cases):
                code = random_code(rng, pieces)
                if MARKER in code:
                    continue
                why = check(vorl, home, work, code, None if name in COPIED else COMMENTS[name])
                if why:
                    failures += 1
                    print(f"{name}: code {code!r}\n{why}\n")
                    if failures >= 10:
                        return 1
            # Codes the grammar never matches would show nothing.
            if check.matched < cases // 50:
                print(f"{name}: only {check.matched} of {cases} codes held a match")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
