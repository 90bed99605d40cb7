// Command-line switches and the help document.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "conio.h"
#include "core.h"
#include "files.h"
#include "keys.h"
#include "no_files.h"
#include "screen.h"
#include "suite_version.h"
#include "sys.h"

using testing::ExitedWithCode;

namespace {
struct swi_case {
  std::vector<std::string> args;
  std::string swiz;
  int result;
  std::vector<std::string> left;
  const char *known = nullptr;
};

void check(const swi_case &c) {
  std::vector<std::string> store = c.args;
  std::vector<char *> argv;
  for (auto &s : store) argv.push_back(s.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(store.size());
  char swiz[SWIZSIZ];
  EXPECT_EQ(getswi(&argc, argv.data(), swiz, c.known), c.result) << c.args[1];
  EXPECT_STREQ(swiz, c.swiz.c_str());
  std::vector<std::string> left(argv.begin(), argv.begin() + argc);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
}
}  // namespace

TEST(Getswi, Table) {
  swi_case cases[] = {
      // A path is an operand, left whole: its '/' starts no switch.
      {{"prog", "data/X", "/h"}, "/h", 1, {"prog", "data/X"}},
      {{"prog", "/b", "/home/me/CITY12.MAT"}, "/b", 1, {"prog", "/home/me/CITY12.MAT"}},
      {{"prog", "/r/x.mat", "sub/a.tor", "in/r"}, "", 0, {"prog", "/r/x.mat", "sub/a.tor", "in/r"}},
      {{"prog", "/X.TOR"}, "", 0, {"prog", "/X.TOR"}},
      // Switches run together only when each is the program's own.
      {{"prog", "/r/b", "/tour"}, "/r/b/tour", 3, {"prog"}, "b r tour"},
      {{"prog", "/r/home", "/b/"}, "", 0, {"prog", "/r/home", "/b/"}, "b r"},
      {{"prog", "/bx", "/home"}, "/bx/home", 2, {"prog"}, "b r"},  // one switch each, unknown
      {{"prog", "/h/?"}, "/h/?", 2, {"prog"}, ""},
      {{"prog", "a", "b"}, "", 0, {"prog", "a", "b"}},
      {{"/home/me/bin/talyx", "x.mat"}, "", 0, {"/home/me/bin/talyx", "x.mat"}},
      {{"prog", "/A/b", "keep", "/3"}, "/a/b/3", 3, {"prog", "keep"}},
      {{"prog", "-h"}, "/h", 1, {"prog"}},
      {{"prog", "--help", "m.mat"}, "/h", 1, {"prog", "m.mat"}},
      {{"prog", "-x"}, "", 0, {"prog", "-x"}},
  };
  for (auto &c : cases) check(c);
}

TEST(Swiunknown, NamesTheFirstSwitchNotTheProgramsOwn) {
  struct {
    const char *swiz, *known, *want;
  } cases[] = {
      {"/b/r/tour", "b r tour trip", nullptr},
      {"/b/bx/r", "b r", "bx"},
      {"/h/?/b", "b", nullptr},
      {"/home", "b r", "home"},
      {"", "b", nullptr},
  };
  for (const auto &c : cases) {
    const char *got = swiunknown(c.swiz, c.known);
    if (c.want)
      EXPECT_STREQ(got, c.want) << c.swiz;
    else
      EXPECT_EQ(got, nullptr) << c.swiz;
  }
}

TEST(Getswi, SwitchTextIsBounded) {
  std::string big = "/" + std::string(500, 'q');
  // The slash, SWIZSIZ - 2 letters and the closing null fill the buffer exactly. The cut switch
  // still counts as one and still leaves the argument list.
  check({{"prog", big}, "/" + std::string(SWIZSIZ - 2, 'q'), 1, {"prog"}});
}

// A program folder with an empty stand-in for the program and help files
// where the test asks for them.
TEST(Swihas, OnlyWholeSwitchesCount) {
  // A name matches only when a slash stands before it and a slash or the end follows. So "t" is
  // not found in "/tour", nor "b" in "/bx" or in a plain "b".
  struct {
    const char *swiz, *name;
    int want;
  } cases[] = {
      {"/b", "b", 1},         {"/r/b", "b", 1},  {"/b/r", "b", 1},
      {"/bx", "b", 0},        {"/tour", "t", 0}, {"/b/tour", "tour", 1},
      {"/trip/b", "tour", 0}, {"", "b", 0},      {"b", "b", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(swihas(c.swiz, c.name), c.want) << c.swiz << " " << c.name;
}

// Standard output taken for a terminal, whose height the system cannot tell.
void as_terminal() {
  // Called only inside the EXPECT_EXIT statements, which run in a child process, so the replaced
  // function never reaches the other tests.
  sys.isatty = [](int) { return 1; };
}

// Gives each test an empty program file in its own scratch folder. Where help prints and exits,
// the test runs it in a child process and matches the child's standard error, which is why the
// screen is set to descriptor 2 there.
class Help : public testing::Test {
 protected:
  scratch_dir dir;
  std::string prog;
  void SetUp() override {
    prog = dir.file("forge");
    write_file(prog, "");
    // With a folder that does not exist, a document installed on the machine cannot be found in
    // place of the test's own.
    docdir = "/nonexistent-tspsuite-docs";
  }
  void TearDown() override { key_reset(); }
  // The lines end in CR LF, while the expected screen text has LF alone, so these documents also
  // show that the CR is dropped.
  static std::string lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line" + std::to_string(i) + "\r\n";
    return s;
  }
};

TEST_F(Help, NoHelpSwitchReturnsQuietly) {
  write_file(dir.file("FORGE.DOC"), "text\n");
  con_reset(SCR_CAPTURE);
  help(prog.c_str(), "/x");
  help(prog.c_str(), "");
  help(prog.c_str(), "/3");
  EXPECT_EQ(scr_captured(), "");
}

TEST_F(Help, NoDocFile) {
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/x/?");
      },
      ExitedWithCode(0), "^\nNo .DOC file found\n$");
}

TEST_F(Help, BesideTheProgramBeforeTdoc) {
  mkdir(dir.file("TDOC").c_str(), 0755);
  write_file(dir.file("TDOC/FORGE.DOC"), "from tdoc\n");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "^from tdoc\n$");
  write_file(dir.file("FORGE.DOC"), "beside\r\n");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/?");
      },
      ExitedWithCode(0), "^beside\n$");
}

// The end-of-file mark ends the document wherever it stands, as a DOS text
// read ends there: nothing after it is shown.
TEST_F(Help, EndOfFileMarkEndsTheDocument) {
  write_file(dir.file("FORGE.DOC"), "shown\r\nalso\x1a hidden\r\nhidden too\r\n");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "^shown\nalso$");
}

TEST_F(Help, InstalledFolderIsTheLastPlace) {
  scratch_dir docs;
  write_file(docs.file("FORGE.DOC"), "installed\n");
  std::string where = docs.path();
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        docdir = where.c_str();
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "^installed\n$");
}

TEST_F(Help, BareNameMeansTheRunningProgram) {
  // No folder in arg0: the running program's own path gives the name, here
  // the test program's.
  scratch_dir docs;
  write_file(docs.file("CORE_TEST.DOC"), "the test program's help\n");
  write_file(docs.file("FORGE.DOC"), "wrong\n");
  std::string where = docs.path();
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        docdir = where.c_str();
        help("forge", "/h");
      },
      ExitedWithCode(0), "^the test program's help\n$");
}

TEST_F(Help, IntoAFileOrPipeTheWholeDocumentWithoutPauses) {
  write_file(dir.file("FORGE.DOC"), lines(45));
  std::string want;
  for (int i = 1; i <= 45; ++i) want += "line" + std::to_string(i) + "\n";
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "^" + want + "$");
}

TEST_F(Help, InstalledBesideBinUnderShareDocFirst) {
  // prefix/bin/forge finds prefix/share/doc/<suite>/FORGE.DOC before the
  // document beside it.
  mkdir(dir.file("bin").c_str(), 0755);
  mkdir(dir.file("share").c_str(), 0755);
  mkdir(dir.file("share/doc").c_str(), 0755);
  mkdir(dir.file("share/doc/" SUITE_NAME).c_str(), 0755);
  std::string bin = dir.file("bin/forge");
  write_file(bin, "");
  write_file(dir.file("bin/FORGE.DOC"), "beside\n");
  write_file(dir.file("share/doc/" SUITE_NAME "/FORGE.DOC"), "shared\n");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(bin.c_str(), "/h");
      },
      ExitedWithCode(0), "^shared\n$");
}

// On a terminal of unknown height (the fake one below) a page is 22 pieces,
// as on the PC's 25 rows.
TEST_F(Help, PagesAfterEvery22Pieces) {
  write_file(dir.file("FORGE.DOC"), lines(45));
  std::string want;
  for (int i = 1; i <= 45; ++i) {
    want += "line" + std::to_string(i) + "\n";
    if (i % 22 == 0) want += "\n--More--\n";
  }
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        as_terminal();
        key_script("  ", 2);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "^" + want + "$");
}

TEST_F(Help, LongLinesComeInPiecesOf98) {
  // 200 characters: pieces of 98, 98 and 4 with the line end; 8 such lines
  // make 24 pieces, so the pause comes inside the eighth line.
  std::string line(200, 'z');
  std::string doc;
  for (int i = 0; i < 8; ++i) doc += line + "\n";
  write_file(dir.file("FORGE.DOC"), doc);
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        as_terminal();
        key_script(" ", 1);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), std::string(98, 'z') + "\n--More--\n" + std::string(98, 'z') + "zzzz\n$");
}

TEST_F(Help, CtrlCAtThePauseEndsWithStatus0) {
  write_file(dir.file("FORGE.DOC"), lines(30));
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        as_terminal();
        key_script("\x03", 1);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(0), "line22\n\n--More--\n$");
}

TEST_F(Help, UnreadableDocIsFatal) {
  write_file(dir.file("FORGE.DOC"), "text\n");
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        no_more_files();
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(2), " Unable to open .*/FORGE.DOC ");
  remove(dir.file("FORGE.DOC").c_str());
  mkdir(dir.file("FORGE.DOC").c_str(), 0755);  // found, but no file
  EXPECT_EXIT(
      {
        con_reset(SCR_PLAIN, 2);
        help(prog.c_str(), "/h");
      },
      ExitedWithCode(2), " Unable to open .*/FORGE.DOC ");
}
