#!/bin/sh
# Single quotes, pipes, case and loops.
echo 'single `quoted` text'
p=`echo 'it is' | tr a-z A-Z`
echo $p
c=`case b in a) echo A;; b) echo B;; esac`
echo $c
for w in `echo x y z`; do
	echo "word $w: `echo $w | wc -c`"
done
if [ "`echo yes`" = yes ]; then echo `echo true`; fi
