#!/bin/sh
# A here-document with a quoted delimiter: its body is literal text.
cat <<'TEXT'
literal `echo not run` here
TEXT
echo after `echo it`
