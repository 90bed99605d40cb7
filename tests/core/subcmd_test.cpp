// subcmd_test.cpp: the command line of a program of sub-commands: the
// command, option values, operands in order, and every wrong line ended
// with its reason and the usage (status 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subcmd.h"

namespace {

[[noreturn]] void usage(const std::string &why) { sc_usage("prog", "usage: prog CMD\n", why); }

struct parsed {
  std::string cmd, out;
  std::vector<std::string> operands;
};

parsed parse(std::vector<std::string> words, sc_flags flags = SC_PLAIN) {
  words.insert(words.begin(), "prog");
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  int argc = static_cast<int>(argv.size());
  parsed p;
  p.cmd = sc_command(argc, argv.data(), {"map", "tour"}, usage);
  sc_words(
      argc, argv.data(), p.cmd, usage,
      [&](int *i) {
        if (std::string(argv[static_cast<size_t>(*i)]) != "-o") return false;
        p.out = sc_value(argc, argv.data(), i, usage);
        return true;
      },
      [&](const char *w) { p.operands.push_back(w); }, flags);
  return p;
}

TEST(Subcommand, TakesTheCommandOptionsAndOperandsInOrder) {
  parsed p = parse({"tour", "A.MAT", "-o", "-x.svg", "-", "B.TOR"});
  EXPECT_EQ(p.cmd, "tour");
  EXPECT_EQ(p.out, "-x.svg");  // a value may begin with "-"
  EXPECT_EQ(p.operands, (std::vector<std::string>{"A.MAT", "-", "B.TOR"}));
}

TEST(Subcommand, DashDashEndsTheOptionsWhereTheProgramSaysSo) {
  parsed p = parse({"map", "--", "-o", "--"}, SC_DASHDASH);
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.operands, (std::vector<std::string>{"-o", "--"}));
  EXPECT_EXIT(parse({"map", "--"}), ::testing::ExitedWithCode(2),
              "^prog: unknown option -- for map\n");
}

TEST(Subcommand, WrongLinesEndWithTheReasonAndTheUsage) {
  struct wrong {
    std::vector<std::string> words;
    std::string why;
  } cases[] = {
      {{}, "no command"},
      {{"draw"}, "unknown command \"draw\""},
      {{"map", "--frob"}, "unknown option --frob for map"},
      {{"map", "A.MAT", "-o"}, "-o needs a value"},
  };
  for (const wrong &c : cases)
    EXPECT_EXIT(parse(c.words), ::testing::ExitedWithCode(2),
                "^prog: " + c.why + "\nusage: prog CMD\n$")
        << c.why;
  EXPECT_EXIT(sc_refuse("prog", "A.MAT: cannot open"), ::testing::ExitedWithCode(1),
              "^prog: A.MAT: cannot open\n$");
}

}  // namespace
