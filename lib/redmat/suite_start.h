// suite_start.h: the prologue every program of the suite runs first.
//
//   suite_start(&argc, argv, prog, swiz, known, before_console)  in this
//       order: "--version" among the arguments prints "<prog> (tspsuite)
//       <version>" and ends with status 0; every switch argument is moved
//       out of argv into swiz (room SWIZSIZ, see getswi; known the program's
//       own switches, blank-separated); before_console, when given, sees
//       the switches; the console is started (con_init); "/h", "/?",
//       "-h" or "--help" shows the program's help document and ends with
//       status 0; the pair's file names (setbin, mapbin) and the block size
//       (toursetblk) are set from the one place below.  prog is the
//       program's lower-case name.  A new program calls it first in main:
//
//         int main(int argc, char **argv) {
//           char swiz[SWIZSIZ];
//           suite_start(&argc, argv, "newprog", swiz);
//           ...
//         }
#pragma once
#include "tourset.h"

// The tour-set pair every program reads and writes, in the current directory,
// and the registry's block size.
inline constexpr char SUITE_SETBIN[] = "TOURSET.BIN";
inline constexpr char SUITE_MAPBIN[] = "TOURMAP.BIN";
inline constexpr int SUITE_SETBLK = TOURSETBLK;  // 744, the layout's own (tourset.h)

void suite_start(int *argc, char **argv, const char *prog, char *swiz, const char *known = "",
                 void (*before_console)(const char *swiz) = nullptr);
