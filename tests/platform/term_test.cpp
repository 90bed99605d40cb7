// The terminal: the bytes the renderer sends for a few console operations,
// the terminal's key mode and its restoring on every way out, and keys read
// from a terminal.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "conio.h"
#include "fakes.h"
#include "keys.h"
#include "screen.h"
#include "term.h"

namespace {
char *no_color_set(const char *name) {
  static char one[] = "1";
  return strcmp(name, "NO_COLOR") == 0 ? one : nullptr;
}
char *nothing_set(const char *) { return nullptr; }

// A frame clock for the terminal: stepping, each reading 20 ms on, so that
// every operation is shown in a frame of its own; or standing still.
long long clock_ms = 1000000;
bool clock_steps = true;
int fake_clock(clockid_t, timespec *ts) {
  if (clock_steps) clock_ms += 20;
  ts->tv_sec = static_cast<time_t>(clock_ms / 1000);
  ts->tv_nsec = static_cast<long>(clock_ms % 1000) * 1000000L;
  return 0;
}

// Runs console operations on a terminal renderer and returns the bytes it
// sent.
std::string rendered(void (*ops)(), bool steps = true) {
  int p[2];
  if (pipe(p) != 0) return "pipe failed";
  clock_steps = steps;
  sys.clock_gettime = fake_clock;
  con_reset(SCR_TERM, p[1]);
  ops();
  con_reset(SCR_CAPTURE);
  close(p[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = read(p[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(p[0]);
  return out;
}

// A fixed sequence of console operations.
std::string render_sequence() {
  return rendered([] {
    cputs("Hi");
    scr_putcell(1, 25, 'H', 0x70);  // a highlight rewrites a cell in place
    gotoxy(5, 20);
    clreol();
    putch(0xC4);
    gotoxy(1, 25);
    cprintf("\n");  // scrolls the screen
    textattr(0x1E);
    cputs("Y");
    textattr(0x07);
  });
}

TEST(TermRender, NoColorShowsOnlyReverseVideo) {
  sys_guard g;
  sys.getenv = no_color_set;
  EXPECT_EQ(render_sequence(),
            "Hi"
            "\r\x1b[7mH\x1b[1C\x1b[0m"
            "\x1b[5A\x1b[2C"
            "\x1b[K"
            "\u2500"
            "\x1b[5B\r"
            "\n\r"
            "\x1b[7mY\x1b[0m");
}

TEST(TermRender, AttributesMapToAnsiColours) {
  sys_guard g;
  sys.getenv = nothing_set;
  EXPECT_EQ(render_sequence(),
            "Hi"
            "\r\x1b[7mH\x1b[1C\x1b[0m"
            "\x1b[5A\x1b[2C"
            "\x1b[K"
            "\u2500"
            "\x1b[5B\r"
            "\n\r"
            "\x1b[93;44mY\x1b[0m");
}

// A two-cell character is sent once, and the terminal's cursor is known to
// stand past both its cells; its tail cell redrawn redraws the character.
TEST(TermRender, WideCharacterIsSentOnceForItsTwoCells) {
  sys_guard g;
  sys.getenv = nothing_set;
  EXPECT_EQ(rendered([] {
              cputs("\xE6\x97\xA5x");
              // Highlighted as a report does it, cell by cell.
              scr_putcell(1, 25, '?', 0x70);
              scr_putcell(2, 25, ' ', 0x70);
            }),
            "\u65e5x"
            "\r\x1b[7m\u65e5\x1b[1C\x1b[0m"    // past both cells: one step to the cursor
            "\r\x1b[7m\u65e5\x1b[1C\x1b[0m");  // the tail's frame: the character again
}

TEST(TermRender, OperationsWithinAFrameAreSentTogetherEndingTheSame) {
  // The first operation is shown at once; the rest fall within the same
  // frame, so the cursor is mirrored and the colours reset once, at the
  // frame's end: fewer bytes, the same picture and the same final state.
  sys_guard g;
  sys.getenv = nothing_set;
  EXPECT_EQ(rendered(
                [] {
                  textattr(0x1E);
                  cputs("a");
                  textattr(0x70);
                  cputs("b");
                  gotoxy(1, 20);
                  textattr(0x07);
                },
                false),
            "\x1b[93;44ma\x1b[0m"
            "\x1b[7mb\x1b[5A\r\x1b[0m");
}

TEST(TermRender, HighlightIsReverseVideoWithOrWithoutBlink) {
  sys_guard g;
  sys.getenv = nothing_set;
  EXPECT_EQ(rendered([] {
              textattr(0x1E);
              cputs("a");
              textattr(0x70);  // plain text reversed, as highlighting leaves it
              cputs("b");
              textattr(0xF0);  // the same with the blink bit
              cputs("c");
              textattr(0x07);
            }),
            "\x1b[93;44ma\x1b[0m\x1b[7mb\x1b[0m\x1b[7mc\x1b[0m");
}

class TermInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_terminal_input();
    term_start();
    key_reset();
  }
  void TearDown() override {
    term_stop();
    key_reset();
    sys = sys_real;
  }
};

constexpr unsigned cooked = ICANON | ECHO | ISIG;

TEST_F(TermInput, KeyModeDuringWaitsAndRestoreOnStop) {
  ASSERT_TRUE(term_input());
  ASSERT_FALSE(fake_lflags.empty());
  EXPECT_EQ(fake_lflags.back() & cooked, static_cast<unsigned>(ISIG));
  fake_input = "a";
  EXPECT_EQ(getch(), 'a');
  ASSERT_EQ(fake_read_isig.size(), 1u);
  EXPECT_FALSE(fake_read_isig[0]);  // Ctrl-C at a key wait is the key 3
  EXPECT_EQ(fake_lflags.back() & cooked, static_cast<unsigned>(ISIG));
  term_stop();
  EXPECT_EQ(fake_lflags.back() & cooked, cooked);
  size_t calls = fake_lflags.size();
  term_stop();
  EXPECT_EQ(fake_lflags.size(), calls);
  EXPECT_FALSE(term_input());
}

TEST_F(TermInput, TerminalSequencesAndLoneEscape) {
  struct {
    std::string typed;
    std::vector<int> want;
  } cases[] = {
      {"\x1b", {27}},        {"\x1b[D", {0, 75}},  {"\x1bOP", {0, 59}},
      {"\x1b[11~", {0, 59}}, {"\r\nq", {13, 'q'}}, {"\x7f", {8}},
  };
  for (auto &c : cases) {
    fake_input = c.typed;
    fake_poll_timeouts.clear();
    std::vector<int> got;
    for (size_t i = 0; i < c.want.size(); ++i) got.push_back(getch());
    EXPECT_EQ(got, c.want);
    EXPECT_TRUE(fake_input.empty());
  }
  fake_input = "\x1b";
  fake_poll_timeouts.clear();
  getch();
  ASSERT_EQ(fake_poll_timeouts.size(), 1u);
  EXPECT_GT(fake_poll_timeouts[0], 0);  // a lone ESC waits briefly
  EXPECT_LE(fake_poll_timeouts[0], 100);
}

TEST_F(TermInput, KbhitFindsTypedKeysAndDiscardDropsThem) {
  EXPECT_EQ(kbhit(), 0);
  fake_input = "xyz";
  EXPECT_EQ(kbhit(), 1);
  key_discard();
  EXPECT_TRUE(fake_input.empty());
  EXPECT_EQ(kbhit(), 0);
}

int report_restore(int, int, const termios *t) {
  if (t->c_lflag & ICANON) {
    const char msg[] = "restored\n";
    ssize_t k = write(2, msg, sizeof msg - 1);
    (void)k;
  }
  return 0;
}

extern "C" void own_handler(int) {
  const char msg[] = "mine\n";
  ssize_t k = write(2, msg, sizeof msg - 1);
  (void)k;
  _exit(7);
}

using TermExit = TermInput;

TEST_F(TermExit, EveryWayOutRestoresTheTerminal) {
  sys.tcsetattr = report_restore;
  EXPECT_EXIT(exit(0), ::testing::ExitedWithCode(0), "restored");
  EXPECT_EXIT(raise(SIGTERM), ::testing::KilledBySignal(SIGTERM), "restored");
  EXPECT_EXIT(raise(SIGHUP), ::testing::KilledBySignal(SIGHUP), "restored");
  EXPECT_EXIT(raise(SIGINT), ::testing::KilledBySignal(SIGINT), "restored");
}

TEST(TermStart, CtrlCHandlerInstalledBeforeTheTerminalStartsIsKept) {
  // The child must be a fresh process, in which the console has caught no
  // signal yet: with a forked one an earlier test may already have.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signal(SIGINT, own_handler);
        fake_terminal_input();
        term_start();
        ASSERT_TRUE(term_input());
        raise(SIGINT);
      },
      ::testing::ExitedWithCode(7), "mine");
}
}  // namespace
