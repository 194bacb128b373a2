#!/bin/sh
# Backquotes in a here-document that expands them.
v=`echo value`
cat <<EOF2
first `echo line`
second $v
EOF2
cat <<-EOF3
	tabbed `echo ok`
	EOF3
echo after `echo heredoc`
