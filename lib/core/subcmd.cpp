// subcmd.cpp: the command line of a program of sub-commands (subcmd.h).
#include "subcmd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The usage function never returns; were it to, the run still ends.
[[noreturn]] void sc_fail(sc_usagefn usage, const std::string &why) {
  usage(why);
  abort();
}

}  // namespace

void sc_usage(const char *prog, const char *usage, const std::string &why) {
  fprintf(stderr, "%s: %s\n%s", prog, why.c_str(), usage);
  exit(2);
}

void sc_refuse(const char *prog, const std::string &err) {
  fprintf(stderr, "%s: %s\n", prog, err.c_str());
  exit(1);
}

std::string sc_command(int argc, char **argv, std::initializer_list<const char *> cmds,
                       sc_usagefn usage) {
  if (argc < 2) sc_fail(usage, "no command");
  std::string cmd = argv[1];
  for (const char *c : cmds)
    if (cmd == c) return cmd;
  sc_fail(usage, "unknown command \"" + cmd + "\"");
}

const char *sc_value(int argc, char **argv, int *i, sc_usagefn usage) {
  if (*i + 1 >= argc) sc_fail(usage, std::string(argv[*i]) + " needs a value");
  return argv[++*i];
}

void sc_words(int argc, char **argv, const std::string &cmd, sc_usagefn usage,
              const std::function<bool(int *)> &take,
              const std::function<void(const char *)> &operand, sc_flags flags) {
  bool options = true;
  for (int i = 2; i < argc; ++i) {
    if (options && (flags & SC_DASHDASH) && strcmp(argv[i], "--") == 0) {
      options = false;
      continue;
    }
    if (options && take(&i)) continue;
    if (options && argv[i][0] == '-' && argv[i][1])
      sc_fail(usage, std::string("unknown option ") + argv[i] + " for " + cmd);
    operand(argv[i]);
  }
}
