/* A sample C file for CFIND. #include <not_this.h> is in a comment. */
#include <stdio.h>
#  include "local.h"
#include_next <limits.h>
// #define NOT_THIS 1
#define ONE 1
#define TWO(a, b) \
  ((a) + \
   (b))
#ifndef GUARD
# define GUARD
#endif
int main(void) { return TWO(ONE, 2); }
