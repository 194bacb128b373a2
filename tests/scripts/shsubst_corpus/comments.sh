#!/bin/sh
# A comment with `backquotes` stays as it is.
a=`echo one` # and `here` too
echo $a
set -- p q r
n=`expr $# - 1`
echo $n
len=`x=abcd; echo ${#x}`
echo $len
b=`echo two #three`
echo $b
