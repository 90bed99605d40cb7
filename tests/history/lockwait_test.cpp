// lockwait_test.cpp: runs that find the history locked by another program
// (held here as `flock -x . sleep 40` would hold it).  The wait is named on
// standard error after about a second, TSP_LOCK_WAIT ends it with status 2,
// a batch XYFORGE run waits a minute at most, Ctrl-C ends the wait, and a
// run without a limit goes on once the lock is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "files.h"
#include "matfile.h"
#include "procs.h"

namespace {

const char WAITING[] = "Waiting for another program using TOURSET.BIN in ";

// A folder holding SET6.MAT, registered with no tours, and the tour T.TOR.
struct locked_dir {
  scratch_dir dir;
  int fd = -1;
  std::vector<int16_t> tour = distinct_cycles(6, 1)[0];
  locked_dir() {
    write_file(dir.file("SET6.MAT"), mat_ring(6, 5));
    hist_registry reg;
    reg.blocks.push_back({6, "SET6.MAT", 0, 0, {}});
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), "");
    write_file(dir.file("T.TOR"), tor_of(tour));
  }
  ~locked_dir() { release(); }
  // The lock as another program takes it: on the folder, exclusive (a
  // check-in) or shared (a reader).
  void hold(int how = LOCK_EX) {
    fd = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, how), 0);
  }
  // T.TOR recorded already, as rank 1.
  void record() {
    hist_registry reg;
    reg.ntourmap = 1;
    reg.blocks.push_back({6, "SET6.MAT", 0, 0, {{tour_length(6, tour), 1, 0}}});
    write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
    write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes({tour}));
  }
  void release() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::string waiting() const {
    return WAITING + std::filesystem::canonical(dir.path()).string() + " ...\n";
  }
};

struct wait_case {
  const char *name;
  std::string prog;
  std::vector<std::string> args;
};

void PrintTo(const wait_case &c, std::ostream *os) { *os << c.name; }

class HeldLock : public ::testing::TestWithParam<wait_case> {};

TEST_P(HeldLock, IsNamedAndTspLockWaitEndsTheWait) {
  const wait_case &c = GetParam();
  locked_dir d;
  d.hold();
  run_opts o;
  o.args = c.args;
  o.input = "\n";
  o.env = {{"TSP_LOCK_WAIT", "2"}};
  run_result r = run_prog(c.prog, d.dir.path(), o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_EQ(count_of(r.err, d.waiting()), 1) << r.err;
  EXPECT_EQ(
      count_of(r.out + r.err, "Gave up after 2 s waiting for another program using TOURSET.BIN"), 1)
      << r.out << r.err;
  EXPECT_EQ(read_file(d.dir.file("TOURMAP.BIN")), "");
}

const wait_case WAIT_CASES[] = {
    {"enrolex", bin_path("enrolex"), {"SET6.MAT", "T.TOR"}},
    {"xyforge_batch", bin_path("xyforge"), {"/b", "SET6.MAT"}},
    {"talyx", bin_path("talyx"), {"/1", "SET6.MAT"}},
    {"tspbridge_tours", bin_path("tspbridge"), {"tours", "SET6.MAT"}},
};

INSTANTIATE_TEST_SUITE_P(Programs, HeldLock, ::testing::ValuesIn(WAIT_CASES),
                         [](const auto &p) { return std::string(p.param.name); });

// Each row: the program (its clock 120 times fast), its arguments, the
// variable's value ("" unset), and the whole seconds after which it gives up.
struct limit_case {
  const char *name;
  const char *prog;
  std::vector<std::string> args;
  std::string limit;
  const char *says;  // the end of the run on the console or standard error
};

const limit_case LIMIT_CASES[] = {
    {"batch_waits_a_minute",
     XYFORGE_FAST,
     {"/b", "SET6.MAT"},
     "",
     "Gave up after 60 s waiting for another program using TOURSET.BIN"},
    {"enrolex_batch_waits_a_minute",
     ENROLEX_FAST,
     {"/b", "SET6.MAT", "T.TOR"},
     "",
     "Gave up after 60 s waiting for another program using TOURSET.BIN"},
    {"variable_outranks_batch",
     XYFORGE_FAST,
     {"/b", "SET6.MAT"},
     "120",
     "Gave up after 120 s waiting for another program using TOURSET.BIN"},
    {"zero_gives_up_at_once",
     ENROLEX_FAST,
     {"SET6.MAT", "T.TOR"},
     "0",
     "Gave up after 0 s waiting for another program using TOURSET.BIN"},
    {"not_a_number",
     ENROLEX_FAST,
     {"SET6.MAT", "T.TOR"},
     "5s",
     "TSP_LOCK_WAIT must be a whole number of seconds, not 5s"},
};

void PrintTo(const limit_case &c, std::ostream *os) { *os << c.name; }

class WaitLimit : public ::testing::TestWithParam<limit_case> {};

TEST_P(WaitLimit, EndsTheWaitWithStatusTwo) {
  const limit_case &c = GetParam();
  locked_dir d;
  d.hold();
  run_opts o;
  o.args = c.args;
  o.input = "\n";
  o.env = {{"TSP_LOCK_WAIT", c.limit}};
  run_result r = run_prog(c.prog, d.dir.path(), o);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_EQ(count_of(r.out + r.err, c.says), 1) << r.out << r.err;
  EXPECT_EQ(read_file(d.dir.file("TOURMAP.BIN")), "");
}

INSTANTIATE_TEST_SUITE_P(Limits, WaitLimit, ::testing::ValuesIn(LIMIT_CASES),
                         [](const auto &p) { return std::string(p.param.name); });

// Without a limit an ordinary run waits, says so once, and records its tour
// once the other program lets the lock go (the clock runs fast, so the wait
// is already long by its clock).
TEST(HeldLockWithoutLimit, WaitsSaysSoAndGoesOnOnceReleased) {
  locked_dir d;
  d.hold();
  run_result r;
  std::thread run([&] {
    run_opts o;
    o.args = {"SET6.MAT", "T.TOR"};
    o.input = "\n";
    r = run_prog(ENROLEX_FAST, d.dir.path(), o);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  d.release();
  run.join();
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(count_of(r.err, d.waiting()), 1) << r.err;
  EXPECT_EQ(count_of(r.out, " SET6.MAT, Rank 1, "), 1) << r.out;
  EXPECT_EQ(read_history(d.dir.path(), {{"SET6.MAT", 6}})["SET6.MAT"].size(), 1u);
}

// A reader holding the lock shared: a check-in of a tour already recorded
// needs only a look and goes on at once; a new tour waits for the reader.
TEST(SharedLock, ARecordedTourGoesOnANewOneWaits) {
  for (bool recorded : {true, false}) {
    SCOPED_TRACE(recorded ? "recorded" : "new");
    locked_dir d;
    if (recorded) d.record();
    std::string set = read_file(d.dir.file("TOURSET.BIN")),
                map = read_file(d.dir.file("TOURMAP.BIN"));
    d.hold(LOCK_SH);
    run_opts o;
    o.args = {"SET6.MAT", "T.TOR"};
    o.input = "\n";
    o.env = {{"TSP_LOCK_WAIT", "2"}};
    run_result r = run_prog(bin_path("enrolex"), d.dir.path(), o);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.status, recorded ? 0 : 2) << r.out << r.err;
    EXPECT_EQ(count_of(r.out, "Tour T.TOR matched former tour rank #1 exactly"), recorded ? 1 : 0)
        << r.out;
    EXPECT_EQ(count_of(r.err, d.waiting()), recorded ? 0 : 1) << r.err;
    EXPECT_EQ(read_file(d.dir.file("TOURSET.BIN")), set);
    EXPECT_EQ(read_file(d.dir.file("TOURMAP.BIN")), map);
  }
}

// Ctrl-C while the lock is awaited ends the run as Ctrl-C does elsewhere.
TEST(HeldLockInterrupt, CtrlCEndsTheWait) {
  locked_dir d;
  d.hold();
  scratch_dir io;
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY),
        err = open(io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
        out = open(io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || err < 0 || out < 0 || chdir(d.dir.path().c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execl(ENROLEX_FAST, ENROLEX_FAST, "SET6.MAT", "T.TOR", static_cast<char *>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  // Until the wait is said (the fast clock says it within milliseconds).
  for (int i = 0; i < 1000 && count_of(read_file(io.file("err")), WAITING) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(count_of(read_file(io.file("err")), d.waiting()), 1);
  kill(pid, SIGINT);
  int st = 0;
  for (int i = 0; i < 1000 && waitpid(pid, &st, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waitpid(pid, &st, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    FAIL() << "Ctrl-C did not end the wait";
  }
  EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGINT);
  EXPECT_EQ(read_file(d.dir.file("TOURMAP.BIN")), "");
}

}  // namespace
