// The plain transcript: text once, in the order written, cursor moves shown
// as line starts and padding, CP437 as UTF-8, nothing for rewritten cells.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vector>
#include <string>
#include <unistd.h>

#include "conio.h"
#include "dos.h"
#include "fakes.h"
#include "keys.h"
#include "screen.h"
#include "sys.h"

namespace {
class Transcript : public ::testing::Test {
 protected:
  void SetUp() override { con_reset(SCR_CAPTURE); }
};

// Reverse the cells just written, as the highlighted reports do: cursor and
// cells through the video BIOS, the cursor stepped on with gotoxy.
void reverse_cells(int col, int count) {
  gotoxy(col, wherey());
  for (int i = 0; i < count; ++i) {
    REGS r = {};
    r.h.ah = 0x08;
    int86(0x10, &r, &r);
    uint8_t ch = r.h.al, attr = r.h.ah;
    r.h.ah = 0x09;
    r.h.al = ch;
    r.h.bl = static_cast<uint8_t>(((attr >> 4) & 7) | ((attr << 4) & 0x70) | (attr & 0x88));
    r.x.cx = 1;
    int86(0x10, &r, &r);
    gotoxy(wherex() + 1, wherey());
  }
}

TEST_F(Transcript, HighlightingAddsNothing) {
  clreol();
  cprintf("\r\n");
  int x1 = wherex();
  cprintf(" %s ", "Warning");
  int x2 = wherex();
  reverse_cells(x1, x2 - x1);
  cprintf("\r\n");
  clreol();
  cprintf("\r\n");
  EXPECT_EQ(scr_getcell(2, 23).attr, 0x70);
  EXPECT_EQ(scr_captured(), "\n Warning \n\n");
}

TEST_F(Transcript, MorePauseReadsAsItsOwnLine) {
  printf("line 1\n");
  printf("\n");
  int row = wherey();
  gotoxy(1, 25);
  clreol();
  printf("--More--");
  gotoxy(1, 25);
  clreol();
  gotoxy(1, row);
  printf("line 2\n");
  EXPECT_EQ(scr_captured(), "line 1\n\n--More--\nline 2\n");
}

TEST_F(Transcript, CursorMovesShowOnlyWhenTextFollowsElsewhere) {
  struct {
    const char *name;
    void (*op)();
    std::string want;
  } cases[] = {
      {"forward on the row pads",
       [] {
         cprintf("ab");
         gotoxy(6, 25);
         cprintf("c");
       },
       "ab   c"},
      {"back on the row starts a line",
       [] {
         cprintf("abc");
         gotoxy(2, 25);
         cprintf("X");
       },
       "abc\n X"},
      {"rewrite after CR starts a line", [] { printf("50%%\r75%%"); }, "50%\n75%"},
      {"another row starts a line at its column",
       [] {
         cprintf("ab");
         gotoxy(4, 3);
         cprintf("c");
       },
       "ab\n   c"},
      {"no extra line at a line start",
       [] {
         printf("ab\n");
         gotoxy(3, 10);
         cprintf("c");
       },
       "ab\n  c"},
      {"a move and back adds nothing",
       [] {
         cprintf("ab");
         gotoxy(1, 1);
         gotoxy(3, 25);
         cprintf("c");
       },
       "abc"},
      {"clears add nothing",
       [] {
         cprintf("ab");
         clreol();
         clrscr();
         gotoxy(3, 25);
         cprintf("c");
       },
       "abc"},
      {"wrap continues the text",
       [] {
         gotoxy(79, 10);
         cprintf("abc");
       },
       std::string(78, ' ') + "abc"},
      {"a row filled as a whole line ends it",
       [] {
         gotoxy(1, 10);
         cprintf("%s", std::string(80, 'a').c_str());
         scr_line_filled();
         cprintf("b");
       },
       std::string(80, 'a') + "\nb"},
      {"backspace wipe passes through", [] { cprintf("12\b \b3"); }, "12\b \b3"},
  };
  for (auto &c : cases) {
    con_reset(SCR_CAPTURE);
    c.op();
    EXPECT_EQ(scr_captured(), c.want) << c.name;
  }
}

// LC_ALL set for the life of the object, the screen reset under it.
class locale_env {
 public:
  explicit locale_env(const char *value) {
    const char *old = getenv("LC_ALL");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("LC_ALL", value, 1);
    con_reset(SCR_CAPTURE);
  }
  ~locale_env() {
    if (had_)
      setenv("LC_ALL", old_.c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

 private:
  bool had_;
  std::string old_;
};

// A locale of another code set: every byte is a CP437 character, even where
// two of them would read as UTF-8 ("─│" as "ĳ").
TEST_F(Transcript, CodePage437BecomesUtf8) {
  locale_env latin1("en_US.ISO-8859-1");
  printf("%c%c%c\n", 0xC4, 0xC4, 0xB3);
  putch(0x82);
  putch(0x1B);  // never an escape in the transcript
  putch(0xFF);
  EXPECT_EQ(scr_captured(), "\u2500\u2500\u2502\n\u00e9\u2190\u00a0");
}

// Otherwise a text's run of bytes 80h and up that is wholly UTF-8 of one-
// or two-cell characters (a file name) shows as itself, each in its cells.
TEST_F(Transcript, Utf8RunsShowAsThemselves) {
  struct {
    const char *what;
    std::string text, want;
    int col;  // the cursor's column after it
  } cases[] = {
      {"a name", "CAF\xC3\x89.MAT", "CAF\u00c9.MAT", 9},
      {"several in a run", "\xC3\xBC\xC5\x91 x", "\u00fc\u0151 x", 5},
      {"a letter outside CP437", "\xE2\x82\xAC", "\u20ac", 2},
      {"a CP437 run that is not UTF-8 as a whole", "\xC4\xC4\xB3", "\u2500\u2500\u2502", 4},
      {"a cut sequence", "\xC3", "\u251c", 2},
      {"an overlong form", "\xC1\x81", "\u2534\u00fc", 3},
      {"a wide letter", "\xE6\x97\xA5", "\u65e5", 3},
      {"a wide name", "\xE6\x97\xA5\xE6\x9C\xAC.MAT", "\u65e5\u672c.MAT", 9},
      {"wide among narrow", "\xC3\x89\xE6\x97\xA5x", "\u00c9\u65e5x", 5},
      {"a combining mark", "e\xCC\x81", "e\u2560\u00fc", 4},
      {"a C1 control", "\xC2\x85", "\u252c\u00e0", 3},
  };
  locale_env utf8("C.UTF-8");
  for (const auto &c : cases) {
    con_reset(SCR_CAPTURE);
    gotoxy(1, 1);
    cprintf("%s", c.text.c_str());
    EXPECT_EQ(scr_captured(), c.want) << c.what;
    EXPECT_EQ(wherex(), c.col) << c.what;
  }
}

// A wide character takes two cells; one that would stand in the last column
// goes to the next line, and writing over half of one blanks the other half.
TEST_F(Transcript, WideCharactersKeepTwoCellsWhole) {
  locale_env utf8("C.UTF-8");
  con_reset(SCR_CAPTURE);
  gotoxy(79, 1);
  cprintf("x\xE6\x97\xA5");
  EXPECT_EQ(scr_getcell(80, 1).ch, ' ');  // left blank
  EXPECT_EQ(scr_getcell(79, 1).uc, 0u);
  EXPECT_EQ(scr_getcell(1, 2).uc, 0x65e5u);
  EXPECT_EQ(scr_getcell(2, 2).uc, SCR_WIDE_TAIL);
  EXPECT_EQ(wherex(), 3);
  EXPECT_EQ(scr_cells("\xE6\x97\xA5\xE6\x9C\xAC.MAT", 10), 8u);
  gotoxy(2, 2);
  cprintf("x");
  EXPECT_EQ(scr_getcell(1, 2).uc, 0u);
  EXPECT_EQ(scr_getcell(1, 2).ch, ' ');
  EXPECT_EQ(scr_getcell(2, 2).ch, 'x');
}

// Highlighting a name (its cells rewritten with another attribute through
// the BIOS) keeps its characters.
TEST_F(Transcript, Utf8NameKeepsItsCellsWhenReversed) {
  locale_env utf8("C.UTF-8");
  con_reset(SCR_TERM, -1);
  gotoxy(1, 1);
  cprintf("CAF\xC3\x89");
  reverse_cells(1, 4);
  scr_cell c = scr_getcell(4, 1);
  EXPECT_EQ(c.uc, 0xC9u);
  EXPECT_EQ(c.ch, 0x90);  // CP437's É, for reads of video memory
  EXPECT_EQ(c.attr, 0x70);
  con_reset(SCR_CAPTURE);
}

TEST(TranscriptFd, PlainModeWritesTheTextToItsDescriptor) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  con_reset(SCR_PLAIN, p[1]);
  printf("one\n");
  cprintf("%c", 0xC4);
  con_reset(SCR_CAPTURE);
  close(p[1]);
  char buf[64];
  ssize_t n = read(p[0], buf, sizeof buf);
  close(p[0]);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), "one\n\u2500");
}

// The writes a plain transcript makes, each as it was written.
std::vector<std::string> plain_writes;
ssize_t record_write(int fd, const void *buf, size_t n) {
  if (fd != 7) return sys_real.write(fd, buf, n);
  plain_writes.emplace_back(static_cast<const char *>(buf), n);
  return static_cast<ssize_t>(n);
}

TEST(TranscriptFd, PlainTextIsHeldUntilAKeyWaitThenWrittenInOne) {
  // Many lines cost one write, at the moment the program waits for a key;
  // a line written after it waits for the next such moment (here the reset).
  sys_guard g;
  sys.write = record_write;
  plain_writes.clear();
  con_reset(SCR_PLAIN, 7);
  key_script("x", 1);
  std::string want;
  for (int i = 0; i < 50; ++i) {
    printf("line %d\n", i);
    want += "line " + std::to_string(i) + "\n";
  }
  EXPECT_TRUE(plain_writes.empty());
  EXPECT_EQ(getch(), 'x');
  ASSERT_EQ(plain_writes.size(), 1u);
  EXPECT_EQ(plain_writes[0], want);
  cputs("after");
  EXPECT_EQ(plain_writes.size(), 1u);
  con_reset(SCR_CAPTURE);
  key_reset();
  ASSERT_EQ(plain_writes.size(), 2u);
  EXPECT_EQ(plain_writes[1], "after");
}

TEST(TranscriptFd, HeldTextIsWrittenAtExitAndOnAFatalSignal) {
  auto run = [](bool by_signal) {
    int p[2];
    if (pipe(p) != 0) return std::string("pipe failed");
    pid_t pid = fork();
    if (pid == 0) {
      close(p[0]);
      con_reset(SCR_PLAIN, p[1]);
      con_init();
      printf("held\n");
      if (by_signal) raise(SIGTERM);
      exit(0);
    }
    close(p[1]);
    std::string out;
    char buf[64];
    for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    bool ended_right = by_signal ? WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM
                                 : WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return ended_right ? out : "wrong end";
  };
  EXPECT_EQ(run(false), "held\n");
  EXPECT_EQ(run(true), "held\n");
}
}  // namespace
