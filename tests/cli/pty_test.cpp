// XYFORGE's help on a terminal, through a pseudo-terminal: pages of the
// terminal's height, and for TERM=dumb (or a type terminfo does not know)
// a plain transcript with no cursor moves or attributes.
#include <gtest/gtest.h>

#include <chrono>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "files.h"
#include "matfile.h"
#include "run.h"

namespace {

struct pty_run {
  std::string before;  // output up to and including the first "--More--"
  std::string after;
  int status = -1;
};

// Reads the master side until want appears or the child's side closes; false
// on a timeout.
bool read_until(int fd, std::string *got, const std::string &want, int timeout_ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (want.empty() || got->find(want) == std::string::npos) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    end - std::chrono::steady_clock::now())
                                    .count());
    if (left <= 0) return false;
    pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    char buf[4096];
    ssize_t k = read(fd, buf, sizeof buf);
    if (k <= 0) return want.empty();
    got->append(buf, static_cast<size_t>(k));
  }
  return true;
}

// "xyforge /h" on a terminal of the given height; Ctrl-C at the first pause.
pty_run help_on_pty(const std::string &term, int rows) {
  scratch_dir d;
  winsize ws = {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = 80;
  int master = -1;
  std::string prog = bin_path("xyforge");
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(d.path().c_str()) != 0) _exit(126);
    setenv("TERM", term.c_str(), 1);
    execl(prog.c_str(), prog.c_str(), "/h", static_cast<char *>(nullptr));
    _exit(127);
  }
  pty_run r;
  if (pid < 0) return r;
  bool paused = read_until(master, &r.before, "--More--", 10000);
  if (paused) {
    // The key must come once the pause waits for it: typed earlier it is
    // discarded as typed ahead.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    (void)!write(master, "\x03", 1);
    read_until(master, &r.after, "", 5000);
  } else {
    kill(pid, SIGKILL);
  }
  close(master);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

// A batch run of xyforge on a terminal, its input the terminal; the output
// up to its end.
pty_run batch_on_pty(const std::string &dir) {
  winsize ws = {};
  ws.ws_row = 40;
  ws.ws_col = 100;
  int master = -1;
  std::string prog = bin_path("xyforge");
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    execl(prog.c_str(), prog.c_str(), "/b", "/tour", "RING.MAT", static_cast<char *>(nullptr));
    _exit(127);
  }
  pty_run r;
  if (pid < 0) return r;
  if (!read_until(master, &r.before, "", 20000)) kill(pid, SIGKILL);
  close(master);
  int st = 0;
  waitpid(pid, &st, 0);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}

// A batch run draws its map headless: the terminal is not taken over for a
// picture nobody looks at, whichever backends the program has.
TEST(Terminal, BatchRunLeavesTheTerminalAsText) {
  scratch_dir d;
  write_file(d.file("RING.MAT"), mat_ring(20, 6));
  pty_run r = batch_on_pty(d.path());
  EXPECT_EQ(r.status, 0) << r.before;
  EXPECT_NE(r.before.find("RING.VXY written: 20 cities"), std::string::npos) << r.before;
  EXPECT_EQ(r.before.find("\x1b[?1049h"), std::string::npos) << r.before;  // no alternate screen
  EXPECT_TRUE(file_exists(d.file("RING.VXY")));
}

std::vector<std::string> doc_lines() {
  std::istringstream in(read_file(std::string(SUITE_SOURCE_DIR) + "/docs/XYFORGE.DOC"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();  // a DOS line end
    lines.push_back(l);
  }
  return lines;
}

TEST(Terminal, HelpPagesByTheHeightPlainOnADumbTerminal) {
  struct {
    const char *term;
    int rows;
    bool escapes;
  } cases[] = {{"dumb", 12, false}, {"no-such-terminal-type", 16, false}, {"xterm", 12, true}};
  std::vector<std::string> doc = doc_lines();
  ASSERT_GT(doc.size(), 20u);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.term);
    pty_run r = help_on_pty(c.term, c.rows);
    ASSERT_NE(r.before.find("--More--"), std::string::npos) << r.before;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.before.find('\x1b') != std::string::npos, c.escapes) << r.before;
    // A page is three lines less than the terminal's height.
    size_t page = static_cast<size_t>(c.rows - 3);
    for (size_t i = 0; i < page; ++i)
      if (!doc[i].empty()) {
        EXPECT_NE(r.before.find(doc[i]), std::string::npos) << doc[i];
      }
    EXPECT_EQ(r.before.find(doc[page]), std::string::npos) << doc[page];
    if (!c.escapes) {
      // A plain transcript: the page's lines, one blank line, the pause.
      std::string want;
      for (size_t i = 0; i < page; ++i) want += doc[i] + "\r\n";
      EXPECT_EQ(r.before, want + "\r\n--More--");
    }
  }
}

}  // namespace
