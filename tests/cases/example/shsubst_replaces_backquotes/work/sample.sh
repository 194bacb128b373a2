#!/bin/sh
# Backquotes in a comment stay: `not rewritten`.
today=`date +%Y-%m-%d`
files=`ls -1 | wc -l`
echo "Today is `date +%A`, with $files files."
echo 'Literal `backquotes` in single quotes stay.'
for f in `ls *.txt`; do
	size=`wc -c < "$f"`   # trailing comment with `x`
	echo "$f: $size"
done
name=`basename "$0"`;host=`hostname`
echo "$name@$host ran on $today"
