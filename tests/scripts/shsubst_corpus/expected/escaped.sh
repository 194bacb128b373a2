#!/bin/sh
# Backslashes inside and outside backquotes.
FULLPATH=`cd \`dirname $0\`;pwd`/x
echo $FULLPATH
HOME=/home/h
x=`echo \$HOME`
echo $x
y=`printf %s a\\\\b`
printf "%s\n" "$y"
echo "`echo \"quoted\"`"
echo \`not run\` $(echo run)
echo it\'s $(echo fine)
dot=$(echo a.b | sed 's/\./_/')
echo $dot
z=$(\echo plain)
echo $z
