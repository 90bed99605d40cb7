// The terminal backend on a pretend terminal behind the sys seam: chosen by
// default and by TSP_SCREEN, the picture above the message row, only changes
// sent again, frames at most every 50 ms while drawing, the refit after a
// resize, and the terminal given back on closing and at every end.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conio.h"
#include "dos.h"
#include "gfx.h"
#include "gfx_sys.h"
#include "screen.h"
#include "sys.h"

namespace {
const char kLeave[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

std::string sent;  // what the terminal received
int term_fd = 1;   // the descriptor that is the terminal
unsigned short cols = 40, rows = 12;
long long clock_ms = 0;
const char *screen_setting = nullptr;
bool pipe_out = false;  // write for real (a forked child's pipe)

int fake_isatty(int fd) { return fd == term_fd; }
ssize_t fake_write(int fd, const void *b, size_t n) {
  if (fd != term_fd || pipe_out) return sys_real.write(fd, b, n);
  sent.append(static_cast<const char *>(b), n);
  return static_cast<ssize_t>(n);
}
int fake_winsize(int fd, winsize *ws) {
  if (fd != term_fd) return -1;
  *ws = {rows, cols, 0, 0};
  return 0;
}
int fake_clock(clockid_t, timespec *ts) {
  ts->tv_sec = clock_ms / 1000;
  ts->tv_nsec = (clock_ms % 1000) * 1000000;
  return 0;
}
char *fake_getenv(const char *name) {
  static char one[] = "1";
  if (strcmp(name, "NO_COLOR") == 0) return one;
  if (strcmp(name, "TSP_SCREEN") == 0) return const_cast<char *>(screen_setting);
  return nullptr;
}
char term_var[] = "TERM=xterm-256color";
char *fake_environ[] = {term_var, nullptr};

class TerminalBackend : public ::testing::Test {
 protected:
  char **saved_environ = environ;
  void SetUp() override {
    sent.clear();
    cols = 40, rows = 12, clock_ms = 0;
    screen_setting = nullptr;
    pipe_out = false;
    term_fd = 1;
    sys.isatty = fake_isatty;
    sys.write = fake_write;
    sys.winsize = fake_winsize;
    sys.clock_gettime = fake_clock;
    sys.getenv = fake_getenv;
    environ = fake_environ;  // chafa's detection reads the environment itself
    con_reset(SCR_TERM, term_fd);
    registerbgidriver(&EGAVGA_driver);
    pc_set_adapter(PC_VGA);
  }
  void TearDown() override {
    closegraph();
    con_reset(SCR_CAPTURE);
    environ = saved_environ;
    sys = sys_real;
  }
  static void start() {
    int d = DETECT, m = 0;
    initgraph(&d, &m, "");
    ASSERT_EQ(graphresult(), grOk);
  }
  static void message(const char *text) {
    outtextxy(0, getmaxy() - 10, text);
    gfx_echo_line(text);
  }
  // The rows of the terminal that a CUP sequence in s addresses, in order.
  static std::vector<int> rows_addressed(const std::string &s) {
    std::vector<int> r;
    for (size_t at = s.find("\x1b["); at != std::string::npos; at = s.find("\x1b[", at + 2)) {
      int row, col;
      char h;
      if (sscanf(s.c_str() + at, "\x1b[%d;%d%c", &row, &col, &h) == 3 && h == 'H') r.push_back(row);
    }
    return r;
  }
};
}  // namespace

TEST_F(TerminalBackend, ShowsThePictureAboveTheMessageRow) {
  cputs("text before\r\n");
  start();
  ASSERT_STREQ(gfx_active->name, "terminal");
  // The console's text goes out first, then the alternate screen.
  size_t text = sent.find("text before"), alt = sent.find("\x1b[?1049h\x1b[?25l\x1b[?7l");
  ASSERT_NE(alt, std::string::npos);
  EXPECT_LT(text, alt);
  for (int x = 100; x < 540; x += 40) fillellipse(x, 200, 3, 3);  // a row of cities
  message("City 4, 4 of 10, 99.000% Success");
  sent.clear();
  gfx_present();
  // 12 rows: the picture in the 11 above the last, the message on row 12.
  EXPECT_NE(sent.find("\x1b[12;1H\x1b[0mCity 4, 4 of 10, 99.000% Success\x1b[K"), std::string::npos)
      << sent;
  std::vector<int> r = rows_addressed(sent);
  ASSERT_FALSE(r.empty());
  for (int row : r) EXPECT_LE(row, 12);
  EXPECT_EQ(r.back(), 12);
  // The cities as symbol cells, in no colour under NO_COLOR.
  int symbols = 0;
  for (size_t i = 0; i + 2 < sent.size(); ++i)
    symbols += sent[i] == '\xe2' &&
               (sent[i + 1] == '\xa0' || sent[i + 1] == '\xa1' || sent[i + 1] == '\xa2' ||
                sent[i + 1] == '\xa3' || sent[i + 1] == '\x96');
  EXPECT_GE(symbols, 11) << sent;
  EXPECT_EQ(sent.find("\x1b[38"), std::string::npos);
  EXPECT_EQ(sent.find("text before"), std::string::npos) << "the console is held";
}

// A message wider than the terminal wraps onto a second row, which the
// picture gives up; a shorter one after it keeps the two rows.
TEST_F(TerminalBackend, AMessageWiderThanTheTerminalWrapsOntoARowOfItsOwn) {
  start();
  message("12 Cities 99.933% Success.  Use arrows to rotate, F1 to accept");
  sent.clear();
  gfx_present();
  EXPECT_EQ(sent.rfind("\x1b[0m\x1b[2J", 0), 0u) << "the picture fitted again";
  EXPECT_NE(sent.find("\x1b[11;1H\x1b[0m12 Cities 99.933% Success.  Use arrows\x1b[K"
                      "\x1b[12;1H\x1b[0mto rotate, F1 to accept\x1b[K"),
            std::string::npos)
      << sent;
  std::vector<int> r = rows_addressed(sent);
  ASSERT_GE(r.size(), 3u);
  for (size_t i = 0; i + 2 < r.size(); ++i) EXPECT_LE(r[i], 10) << "the picture above both rows";
  sent.clear();
  setviewport(0, getmaxy() - 10, getmaxx(), getmaxy(), 1);
  clearviewport();
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  message("Press a key");
  gfx_present();
  EXPECT_EQ(sent, "\x1b[11;1H\x1b[0mPress a key\x1b[K\x1b[12;1H\x1b[0m\x1b[K");
}

TEST_F(TerminalBackend, SendsOnlyWhatChanged) {
  start();
  gfx_present();
  sent.clear();
  gfx_present();
  EXPECT_EQ(sent, "") << "nothing changed, nothing sent";
  putpixel(320, 40, WHITE);
  gfx_present();
  EXPECT_EQ(rows_addressed(sent).size(), 1u) << sent;
  sent.clear();
  message("Press a key");
  gfx_present();
  EXPECT_EQ(rows_addressed(sent), std::vector<int>{12}) << sent;
  // The message line erased: the last row is cleared.
  sent.clear();
  setviewport(0, getmaxy() - 10, getmaxx(), getmaxy(), 1);
  clearviewport();
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  gfx_present();
  EXPECT_EQ(sent, "\x1b[12;1H\x1b[0m\x1b[K");
}

TEST_F(TerminalBackend, FramesWhileDrawingComeAtMostEvery50Ms) {
  start();
  gfx_present();
  sent.clear();
  clock_ms = 49;
  line(0, 0, 639, 400);
  EXPECT_EQ(sent, "");
  clock_ms = 50;
  line(0, 400, 639, 0);
  EXPECT_NE(sent, "");
  sent.clear();
  clock_ms = 60;
  line(0, 200, 639, 200);
  EXPECT_EQ(sent, "") << "too soon after the last frame";
  gfx_present();  // a key wait shows it at once
  EXPECT_NE(sent, "");
}

TEST_F(TerminalBackend, FitsThePictureAgainAfterAResize) {
  start();
  message("Use arrows to rotate, F1 to accept");
  gfx_present();
  sent.clear();
  cols = 100, rows = 40;
  raise(SIGWINCH);
  gfx_present();
  EXPECT_EQ(sent.rfind("\x1b[0m\x1b[2J", 0), 0u) << "cleared and sent whole";
  std::vector<int> r = rows_addressed(sent);
  EXPECT_EQ(r.size(), 37u) << "36 picture rows (100 columns wide) and the message";
  EXPECT_NE(sent.find("\x1b[40;1H\x1b[0mUse arrows"), std::string::npos);
}

// The main screen comes back as it was; what the console wrote meanwhile is
// sent then: its scrolls as line feeds, then the cells it changed.
TEST_F(TerminalBackend, ClosingGivesTheTerminalBackAndSendsWhatTheConsoleHeld) {
  cputs("before graphics\r\n");
  start();
  cputs("written meanwhile\r\n");
  EXPECT_EQ(sent.find("meanwhile"), std::string::npos);
  sent.clear();
  closegraph();
  EXPECT_EQ(sent.rfind(kLeave, 0), 0u) << sent;
  std::string rest = sent.substr(sizeof kLeave - 1);
  EXPECT_EQ(rest.find("before graphics"), std::string::npos) << "unchanged, not sent again";
  // Unchanged cells, the blank between the words among them, are skipped.
  size_t lf = rest.find('\n'), text = rest.find("written\x1b[1Cmeanwhile");
  EXPECT_NE(lf, std::string::npos) << rest;
  EXPECT_NE(text, std::string::npos) << rest;
  EXPECT_LT(lf, text);
  EXPECT_EQ(rest.find('\n', lf + 1), std::string::npos) << "one scroll: " << rest;
  sent.clear();
  cputs("!");
  scr_flush();
  EXPECT_EQ(sent, "!") << "the console draws again, its cursor where it was";
}

TEST_F(TerminalBackend, TheSettingChoosesTheBackend) {
  struct row {
    const char *setting;
    bool console_on_terminal;
    const char *backend;
  } rows_[] = {
      {nullptr, true, "terminal"}, {"terminal", true, "terminal"}, {"TERMINAL", true, "terminal"},
      {"none", true, "headless"},  {"window", true, "headless"},  // no window in this program
      {"other", true, "terminal"}, {nullptr, false, "headless"},   {"terminal", false, "headless"},
  };
  for (const row &r : rows_) {
    screen_setting = r.setting;
    con_reset(r.console_on_terminal ? SCR_TERM : SCR_CAPTURE, term_fd);
    start();
    EXPECT_STREQ(gfx_active->name, r.backend) << (r.setting ? r.setting : "(unset)");
    closegraph();
  }
}

// A child that ends with graphics on, by exit or by SIGTERM, leaves the
// terminal on its main screen.
TEST_F(TerminalBackend, EveryEndGivesTheTerminalBack) {
  for (int by_signal = 0; by_signal < 2; ++by_signal) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(p[0]);
      term_fd = p[1];
      pipe_out = true;
      con_reset(SCR_TERM, term_fd);
      start();
      line(0, 0, 639, 469);
      gfx_present();
      cputs("farewell\r\n");
      if (by_signal) raise(SIGTERM);
      exit(2);
    }
    close(p[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(p[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (by_signal) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    }
    size_t enter = out.find("\x1b[?1049h"), leave = out.rfind(kLeave);
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(leave, std::string::npos) << "by signal " << by_signal;
    EXPECT_LT(enter, leave);
    EXPECT_NE(out.find("farewell", leave), std::string::npos) << "the console's text";
  }
}
