// spawn.cpp: runs pairly, the common-links report, after report 4.
//
// Exported functions:
//   runpairly(): starts "pairly" without arguments and without a command
//     interpreter, from the folder of the talyx program when it is there,
//     otherwise from the absolute folders of PATH, never from the working
//     directory; shows what it prints on the console, waits for it and
//     ignores its exit status.  When none is
//     found or it cannot be started: "pairly not found; the pairs are in
//     TALYX.TMP" or "Can't run %s", and the run goes on.
// tsubs.h stays out of this file: its global `wait` clashes with <sys/wait.h>.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos.h"
#include "screen.h"
#include "talyx.h"

extern char **environ;

namespace {

bool runnable(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A relative or empty PATH entry names the working directory, which may
// hold anything, so only absolute folders are searched.
std::string findpairly() {
  std::string self = dos_exepath();
  size_t slash = self.rfind('/');
  if (slash != std::string::npos) {
    std::string here = self.substr(0, slash + 1) + "pairly";
    if (runnable(here)) return here;
  }
  const char *path = getenv("PATH");
  if (!path) return "";
  std::string all = path;
  for (size_t at = 0; at <= all.size();) {
    size_t end = all.find(':', at);
    if (end == std::string::npos) end = all.size();
    std::string dir = all.substr(at, end - at);
    if (!dir.empty() && dir[0] == '/' && runnable(dir + "/pairly")) return dir + "/pairly";
    at = end + 1;
  }
  return "";
}

// pairly's console line comes back through a pipe and is shown on this
// console, so that it stands where this program's own text would.  Its
// standard input is /dev/null: the keys typed are this program's.
int startpairly(const std::string &prog, int out, pid_t *pid) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&fa, out, 1);
  posix_spawn_file_actions_addclose(&fa, out);
  char name[] = "pairly";
  char *args[] = {name, nullptr};
  int rc = posix_spawn(pid, prog.c_str(), &fa, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc;
}

}  // namespace

void runpairly() {
  std::string prog = findpairly();
  if (prog.empty()) {
    printf("pairly not found; the pairs are in TALYX.TMP\n");
    return;
  }
  int fds[2];
  pid_t pid;
  if (pipe(fds) != 0) {
    printf("Can't run %s\n", prog.c_str());
    return;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  scr_flush();  // this program's text stands before pairly's
  int rc = startpairly(prog, fds[1], &pid);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    printf("Can't run %s\n", prog.c_str());
    return;
  }
  char chunk[512];
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    fwrite(chunk, 1, static_cast<size_t>(n), stdout);
  }
  close(fds[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}
