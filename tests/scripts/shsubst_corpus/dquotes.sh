#!/bin/sh
# Backquotes inside double quotes.
name=world
echo "hello `echo $name`, `echo again`"
msg="`printf '%s' "in quotes"`"
echo "$msg"
echo "no backquote here: \` stays"
echo "lines: `printf 'a\nb\n' | wc -l`"
echo "it's `echo late`, and  `echo "two  blanks"`"
echo 'single `kept`'
