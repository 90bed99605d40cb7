// run.cpp: fork and exec a program with pipes for its three standard streams.
#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a child process on three pipes, then feeds its input and collects both output streams in
// one poll loop, so that neither side can stall on a full pipe. The loop ends when both outputs
// reach end of file or the time limit passes; the child is then reaped and its wait status reduced
// to one number.
std::string bin_path(const std::string &prog) { return std::string(SUITE_BIN_DIR) + "/" + prog; }

namespace {
void set_nonblock(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }
}  // namespace

run_result run_prog(const std::string &prog, const std::string &dir, const run_opts &opts) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) return {};
  // A child that exits without reading its input would otherwise kill the test process; with
  // SIGPIPE ignored, write fails with an error instead.
  signal(SIGPIPE, SIG_IGN);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // A leftover copy of in[1] in the child would keep its own standard input from reaching end of
    // file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const auto &[k, v] : opts.env) {
      if (v.empty())
        unsetenv(k.c_str());
      else
        setenv(k.c_str(), v.c_str(), 1);
    }
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(prog.c_str()));
    for (const auto &a : opts.args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(prog.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held out[1] or err[1], reads would never report end of file and the loop
  // would run until the timeout.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  set_nonblock(in[1]);
  set_nonblock(out[0]);
  set_nonblock(err[0]);
  run_result r;
  size_t sent = 0;
  if (opts.input.empty()) {
    close(in[1]);
    in[1] = -1;
  }
  time_t start = time(nullptr);
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    pollfd p[3];
    int n = 0;
    int iout = -1, ierr = -1, iin = -1;
    if (out_open) {
      p[n] = {out[0], POLLIN, 0};
      iout = n++;
    }
    if (err_open) {
      p[n] = {err[0], POLLIN, 0};
      ierr = n++;
    }
    if (in[1] >= 0) {
      p[n] = {in[1], POLLOUT, 0};
      iin = n++;
    }
    // The 200 ms limit lets the timeout check below run even when the child is silent.
    poll(p, n, 200);
    char chunk[65536];
    auto drain = [&](int idx, int fd, std::string &dst, bool &open) {
      if (idx < 0 || !(p[idx].revents & (POLLIN | POLLHUP | POLLERR))) return;
      ssize_t k = read(fd, chunk, sizeof chunk);
      if (k > 0)
        dst.append(chunk, k);
      else if (k == 0 || (errno != EAGAIN && errno != EINTR))
        open = false;
    };
    drain(iout, out[0], r.out, out_open);
    drain(ierr, err[0], r.err, err_open);
    if (iin >= 0 && (p[iin].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t k = write(in[1], opts.input.data() + sent, opts.input.size() - sent);
      if (k > 0) sent += k;
      // A hard error, such as the child having closed its input, counts as everything sent, so the
      // pipe is closed just below.
      if (k < 0 && errno != EAGAIN && errno != EINTR) sent = opts.input.size();
      if (sent >= opts.input.size()) {
        close(in[1]);
        in[1] = -1;
      }
    }
    if (time(nullptr) - start > opts.timeout_s) {
      r.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
  }
  if (in[1] >= 0) close(in[1]);
  close(out[0]);
  close(err[0]);
  int st = 0;
  waitpid(pid, &st, 0);
  // A run killed at the timeout gives 128 + 9 = 137.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return r;
}
