// The keyboard contract for scripted input, line reads, the window's side
// doors, and delay.
#include <cstdio>
#include <poll.h>
#include <gtest/gtest.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "conio.h"
#include "fakes.h"
#include "keys.h"
#include "screen.h"
#include "term.h"

namespace {
// Feeds the keyboard layer from scripts, pipes and pushed window keys, and checks what getch,
// kbhit and line reads make of them. keys_of loads a script and takes count keys; asking for more
// than it holds shows the Ctrl-C (3) that getch returns after the end. Keyboard state is shared,
// so the Keys tests call key_reset, those that replace sys entries hold a sys_guard, and the pipe
// tests put descriptor 0 back.
std::vector<int> keys_of(const std::string &script, size_t count) {
  key_script(script.data(), script.size());
  std::vector<int> got;
  for (size_t i = 0; i < count; ++i) got.push_back(getch());
  return got;
}

// CR, LF and CR LF are each one Enter (13), but LF CR is two. Extended keys give 0 and then a scan
// code, so ESC [ A becomes 0, 72. An unknown sequence such as ESC [ Z comes back byte by byte,
// with nothing lost.
TEST(Keys, ScriptBytesDecodeByTheContract) {
  struct {
    std::string script;
    std::vector<int> want;
  } cases[] = {
      {"a1 ", {'a', '1', ' ', 3}},
      {"\r\nx", {13, 'x', 3}},
      {"\n\n", {13, 13, 3}},
      {"\r\r\n", {13, 13, 3}},
      {"\n\r", {13, 13, 3}},
      {"\x7f\b", {8, 8}},
      {std::string("\0;", 2), {0, 59, 3}},
      {std::string("\0K\0M\0H\0P", 8), {0, 75, 0, 77, 0, 72, 0, 80}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
      {"\x1bOP\x1b[11~", {0, 59, 0, 59}},
      // The Linux console's function keys; past E the bytes are keys again.
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
      {"\x1b[[F", {27, '[', '[', 'F', 3}},
      {"\x1b[[", {27, '[', '[', 3}},
      {"\x1b", {27, 3, 3}},
      {"\x1bx", {27, 'x', 3}},
      {"\x1b\x1b[A", {27, 0, 72}},
      {"\x1b[Z", {27, '[', 'Z', 3}},
      {"\x1b[12~", {27, '[', '1', '2', '~'}},
      {std::string("\0", 1), {3, 3}},
      {"\x03q", {3, 'q'}},
      {"", {3, 3, 3}},
  };
  for (auto &c : cases)
    EXPECT_EQ(keys_of(c.script, c.want.size()), c.want)
        << "script of " << c.script.size() << " bytes";
  key_reset();
}

// Script keys still to come do not count as typed, so kbhit gives 0 for them; after the last one
// it gives 1 for the Ctrl-C that getch will return.
TEST(Keys, KbhitFindsAKeyOnlyOnceTheScriptHasEnded) {
  key_script("ab\r\n", 4);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 13);
  EXPECT_EQ(kbhit(), 1);  // the line feed was part of the Enter
  EXPECT_EQ(getch(), 3);
  EXPECT_EQ(kbhit(), 1);
  key_reset();
}

TEST(Keys, DiscardKeepsTheScriptButDropsKeyboardBuffer) {
  key_script("\0;xy", 4);
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(kbhit(), 1);  // the scan code waits in the buffer
  key_push('w');
  // Drops both the waiting 59 and the pushed 'w', so the next key is the script's 'x'.
  key_discard();
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(getch(), 'y');
  key_reset();
}

TEST(Keys, WindowKeysComeFirst) {
  key_script("a", 1);
  key_push(0);
  key_push(59);
  key_push('q');
  EXPECT_EQ(kbhit(), 1);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(getch());
  EXPECT_EQ(got, (std::vector<int>{0, 59, 'q', 'a', 3}));
  key_reset();
}

// A window pump that delivers a key on its third turn of a wait.
std::vector<int> pump_calls;
std::vector<int> pump_saw_wait;
// kbhit makes the first call, with 0, and getch the next two, so the key arrives on the second
// turn of getch's wait.
void pump_key_later(int max_ms) {
  pump_calls.push_back(max_ms);
  pump_saw_wait.push_back(key_waiting());
  if (max_ms > 0 && pump_calls.size() == 3) key_push('k');
}
int poll_nothing(struct pollfd *, unsigned long, int) { return 0; }

TEST(Keys, PumpRunsWhileWaitingAndAtKeyTests) {
  sys_guard g;
  sys.poll = poll_nothing;  // standard input has nothing to say
  key_reset();
  pump_calls.clear();
  pump_saw_wait.clear();
  key_set_pump(pump_key_later);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 'k');
  // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
  // the pump installed.
  key_set_pump(nullptr);
  ASSERT_EQ(pump_calls.size(), 3u);
  EXPECT_EQ(pump_calls[0], 0);  // kbhit only polls
  EXPECT_EQ(pump_saw_wait[0], 0);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GT(pump_calls[i], 0);
    EXPECT_LE(pump_calls[i], 100);
    EXPECT_EQ(pump_saw_wait[i], 1);
  }
  EXPECT_EQ(key_waiting(), 0);
}

struct gets_case {
  std::string script;
  int size;
  int want_n;
  std::string want_buf;
  std::string want_echo;
};

TEST(Keys, LineReadEchoesAndHonoursBackspace) {
  gets_case cases[] = {
      {"ab\bc\r\n", 20, 2, "ac", "ab\b \bc\n"},
      {"\b\bx\n", 20, 1, "x", "x\n"},
      {"abcd\n", 3, 2, "ab", "ab\n"},
      {std::string("a\0Kb\x1b\t\n", 7), 20, 2, "ab", "ab\n"},
      {"\n", 20, 0, "", "\n"},
      {"abc", 20, -1, "", "abc"},
      {"ab\x03", 20, -1, "", "ab"},
  };
  for (auto &c : cases) {
    con_reset(SCR_CAPTURE);
    key_script(c.script.data(), c.script.size());
    char buf[20] = "junk";
    int n = key_gets(buf, c.size);
    EXPECT_EQ(n, c.want_n) << c.script;
    if (n >= 0) {
      EXPECT_EQ(std::string(buf), c.want_buf) << c.script;
    }
    EXPECT_EQ(scr_captured(), c.want_echo) << c.script;
  }
  key_reset();
}

TEST(Keys, StandardInputThatIsNoTerminalEndsInCtrlC) {
  int saved = dup(0), p[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(write(p[1], "a\r\n", 3), 3);
  // With no write end left open, the pipe reports end of input after its three bytes.
  close(p[1]);
  dup2(p[0], 0);
  close(p[0]);
  term_stop();  // should the tests run at a terminal
  key_reset();
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(kbhit(), 0);  // the Enter is still to come
  EXPECT_EQ(getch(), 13);
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 3);
  EXPECT_EQ(getch(), 3);
  dup2(saved, 0);
  close(saved);
  key_reset();
}

TEST(Keys, LastKeyTestFindsTheKeysLeftOnceTheInputHasEnded) {
  int saved = dup(0), p[2];
  ASSERT_EQ(pipe(p), 0);
  ASSERT_EQ(write(p[1], "y\r\nq", 4), 4);
  dup2(p[0], 0);
  close(p[0]);
  term_stop();  // should the tests run at a terminal
  key_reset();
  EXPECT_EQ(getch(), 'y');
  EXPECT_EQ(kbhit_last(), 0);  // the input goes on: no key yet
  // Until this close more bytes could follow, so kbhit_last had to answer 0; now the end is
  // certain and the keys left count.
  close(p[1]);
  EXPECT_EQ(kbhit(), 0);  // for kbhit a script is never typed ahead
  EXPECT_EQ(kbhit_last(), 1);
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(getch(), 13);  // the keys left come in order
  EXPECT_EQ(getch(), 'q');
  EXPECT_EQ(kbhit(), 1);
  EXPECT_EQ(getch(), 3);
  dup2(saved, 0);
  close(saved);
  key_script("ab", 2);
  // A script in memory has a known end from the start, so kbhit_last finds its keys at once while
  // kbhit does not.
  EXPECT_EQ(kbhit(), 0);
  EXPECT_EQ(kbhit_last(), 1);
  EXPECT_EQ(getch(), 'a');
  key_reset();
}

std::vector<long> slept_ms;
// Returns at once and notes the time in whole milliseconds: 800 ms arrives as 800000000 ns and is
// stored as 800.
int record_sleep(const timespec *req, timespec *) {
  slept_ms.push_back(req->tv_sec * 1000 + req->tv_nsec / 1000000);
  return 0;
}
int no_tty(int) { return 0; }
int tty_out(int fd) { return fd == 1; }

// A terminal on standard output alone is enough for delay to sleep; with none it returns without
// calling nanosleep.
TEST(Delay, WaitsOnlyWhenATerminalIsThere) {
  sys_guard g;
  sys.nanosleep = record_sleep;
  slept_ms.clear();
  sys.isatty = no_tty;
  delay(800);
  EXPECT_TRUE(slept_ms.empty());
  sys.isatty = tty_out;
  delay(800);
  ASSERT_EQ(slept_ms.size(), 1u);
  EXPECT_EQ(slept_ms[0], 800);
}
}  // namespace
