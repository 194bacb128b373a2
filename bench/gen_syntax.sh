#!/usr/bin/env bash
# Writes a generated syntax file that stresses one loading stage, sized n.
#   bash bench/gen_syntax.sh <kind> <n> > file.syn
# Kinds:
#   trees      n small trees, each naming the tree before it after a word
#   chain      n sub-path trees, each starting with the next one
#   columns    one tree of n columns, with a translation part
#   operators  one expression with n operator levels
#   oprorder   the same, the first words of lengths 7 to 13 in no order, so
#              that each level ranks somewhere among those read before it
#   names      one tree of n steps, each with its own other name
#   trannames  names, with a translation part that writes every step
#   attrs      one step carrying n attribute functions
#   steps      one column of n one-node steps, the last one __ANY__ and its end
set -eu
kind=$1; n=$2
awk -v kind="$kind" -v n="$n" '
function name(i) { return "__T" i "__" }
BEGIN {
  print "__DEF_STR__ __ID__\n<1,8>\n[1,8]abcdefghijklmnopqrstuvwxyz\n"
  if (kind == "trees") {
    for (i = 1; i <= n; i++) {
      print "__DEF_SUB_PATH__ " name(i)
      print "1 :a | x\n  :b | " (i > 1 ? name(i - 1) : "__ID__") "\n"
    }
    print "__DEF_PATH__ __TOP__\n1 :a | " name(n)
  } else if (kind == "chain") {
    for (i = 1; i <= n; i++) {
      print "__DEF_SUB_PATH__ " name(i)
      print "1 :a | " (i < n ? name(i + 1) : "__ID__")
      print "  :b | x\n"
    }
    print "__DEF_PATH__ __TOP__\n1 :a | " name(1)
  } else if (kind == "columns") {
    printf "__DEF_PATH__ __WIDE__\n"
    for (i = 1; i <= n; i++) printf "1"
    printf " :a | __ID__\n-----\n"
    for (i = 1; i <= n; i++) printf "1"
    print " :a | __ID__"
  } else if (kind == "operators") {
    print "__DEF_EXPR__ __E__\n__ELE__ __ID__"
    for (i = 1; i <= n; i++) print "__OPR__ +" i " " (i * 7919 % n) + 1
    print "\n__DEF_PATH__ __TOP__\n1 :a | __E__"
  } else if (kind == "oprorder") {
    print "__DEF_EXPR__ __E__\n__ELE__ __ID__"
    for (i = 1; i <= n; i++) printf "__OPR__ +%0" (6 + i * 7919 % 7) "d %d\n", i, (i * 7919 % n) + 1
    print "\n__DEF_PATH__ __TOP__\n1 :a | __E__"
  } else if (kind == "names") {
    print "__DEF_PATH__ __TOP__\n1 :n1 | __ID__"
    for (i = 2; i <= n; i++) print "  :n" i " | __ID__"
  } else if (kind == "trannames") {
    print "__DEF_PATH__ __TOP__\n1 :n1 | __ID__"
    for (i = 2; i <= n; i++) print "  :n" i " | __ID__"
    print "-----\n1 :n1 | __ID__"
    for (i = 2; i <= n; i++) print "  :n" i " | __ID__"
  } else if (kind == "attrs") {
    # Printed piece by piece: building the line as one string would take
    # the generator itself time that grows with its square.
    printf "__DEF_PATH__ __TOP__\n1 :a @"
    for (i = 1; i <= n; i++) printf " setkey(k%d)", i
    print " | __ID__"
  } else if (kind == "steps") {
    print "__DEF_PATH__ __TOP__\n1 :s1 | x"
    for (i = 2; i < n; i++) print "  :s" i " | x"
    print "  :s" n " | __ANY__\n  :end | y"
  }
}'
