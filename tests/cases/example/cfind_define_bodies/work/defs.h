/* Macro definitions whose bodies run on over continuation lines, quotes and comments, followed by
   plain code. */
#define NUL '\0'
#define QUOTE "a\"b" \
  "c"
#define NOTE a \
/* note */ b \
  c
#define LONE x \
\
  y
#define SHORT 1 \

int after;
