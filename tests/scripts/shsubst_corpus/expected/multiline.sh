#!/bin/sh
# Backquoted commands over two lines, empty ones, blanks at the edges.
x=`echo a
echo b`;y=$(echo c)
echo $x $y
e=``;f=$(echo f)
echo "[$e]" $f
g=` echo g`;h=`echo h `
echo $g $h
