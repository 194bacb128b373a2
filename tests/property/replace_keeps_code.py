#!/usr/bin/env python3
"""Random short code over the words of small grammars, run in R and in F.

Every top-level tree of these grammars translates to the marker "@@", and
its matches come out in code order, so the R output is the pass code with
one marker per match. Putting back in place of each marker the text that F
reports for the same match must give the code file again: no code byte may
vanish, move or be doubled.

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
}


def random_code(rng, pieces):
    n = rng.randint(1, 14)
    text = "".join(rng.choice(pieces) for _ in range(n))
    return text if text.endswith("\n") else text + "\n"


def run(vorl, home, work, run_type, code):
    path = os.path.join(work, "x.code")
    with open(path, "w", newline="") as f:
        f.write(code)
    out = os.path.join(work, "out.vorl")
    if os.path.exists(out):
        os.remove(out)
    proc = subprocess.run([vorl, run_type, "x.code"], cwd=work, capture_output=True,
                          env=dict(os.environ, VORL_HOME=home), timeout=60)
    if proc.returncode not in (0, 1) or proc.stderr:
        raise AssertionError(f"{run_type} ended with {proc.returncode}: {proc.stderr!r}")
    text = ""
    if run_type == "-R":
        with open(out, newline="") as f:
            text = f.read()
    return proc.stdout.decode(), text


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


def check(vorl, home, work, code, comments):
    _, replaced = run(vorl, home, work, "-R", code)
    stdout, _ = run(vorl, home, work, "-F", code)
    finds = found_texts(stdout, comments)
    pieces = replaced.split(MARKER)
    if len(pieces) != len(finds) + 1:
        return f"R wrote {len(pieces) - 1} translations, F found {len(finds)} matches"
    rebuilt = pieces[0] + "".join(f + p for f, p in zip(finds, pieces[1:]))
    if rebuilt != code:
        return f"R output with the finds put back:\n{rebuilt!r}"
    return None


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
            for _ in range(cases):
                code = random_code(rng, pieces)
                if MARKER in code:
                    continue
                why = check(vorl, home, work, code, COMMENTS[name])
                if why:
                    failures += 1
                    print(f"{name}: code {code!r}\n{why}\n")
                    if failures >= 10:
                        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
