// subcmd.h: the command line of a program of sub-commands, "PROG CMD
// [options] operands" (tspbridge, tspview).  A wrong line ends the run
// through the program's own usage function, which shows "PROG: REASON" and
// the usage and exits with status 2 (sc_usage does it for one).
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

// The program's usage function: it does not return.
using sc_usagefn = void (*)(const std::string &why);

// "PROG: WHY", then the usage text, on standard error; status 2.
[[noreturn]] void sc_usage(const char *prog, const char *usage, const std::string &why);
// "PROG: ERR" on standard error; status 1 (an input refused).
[[noreturn]] void sc_refuse(const char *prog, const std::string &err);

// argv[1], which must be one of cmds: "no command", "unknown command "X"".
std::string sc_command(int argc, char **argv, std::initializer_list<const char *> cmds,
                       sc_usagefn usage);
// The value of the option at argv[*i], which must follow it: "X needs a value".
const char *sc_value(int argc, char **argv, int *i, sc_usagefn usage);
// Every word after the command in order: take(&i) takes an option of cmd
// (stepping i over its value), false when the word is none; any other word
// that begins with "-" (but "-" alone) is "unknown option X for CMD"; the
// rest are operands.  With SC_DASHDASH a word "--" ends the options: every
// word after it is an operand.
enum sc_flags { SC_PLAIN = 0, SC_DASHDASH = 1 };
void sc_words(int argc, char **argv, const std::string &cmd, sc_usagefn usage,
              const std::function<bool(int *)> &take,
              const std::function<void(const char *)> &operand, sc_flags flags = SC_PLAIN);
