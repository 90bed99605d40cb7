// The keyboard on a terminal and the output into a pipe that its reader
// closes, as in `xyforge SET.MAT | head -c 200`: the program ends of SIGPIPE
// as it would have, and the terminal is given back with echo and line mode.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "files.h"
#include "matfile.h"
#include "run.h"

namespace {

struct pipe_case {
  const char *name;
  const char *prog;
  std::vector<std::string> args;
  size_t read_first;  // bytes the reader takes before it goes, as head -c does
};

void PrintTo(const pipe_case &c, std::ostream *os) { *os << c.name; }

class ClosedPipe : public ::testing::TestWithParam<pipe_case> {};

TEST_P(ClosedPipe, EndsOfSigpipeWithTheTerminalRestored) {
  const pipe_case &c = GetParam();
  scratch_dir d;
  write_file(d.file("SET6.MAT"), mat_ring(6, 5));
  write_file(d.file("T.TOR"),
             "Tour\r\nstep city\r\n---- ----\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n5 5\r\n6 6\r\n");
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  ASSERT_TRUE(before.c_lflag & ECHO);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::string prog = bin_path(c.prog);
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);  // as a shell starts a pipeline's programs
    if (chdir(d.path().c_str()) != 0) _exit(126);
    dup2(slave, 0);
    dup2(out[1], 1);
    int err = open("/dev/null", O_WRONLY);
    dup2(err, 2);
    close(out[0]);
    close(master);
    std::vector<char *> argv{prog.data()};
    for (const std::string &a : c.args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  close(out[1]);
  std::string got;
  char buf[256];
  while (got.size() < c.read_first) {
    ssize_t k = read(out[0], buf, std::min(sizeof buf, c.read_first - got.size()));
    if (k <= 0) break;
    got.append(buf, static_cast<size_t>(k));
  }
  close(out[0]);  // the reader goes
  // Keys typed now and then, so that a program already waiting at a key goes
  // on and writes again.
  int st = 0;
  for (int i = 0; i < 1000 && waitpid(pid, &st, WNOHANG) == 0; ++i) {
    if (i % 10 == 9) (void)!write(master, " ", 1);
    usleep(10000);
  }
  if (waitpid(pid, &st, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    FAIL() << "still running after its reader went";
  }
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGPIPE) << st;
  termios after;
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_TRUE(after.c_lflag & ECHO) << "echo left off";
  EXPECT_TRUE(after.c_lflag & ICANON) << "line mode left off";
  EXPECT_TRUE(after.c_lflag & ISIG);
  close(slave);
  close(master);
}

// Each program is left waiting at a key (the new registry's --More--, the
// file choice) with its output so far still to go out, or, once the reader
// has taken the first bytes, goes on at a key typed and writes more.
const pipe_case PIPE_CASES[] = {
    {"xyforge", "xyforge", {"SET6.MAT"}, 0},
    {"xyforge_after_20_bytes", "xyforge", {"SET6.MAT"}, 20},
    {"enrolex", "enrolex", {"SET6.MAT", "T.TOR"}, 0},
    {"enrolex_after_20_bytes", "enrolex", {"SET6.MAT", "T.TOR"}, 20},
};

INSTANTIATE_TEST_SUITE_P(Programs, ClosedPipe, ::testing::ValuesIn(PIPE_CASES),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace

namespace {

// A stop of a program waiting at a key on the terminal: while stopped the
// terminal has echo and line mode back; once continued, keys are one at a
// time without echo again, and the program goes on.
TEST(Stop, GivesTheTerminalSettingsBackAndTakesThemAgain) {
  scratch_dir d;
  write_file(d.file("SET6.MAT"), mat_ring(6, 5));
  write_file(d.file("T.TOR"),
             "Tour\r\nstep city\r\n---- ----\r\n1 1\r\n2 2\r\n3 3\r\n4 4\r\n5 5\r\n6 6\r\n");
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::string prog = bin_path("enrolex");
  int out = open(d.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(out, 0);
  pid_t pid = fork();
  if (pid == 0) {
    // A process group of its own, as a shell with job control gives a job:
    // with its parent (this test) in the session, a stop is a real stop.
    setpgid(0, 0);
    signal(SIGTSTP, SIG_DFL);
    if (chdir(d.path().c_str()) != 0) _exit(126);
    dup2(slave, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(master);
    execl(prog.c_str(), prog.c_str(), "SET6.MAT", "T.TOR", static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  close(out);
  // Until it waits at the new registry's --More--, its keyboard taken over.
  termios t;
  for (int i = 0; i < 500; ++i) {
    if (read_file(d.file("out")).find("--More--") != std::string::npos) break;
    usleep(10000);
  }
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_FALSE(t.c_lflag & ECHO);
  kill(pid, SIGTSTP);
  int st = 0;
  pid_t got = 0;
  for (int i = 0; i < 1000 && (got = waitpid(pid, &st, WNOHANG | WUNTRACED)) == 0; ++i)
    usleep(10000);
  if (got != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    FAIL() << "not stopped";
  }
  EXPECT_TRUE(WIFSTOPPED(st));
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_TRUE(t.c_lflag & ECHO) << "echo left off while stopped";
  EXPECT_TRUE(t.c_lflag & ICANON) << "line mode left off while stopped";
  kill(pid, SIGCONT);
  bool raw = false;
  for (int i = 0; i < 500 && !raw; ++i) {
    usleep(10000);
    raw = tcgetattr(slave, &t) == 0 && !(t.c_lflag & (ECHO | ICANON));
  }
  EXPECT_TRUE(raw) << "keys not taken over again after the continue";
  kill(pid, SIGTERM);
  waitpid(pid, &st, 0);
  ASSERT_EQ(tcgetattr(slave, &t), 0);
  EXPECT_TRUE(t.c_lflag & ECHO);
  close(slave);
  close(master);
}

}  // namespace
