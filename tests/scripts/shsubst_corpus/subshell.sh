#!/bin/sh
# Subshells and arithmetic inside backquotes.
out=`(echo one; echo two) 2>&1`
echo "$out"
n=`(cd /; pwd)`
echo $n
sum=`echo $((2 + 3))`
echo $sum
both=`(echo a) && (echo b)`
echo $both
