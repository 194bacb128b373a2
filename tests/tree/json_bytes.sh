#!/usr/bin/env bash
# --json keeps every line valid UTF-8 and exact: a string field whose value
# is not valid UTF-8 (a Latin-1 path, a text, a tree name) keeps its plain
# value, with U+FFFD for each bad byte, and gets its bytes in base64 beside
# it as <field>_bytes; a valid value gets no such field.
#   bash json_bytes.sh <vorl> <vorl-tree> <repo root> <build dir>
. "$(dirname "$0")/fixture.bash"

cd "$tmp"
printf '__DEF_CASE_SENSITIVE__ Y\n__DEF_FUZZY__ Y\n__DEF_INDENT__ NULL\n\n__DEF_PATH__ __N\xe9__\n1 :kw | OL\xe9\n\n__DEF_PATH__ __OLD__\n1 :kw | OLD\n' \
  > home/etc/LATIN.syn
mkdir -p j
printf 'x OL\xe9 y\r\nOLD\n' > j/$'\xe9.txt'
printf 'OLD\n' > j/$'\xc3\xa9.txt'
"$vtree" -F --json -E LATIN.syn -q j > out || fail "status $?"

# In path order: "\xc3\xa9" (UTF-8) before "\xe9". "j/\xe9.txt" is 6a 2f e9 2e 74 78 74 with its directory, "OL\xe9" is
# 4f 4c e9 and "__N\xe9__" 5f 5f 4e e9 5f 5f, in base64 by hand.
rep=$'\xef\xbf\xbd'
cat > want <<JSON
{"end_byte":3,"first_line":1,"last_line":1,"path":"j/é.txt","start_byte":0,"text":"OLD","tree":"__OLD__"}
{"end_byte":5,"first_line":1,"last_line":1,"path":"j/$rep.txt","path_bytes":"ai/pLnR4dA==","start_byte":2,"text":"OL$rep","text_bytes":"T0zp","tree":"__N${rep}__","tree_bytes":"X19O6V9f"}
{"end_byte":12,"first_line":2,"last_line":2,"path":"j/$rep.txt","path_bytes":"ai/pLnR4dA==","start_byte":9,"text":"OLD","tree":"__OLD__"}
JSON
diff want out > /dev/null || fail "the JSON lines: $(diff want out)"

# Read back as a reader would: each line is UTF-8, each *_bytes field names
# the bytes that are there: a file, and the text between the offsets.
python3 - out > check.err <<'PY' || fail "$(cat check.err)"
import base64, json, sys
for raw in open(sys.argv[1], 'rb'):
    line = json.loads(raw.decode('utf-8'))
    path = base64.b64decode(line['path_bytes']) if 'path_bytes' in line else line['path'].encode()
    data = open(path, 'rb').read()
    text = base64.b64decode(line['text_bytes']) if 'text_bytes' in line else line['text'].encode()
    if data[line['start_byte']:line['end_byte']] != text:
        print('text is not the bytes between the offsets: %r' % line); sys.exit(1)
PY
finish
