#!/usr/bin/env python3
"""Run type R as a list of edits, over random short code of small grammars.

For every code text:
- the edits that `vorl -R --edits` prints are in order and do not overlap,
  each changes a byte, and its lines are those of its bytes;
- the code with those edits applied is the output of `vorl -R` byte for
  byte (so no byte outside an edit changed);
- the library (vorl_edits_dump) gives the same edits;
- a small recogniser of each grammar's translated items, written here
  without the program, finds the same items and builds the R output on its
  own: each item's replacement is its marker (one per tree or expression
  level: @K@, @U@, @Z@, @P@, @L@, @Q@), the words it writes, and the
  comments of its span.

Where the rules leave a choice (a line feed after a line comment followed
by blanks only, the line end of a last line that has none), the expected
output is a regular expression that allows each reading.

usage: replace_as_edits.py VORL EDITS_DUMP GRAMMAR_DIR [CASES_PER_GRAMMAR]
"""
import base64
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

KEYS = ["end_byte", "first_line", "last_line", "replacement", "replacement_bytes",
        "start_byte", "tree", "tree_bytes"]


class Failure(Exception):
    pass


# ---------------------------------------------------------------------------
# Pieces of an expected output: each is a list of alternatives, each a
# regular expression with the text it stands for in messages (the first
# alternative's). A literal text is one alternative.

class Alt(str):
    def __new__(cls, regex, shown):
        alt = str.__new__(cls, regex)
        alt.shown = shown
        return alt


def lit(s):
    return [Alt(re.escape(s), s)]


def alts(*texts):
    return [Alt(re.escape(t), t) for t in dict.fromkeys(texts)]


NOTHING = Alt("", "")


def seq(parts):
    return "".join("(?:" + "|".join(p) + ")" for p in parts)


def shown(parts):
    return "".join(p[0].shown for p in parts)


class Code:
    """The code file as bytes (held as latin-1 text): what is matched ends
    at the first zero byte."""

    def __init__(self, data):
        self.data = data
        nul = data.find("\0")
        self.text = data if nul < 0 else data[:nul]
        self.has_tail = nul >= 0

    def line_end_after(self, pos):
        """The line end that ends the line holding pos, or None."""
        m = re.compile(r"\r\n|\r|\n").search(self.text, pos)
        return m.group() if m else None

    def own_line_ends(self, start):
        """What a line feed written by the translation of an edit beginning
        at start may be: the line end of that line; a line without one (the
        last, or one cut by a zero byte) leaves the choice of a line feed or
        the line end before it."""
        le = self.line_end_after(start)
        if le is not None:
            return alts(le)
        before = re.findall(r"\r\n|\r|\n", self.text[:start])
        return alts("\n", *(before[-1:]))

    def after_span(self, end):
        """Whether the file goes on after a span on the span's last line:
        'more', 'no', or 'unclear' (only blanks follow, or a zero byte)."""
        rest = re.compile(r"[^\r\n]*").match(self.text, end).group()
        if rest.strip(" \t"):
            return "more"
        if rest or (end == len(self.text) and self.has_tail):
            return "unclear"
        return "no"


class Comment:
    def __init__(self, kind, start, end, body):
        self.kind, self.start, self.end, self.body = kind, start, end, body


def comment_at(text, pos, line_marker, block_markers):
    if line_marker and text.startswith(line_marker, pos):
        m = re.compile(r"[^\r\n]*").match(text, pos + len(line_marker))
        return Comment("line", pos, m.end(), m.group())
    if block_markers and text.startswith(block_markers[0], pos):
        close = text.find(block_markers[1], pos + len(block_markers[0]))
        if close < 0:
            return Comment("block", pos, len(text), text[pos + len(block_markers[0]):])
        return Comment("block", pos, close + len(block_markers[1]),
                       text[pos + len(block_markers[0]):close])
    return None


class Item:
    """A translated item: its span, its tree, and the parts of its
    replacement. keep_from: the item's replacement ends with the file's own
    bytes from there to the span's end (a __\\n__ step writes the line end
    and the blank lines it stepped over as the file has them)."""

    def __init__(self, name, start, end, parts, keep_from=None):
        self.name, self.start, self.end, self.parts = name, start, end, parts
        self.keep_from = keep_from


class Grammar:
    line_marker = None
    block_markers = None
    out_line_marker = None
    out_block_markers = None

    def comment(self, text, pos):
        return comment_at(text, pos, self.line_marker, self.block_markers)

    def skip(self, text, pos, found, line_ends=True):
        """Blanks, tabs, comments and, with line_ends, line ends from pos;
        the comments passed go to found. Without line_ends a comment that
        holds a line end stops the skip, and so does a line comment (what
        follows it is on a later line)."""
        while pos < len(text):
            c = text[pos]
            if c in " \t" or (line_ends and c in "\r\n"):
                pos += 1
                continue
            cm = self.comment(text, pos)
            if cm is None:
                break
            if not line_ends and (cm.kind == "line" or re.search(r"[\r\n]", text[cm.start:cm.end])):
                break
            found.append(cm)
            pos = cm.end
        return pos

    def render_comments(self, code, start, comments, span_end, line_end_follows):
        """Comments written at the end of a translated line: four blanks,
        the output marker, the text (line ends in a block comment's text as
        the file has them or as the translation writes its own), the end
        marker of a block comment. A line comment that ends the replacement
        while the file goes on, on the span's last line, gets a line end."""
        own = code.own_line_ends(start)
        parts = []
        for i, cm in enumerate(comments):
            if cm.kind == "line":
                parts.append(lit("    " + self.out_line_marker + cm.body))
                if i + 1 < len(comments):
                    # A line comment followed by another comment on the same
                    # translated line: a line end between them is a fair reading.
                    parts.append(own + [NOTHING])
            else:
                parts.append(lit("    " + self.out_block_markers[0]))
                for piece in re.split(r"(\r\n|\r|\n)", cm.body):
                    if piece in ("\r\n", "\r", "\n"):
                        parts.append(list(dict.fromkeys(alts(piece) + own)))
                    elif piece:
                        parts.append(lit(piece))
                parts.append(lit(self.out_block_markers[1]))
        if comments and comments[-1].kind == "line" and not line_end_follows:
            state = code.after_span(span_end)
            if state == "more":
                parts.append(own)
            elif state == "unclear":
                parts.append(own + [NOTHING])
        return parts

    def items(self, code):
        """The translated items of the code, in code order, found the way
        the matcher goes: a top-level attempt at each place, a character
        passed over where none matches, comments passed over whole."""
        text, pos, found = code.text, 0, []
        while pos < len(text):
            cm = self.comment(text, pos)
            if cm is not None:
                pos = cm.end
                continue
            got = self.top(code, pos)
            if got is None:
                pos += 1
            else:
                pos, its = got
                found.extend(its)
        return found


def ident(text, pos, refused, letters="abcdefghijklmnopqrstuvwxyz", most=16):
    """A STR word: as many characters of the set as it can take, up to its
    longest; refused words do not match (no shorter word is tried)."""
    m = re.compile("[" + letters + "]{1,%d}" % most).match(text, pos)
    if m is None or m.group() in refused:
        return None
    return m.end()


class Brackets(Grammar):
    """[ item ... ] copied; the item "key NAME" becomes @K@NAME."""
    name = "brackets.syn"
    line_marker, block_markers = "#", ("/*", "*/")
    out_line_marker, out_block_markers = "//", ("(*", "*)")
    pieces = [" ", " ", "  ", "\t", "\n", "\n", "\n  ", "?", "[", "]", "[ ", " ]",
              "key", "key ", "keyx", "foo", "x", "ab", "# c\n", "#\n", "/* b */",
              "/* l\nl */", "/*\xe9*/", "[ key a ]", "[key\n b]", "[ x key /* c */ y ]",
              "[ key # n\n z ] ", "key /* m */ q", "[[ a ]"]
    # Codes that random pieces seldom give: a match that the zero byte or
    # the end of the file ends, a line comment with code after it.
    edge = ["[ key a ]\0tail", "[ key a ]", "[key # c\r\n b] x\r\n", "[key # c\r b]\0t"]

    def top(self, code, pos):
        text = code.text
        if not text.startswith("[", pos):
            return None
        at, its = pos + 1, []
        while True:
            at = self.skip(text, at, [])
            key = self.key(code, at)
            if key is not None:
                its.append(key)
                at = key.end
                continue
            end = ident(text, at, {"key"})
            if end is None:
                break
            at = end
        if text.startswith("]", at):
            return at + 1, its
        return None

    def key(self, code, pos):
        text = code.text
        if not text.startswith("key", pos):
            return None
        comments = []
        at = self.skip(text, pos + 3, comments)
        end = ident(text, at, {"key"})
        if end is None:
            return None
        parts = [lit("@K@" + text[at:end])]
        parts += self.render_comments(code, pos, comments, end, False)
        return Item("__KEY__", pos, end, parts)


class Expressions(Grammar):
    """set NAME = EXPR ; copied; EXPR is rewritten: single blanks, + as
    @P@, nil as @Z@, its comments at its end. put EXPR ; is rewritten as a
    whole: @U@, a blank, EXPR as above, the comments of the statement."""
    name = "expressions.syn"
    line_marker, block_markers = "//", ("/*", "*/")
    out_line_marker, out_block_markers = "//", ("/*", "*/")
    pieces = [" ", " ", "  ", "\t", "\n", "?", "set", "set ", "setx", "x", "ab", "c",
              "12", "12345", "nil", "=", " = ", "+", " + ", "*", "(", ")", ";", " ;",
              "/* b */", "/*\xe9*/", "// c\n", "set a = b+c;", "set x = (a + nil) * 2 ;",
              "set y=a/* q */*b;", "put", "put ", "put a;", "put /* b */ x+1 ;", "put(a)/* q */;"]
    edge = ["set a = b+c;\0tail", "put a+b ;", "put a /* c */ ;\0t\n", "set a=b /*c*/+c;x"]

    def top(self, code, pos):
        if code.text.startswith("put", pos):
            return self.put(code, pos)
        return self.set_(code, pos)

    @staticmethod
    def written(tokens):
        out = ""
        for i, t in enumerate(tokens):
            if i and tokens[i - 1] != "(" and t != ")":
                out += " "
            out += t
        return out

    def put(self, code, pos):
        text, comments = code.text, []
        at = self.skip(text, pos + 3, comments, line_ends=False)
        got = self.expression(text, at)
        if got is None:
            return None
        end, tokens, inner = got
        after = []
        semi = self.skip(text, end, after, line_ends=False)
        if not text.startswith(";", semi):
            return None
        comments += inner + after
        parts = [lit("@U@ " + self.written(tokens))]
        parts += self.render_comments(code, pos, comments, semi + 1, False)
        return semi + 1, [Item("__PUT__", pos, semi + 1, parts)]

    def set_(self, code, pos):
        text = code.text
        if not text.startswith("set", pos):
            return None
        at = self.skip(text, pos + 3, [], line_ends=False)
        at = ident(text, at, (), "abcxyz", 8)
        if at is None:
            return None
        at = self.skip(text, at, [], line_ends=False)
        if not text.startswith("=", at):
            return None
        at = self.skip(text, at + 1, [], line_ends=False)
        got = self.expression(text, at)
        if got is None:
            return None
        end, tokens, comments = got
        semi = self.skip(text, end, [], line_ends=False)
        if not text.startswith(";", semi):
            return None
        parts = [lit(self.written(tokens))] + self.render_comments(code, at, comments, end, False)
        return semi + 1, [Item("__E__", at, end, parts)]

    def expression(self, text, pos):
        """Operands joined by + and *, in parentheses or not; the tokens as
        written (+ and nil translated) and the comments between them."""
        tokens, comments = [], []

        def operand(at):
            if text.startswith("nil", at):
                tokens.append("@Z@")
                return at + 3
            for letters, most in (("abcxyz", 8), ("0123456789", 4)):
                end = ident(text, at, (), letters, most)
                if end is not None:
                    tokens.append(text[at:end])
                    return end
            if text.startswith("(", at):
                tokens.append("(")
                at = self.skip(text, at + 1, comments, line_ends=False)
                at = chain(at)
                if at is None:
                    return None
                at = self.skip(text, at, comments, line_ends=False)
                if not text.startswith(")", at):
                    return None
                tokens.append(")")
                return at + 1
            return None

        def chain(at):
            at = operand(at)
            while at is not None:
                between = []
                op = self.skip(text, at, between, line_ends=False)
                if op >= len(text) or text[op] not in "+*":
                    return at
                comments.extend(between)
                tokens.append("@P@" if text[op] == "+" else "*")
                at = operand(self.skip(text, op + 1, comments, line_ends=False))
            return None

        end = chain(pos)
        return None if end is None else (end, tokens, comments)


class LineEnds(Grammar):
    """list W... ; <line end> becomes @L@ W...<line end>; pair A B becomes
    @Q@A<line end>B."""
    name = "line_ends.syn"
    line_marker, block_markers = "#", ("/*", "*/")
    out_line_marker, out_block_markers = "//", ("(*", "*)")
    pieces = [" ", " ", "  ", "\t", "\n", "\n", "\n\n", "  \n", "?", "list", "list ",
              "listx", "pair", "pair ", "a", "bc", "x", ";", " ;", " /* b */",
              " /*\xe9*/", " # c\n", "list a b ;\n", "list;", "pair x y", "pair q /* r */ s",
              "list u ; # t\n\n", "list b ;"]
    edge = ["list a ;\0tail\n", "list ; \0tail", "list a ; # c\0t", "list a ;\r\n\r\n\0t",
            "pair a b\0t", "pair a b \0t\r\n", "x\r\npair a b", "list a ; # c"]
    refused = {"list", "pair"}

    @staticmethod
    def usable(data):
        # A comment that opens a line could be stepped over with the blank
        # lines after a __\n__ step; which of the two it belongs to is not
        # for this test to choose.
        return not re.search(r"(?:^|[\r\n])[ \t]*(?:#|/\*)", data)

    def top(self, code, pos):
        text = code.text
        if text.startswith("list", pos):
            return self.list_(code, pos)
        if text.startswith("pair", pos):
            return self.pair(code, pos)
        return None

    def list_(self, code, pos):
        text = code.text
        at, words, comments = pos + 4, [], []
        while True:
            between = []
            w = self.skip(text, at, between, line_ends=False)
            end = ident(text, w, self.refused)
            if end is None:
                break
            comments += between
            words.append(text[w:end])
            at = end
        at = self.skip(text, at, comments, line_ends=False)
        if not text.startswith(";", at):
            return None
        at = self.skip(text, at + 1, comments, line_ends=False)
        cm = self.comment(text, at)
        if cm is not None and cm.kind == "line":
            comments.append(cm)
            at = cm.end
        le = re.compile(r"\r\n|\r|\n").match(text, at)
        if le is None and at < len(text):
            return None
        parts = [lit("@L@" + "".join(" " + w for w in words))]
        parts += self.render_comments(code, pos, comments, at, le is not None)
        if le is None:
            return at, [Item("__LIST__", pos, at, parts)]
        # The step goes on over the blank lines after the line end.
        end = re.compile(r"(?:[ \t]*(?:\r\n|\r|\n))*[ \t]*").match(text, le.end()).end()
        return end, [Item("__LIST__", pos, end, parts, keep_from=at)]

    def pair(self, code, pos):
        text = code.text
        first, second = [], []
        a = self.skip(text, pos + 4, first, line_ends=False)
        a_end = ident(text, a, self.refused)
        if a_end is None:
            return None
        b = self.skip(text, a_end, second, line_ends=False)
        b_end = ident(text, b, self.refused)
        if b_end is None:
            return None
        own = code.own_line_ends(pos)
        head = [lit("@Q@" + text[a:a_end])] + self.render_comments(code, pos, first, a_end, True)
        # A comment between the two words sits where the first line ends or
        # after the second word: the translation's line feed lies between.
        c2 = self.render_comments(code, pos, second, b_end, True)
        nl, word = [own], [lit(text[b:b_end])]
        tail = [[Alt(seq(c2 + nl + word), shown(c2 + nl + word)),
                 Alt(seq(nl + word + c2), shown(nl + word + c2))]]
        return b_end, [Item("__PAIR__", pos, b_end, head + tail)]


GRAMMARS = [Brackets(), Expressions(), LineEnds()]


# ---------------------------------------------------------------------------

def random_code(rng, pieces):
    text = "".join(rng.choice(pieces) for _ in range(rng.randint(1, 14)))
    if rng.random() < 0.7 and not text.endswith("\n"):
        text += "\n"
    style = rng.choice(["lf", "lf", "crlf", "cr", "mixed"])
    if style == "crlf":
        text = text.replace("\n", "\r\n")
    elif style == "cr":
        text = text.replace("\n", "\r")
    elif style == "mixed":
        text = "".join(rng.choice(["\n", "\r\n", "\r"]) if c == "\n" else c for c in text)
    if rng.random() < 0.2:
        # A zero byte ends what is matched: at a line end or in a line.
        if rng.random() < 0.5:
            text = text.rstrip("\r\n")
        text += "\0tail\r\n"
    return text


def parse_edits(out, who):
    edits = []
    for line in out.decode("utf-8", "replace").splitlines():
        try:
            pairs = json.loads(line, object_pairs_hook=list)
        except ValueError:
            raise Failure(f"{who}: not a JSON line: {line[:200]!r}")
        if not isinstance(pairs, list) or not all(isinstance(p, tuple) or isinstance(p, list) for p in pairs):
            raise Failure(f"{who}: not a JSON object: {line[:200]!r}")
        keys = [k for k, _ in pairs]
        if keys != [k for k in KEYS if k in keys] or not {"end_byte", "first_line", "last_line",
                                                           "replacement", "start_byte", "tree"} <= set(keys):
            raise Failure(f"{who}: keys {keys} are not those of an edit, in their order")
        e = dict(pairs)
        e["bytes"] = field_bytes(e, "replacement", who)
        field_bytes(e, "tree", who)
        edits.append(e)
    return edits


def field_bytes(e, name, who):
    """The field's bytes as latin-1 text: its base64 form when the value is
    not UTF-8, which the plain string must then show with U+FFFD."""
    if name + "_bytes" not in e:
        return e[name].encode("utf-8").decode("latin-1")
    raw = base64.b64decode(e[name + "_bytes"], validate=True)
    try:
        raw.decode("utf-8")
        raise Failure(f"{who}: {name}_bytes given for valid UTF-8 {raw!r}")
    except UnicodeDecodeError:
        pass
    if e[name] != raw.decode("utf-8", "replace"):
        raise Failure(f"{who}: {name} {e[name]!r} is not {raw!r} with U+FFFD for its bad bytes")
    return raw.decode("latin-1")


def line_of(data, offset):
    """The line of the byte at offset: a CR LF ends its line after the LF."""
    return 1 + sum(1 for m in re.finditer(r"\r\n|\r|\n", data) if m.end() <= offset)


class Runner:
    def __init__(self, vorl, dump, home, work):
        self.vorl, self.dump, self.home, self.work = vorl, dump, home, work
        self.env = dict(os.environ, VORL_HOME=home)

    def call(self, args, what):
        proc = subprocess.run(args, cwd=self.work, capture_output=True, env=self.env, timeout=120)
        if proc.returncode != 0:
            raise Failure(f"{what} ended with {proc.returncode}: {proc.stderr[-2000:]!r}")
        return proc.stdout

    def run(self, grammar, data):
        path = os.path.join(self.work, "x.code")
        with open(path, "wb") as f:
            f.write(data.encode("latin-1"))
        out = os.path.join(self.work, "out.vorl")
        if os.path.exists(out):
            os.remove(out)
        self.call([self.vorl, "-R", "-E", grammar.name, "-O", "out.vorl", "x.code"], "vorl -R")
        with open(out, "rb") as f:
            replaced = f.read().decode("latin-1")
        os.remove(out)
        edits = parse_edits(self.call([self.vorl, "-R", "--edits", "-E", grammar.name, "-O", "-", "x.code"],
                                      "vorl -R --edits"), "vorl --edits")
        if os.path.exists(out):
            raise Failure("vorl -R --edits wrote an output file")
        lib = parse_edits(self.call([self.dump, os.path.join(self.home, "etc", grammar.name), "x.code"],
                                    "vorl_edits_dump"), "vorl_edits_dump")
        return replaced, edits, lib


def check(grammar, runner, data):
    replaced, edits, lib = runner.run(grammar, data)
    check.had_edits = bool(edits)
    strip = lambda es: [{k: v for k, v in e.items() if k != "bytes"} for e in es]
    if strip(edits) != strip(lib):
        raise Failure(f"the library's edits differ:\n --edits {strip(edits)}\n library {strip(lib)}")

    # The edits, applied to the code, give R's output.
    at, applied = 0, ""
    for e in edits:
        s, t = e["start_byte"], e["end_byte"]
        if not (at <= s <= t <= len(data)):
            raise Failure(f"edit {s}..{t} is out of order, overlaps or leaves the file: {edits}")
        if data[s:t] == e["bytes"]:
            raise Failure(f"edit {s}..{t} changes nothing: {e}")
        if e["first_line"] != line_of(data, s) or e["last_line"] != line_of(data, max(s, t - 1)):
            raise Failure(f"edit {s}..{t} gives lines {e['first_line']}~{e['last_line']}, "
                          f"its bytes are on {line_of(data, s)}~{line_of(data, max(s, t - 1))}")
        applied += data[at:s] + e["bytes"]
        at = t
    applied += data[at:]
    if applied != replaced:
        raise Failure(f"the code with the edits applied is not R's output:\n edits {applied!r}\n R     {replaced!r}")

    # The recogniser's items: the same edits, and R's output built on its own.
    code = Code(data)
    items = grammar.items(code)
    expect, at = [], 0
    for it in items:
        expect.append(lit(data[at:it.start]))
        expect += it.parts
        at = it.keep_from if it.keep_from is not None else it.end
    expect.append(lit(data[at:]))
    if not re.fullmatch(seq(expect), replaced, re.S):
        raise Failure(f"R's output is not what the items give:\n R        {replaced!r}\n"
                      f" expected {shown(expect)!r} (or another reading the rules allow)")
    pending = list(edits)
    for it in items:
        e = pending[0] if pending and pending[0]["start_byte"] == it.start else None
        if e is None:
            # An item whose translation is its own text gives no edit.
            whole = seq(it.parts) + (re.escape(data[it.keep_from:it.end]) if it.keep_from is not None else "")
            if not re.fullmatch(whole, data[it.start:it.end], re.S):
                raise Failure(f"no edit for the {it.name} at byte {it.start}: {edits}")
            continue
        pending.pop(0)
        if e["tree"] != it.name:
            raise Failure(f"the edit at byte {it.start} names {e['tree']!r}, the item is {it.name}")
        end = e["end_byte"]
        if it.keep_from is None:
            ok = end == it.end
        else:
            ok = it.keep_from < end <= it.end
        tail = re.escape(data[it.keep_from:end]) if it.keep_from is not None and ok else ""
        if not ok or not re.fullmatch(seq(it.parts) + tail, e["bytes"], re.S):
            raise Failure(f"the edit at byte {it.start} is {e}; the item {it.name} spans "
                          f"{it.start}..{it.end} with {shown(it.parts)!r}")
    if pending:
        raise Failure(f"edits where the recogniser found no translated item: {pending}")


def preflight(runner, grammar):
    """--edits and the library program must be there; without -O no output
    file is written."""
    if not os.access(runner.dump, os.X_OK):
        raise Failure(f"the library's edit lister {runner.dump} is missing")
    probe = {"brackets.syn": "[ key a ]\n", "expressions.syn": "set a = b+c;\n",
             "line_ends.syn": "list a ;\n"}[grammar.name]
    with open(os.path.join(runner.work, "x.code"), "w") as f:
        f.write(probe)
    out = runner.call([runner.vorl, "-R", "--edits", "-E", grammar.name, "x.code"], "vorl -R --edits")
    if os.path.exists(os.path.join(runner.work, "out.vorl")):
        raise Failure("vorl -R --edits without -O wrote out.vorl (does it know --edits?)")
    edits = parse_edits(out, "vorl --edits")
    if len(edits) != 1:
        raise Failure(f"vorl -R --edits gave {len(edits)} edits for {probe!r}: {out!r}")


def main():
    vorl, dump, grammar_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    cases = int(sys.argv[4]) if len(sys.argv) > 4 else 150
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        home, work = os.path.join(tmp, "home"), os.path.join(tmp, "work")
        os.makedirs(os.path.join(home, "etc"))
        os.makedirs(work)
        for g in GRAMMARS:
            shutil.copy(os.path.join(grammar_dir, g.name), os.path.join(home, "etc", g.name))
        runner = Runner(os.path.abspath(vorl), os.path.abspath(dump), home, work)
        for g in GRAMMARS:
            try:
                preflight(runner, g)
            except Failure as why:
                print(f"{g.name}: {why}")
                return 1
            rng = random.Random(g.name)
            tried = with_edits = failures = 0
            kinds = {}
            edge = list(g.edge)
            while tried < cases:
                data = edge.pop(0) if edge else random_code(rng, g.pieces)
                if "@" in data or not getattr(g, "usable", lambda d: True)(data):
                    continue
                tried += 1
                check.had_edits = False
                try:
                    check(g, runner, data)
                except Failure as why:
                    failures += 1
                    # Two codes show each kind of failure, so that one fault
                    # met often does not hide another; the count says how wide.
                    kind = re.sub(r"\d+", "N", str(why).split("\n")[0].split(":")[0])
                    kinds[kind] = kinds.get(kind, 0) + 1
                    if kinds[kind] <= 2:
                        print(f"{g.name}: code {data!r}\n{why}\n")
                with_edits += check.had_edits
            print(f"{g.name}: {cases} codes, {with_edits} with edits, {failures} failed")
            # Code that nothing in it matches would prove nothing.
            if with_edits < cases // 4:
                print(f"{g.name}: too few codes gave an edit")
                failures += 1
            failed = failed or failures > 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
