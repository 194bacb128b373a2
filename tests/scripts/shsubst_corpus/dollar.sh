#!/bin/sh
# $( ) already present, beside and inside backquotes.
a=$(echo one)
b=`echo $(echo two)`
c=$(echo `echo three`)
echo $a $b $c
d=`echo $(( 4 * 5 ))`
echo $d
