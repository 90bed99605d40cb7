// pairfile.cpp: TOURSET.BIN and TOURMAP.BIN as several runs share them.
//
// The runs that share a pair serialise every change of it with advisory
// locks: one on the directory that really holds TOURSET.BIN (its symbolic
// links followed, so that folders whose pair is a link to one pair in a third
// exclude each other, and so that no lock file is left beside the pair and a
// registry renamed into place keeps the same lock), and, once TOURSET.BIN
// exists, one on the file itself, which every hard link of it shares.  The
// directory comes first, then the file, in every run, so two runs never
// wait for each other crosswise.  Writers take them exclusive, readers
// shared; they nest, so a step that already holds them may call one that
// takes them again.  A lock that another run holds is waited for; after
// about a second the wait is said on standard error, and TSP_LOCK_WAIT (or
// a batch run's default) bounds it.  The outside solver takes no lock: every
// write first checks that the file still has the size (and, for the
// registry, the header words) this run last saw or left there, and stops
// rather than write over a change it did not make.
//
// Exported functions:
//   pair_lock(exclusive), pair_unlock()   the pair's locks; a failure to
//       take them is fatal: "Cannot lock the directory of %s"; a wait longer
//       than TSP_LOCK_WAIT seconds ends "Gave up after %d s waiting for
//       another program using %s", a bad TSP_LOCK_WAIT (read when a wait
//       begins) "TSP_LOCK_WAIT must be a whole number of seconds, not %s".
//   pair_waitlimit(seconds)     the longest wait when TSP_LOCK_WAIT is unset
//       (-1, the default: for ever); a batch run sets BATCH_LOCK_WAIT.
//   pf_real(name, out, n)       name with its symbolic links followed: the
//       path of the file it really is (or would be, for a link to a missing
//       file); name itself when it is no link.
//   pf_beside(path, leaf, out, n)  leaf in the directory of path.
//   pf_open(f, name, writable)  opens name (read-only or for reading and
//       writing) into f and notes its size; 0 when it does not exist, fatal
//       "Cannot open %s" for any other failure.
//   pf_note(f)                  notes the size as it is now: a file kept open
//       while the lock was released is noted again once it is retaken.
//   pf_read(f, pos, p, n)       1 when all n bytes at pos were read.
//   pf_write(f, pos, p, n)      writes n bytes at pos after the check above;
//       fatal "%s was changed by another program; stopped rather than write
//       over it" or "Cannot write %s".
//   pf_sync(f)                  the data on disk before anything that relies
//       on it is written; fatal "Cannot write %s".
//   pf_close(f)                 closes it (a no-op when not open).
//   pf_create(name, path, temp, bytes, n)  a new file made whole under the
//       name temp, synced, then renamed to path (name is the file as the
//       messages call it).  temp is made afresh, never through a link: a
//       stale one is removed first; fatal "Cannot create %s: %s is a
//       directory" or "Cannot create %s".
//   pf_unstale(temp)            removes a temporary name a killed run left
//       (not a directory).
//   pf_present(path)            1 when the name stands, as anything (a link to
//       nothing included).
//   pf_rename(from, to)         fatal "Cannot rename %s to %s".
//   pf_syncdir(path)            the entries (renames) of path's directory on disk.
//   pf_filesize(name)           the size of a file, -1 when it is missing.
//   pf_cuthint(out, n, set, map)  what to do about a registry cut inside its
//       header (1 to 3 bytes), as a run stopped while making it leaves it.
// Every fatal exit has status 2.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "core.h"
#include "redmat.h"
#include "suite_start.h"
#include "sys.h"

namespace {

int lockfd = -1;    // the directory, open while the lock is held
int lockfile = -1;  // TOURSET.BIN itself, when it existed as the lock was taken
int lockdepth = 0;
int waitdefault = -1;  // seconds, -1 for ever

// The registry's name: setbin, or its usual name in a program that reads the
// pair by names of its own (tspbridge).
const char *pf_setname() { return *setbin ? setbin : SUITE_SETBIN; }

// The longest wait in seconds, -1 for none.
long pf_waitlimit() {
  const char *v = sys.getenv("TSP_LOCK_WAIT");
  if (!v || !*v) return waitdefault;
  char *end;
  errno = 0;
  long s = strtol(v, &end, 10);
  if (*end || errno || s < 0 || v[0] < '0' || v[0] > '9')
    error("TSP_LOCK_WAIT must be a whole number of seconds, not %.40s", v);
  return s;
}

double pf_since(const timespec &t0) {
  timespec t;
  sys.clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec - t0.tv_sec) +
         1e-9 * static_cast<double>(t.tv_nsec - t0.tv_nsec);
}

int pf_try(int fd, int op) {
  if (sys.flock(fd, op | LOCK_NB) == 0) return 1;
  if (errno != EWOULDBLOCK && errno != EINTR)
    errorg("Cannot lock the directory of %s", pf_setname());
  return 0;
}

volatile sig_atomic_t ticks = 0;
extern "C" void pf_tick(int) { ticks = ticks + 1; }

// A wait for the lock: the blocking call, which the kernel ends the moment
// the lock is let go, woken every 100 ms by a timer so that the wait can be
// said and bounded.  The timer and its signal are put back as they were.
struct pf_waiter {
  struct sigaction old_action;
  itimerval old_timer;
  bool on = true;
  pf_waiter() {
    struct sigaction sa = {};
    sa.sa_handler = pf_tick;  // no SA_RESTART: the blocked call returns
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, &old_action);
    itimerval tick = {{0, 100000}, {0, 100000}};
    setitimer(ITIMER_REAL, &tick, &old_timer);
  }
  void stop() {
    if (!on) return;
    on = false;
    setitimer(ITIMER_REAL, &old_timer, nullptr);
    sigaction(SIGALRM, &old_action, nullptr);
  }
  ~pf_waiter() { stop(); }
};

// The lock on fd, waited for while another run holds it; a signal such as
// Ctrl-C ends the wait as it ends the run.
void pf_take(int fd, int op, const char *dir) {
  if (pf_try(fd, op)) return;
  long limit = pf_waitlimit();
  timespec t0;
  sys.clock_gettime(CLOCK_MONOTONIC, &t0);
  bool said = false;
  pf_waiter waiter;
  for (;;) {
    double waited = pf_since(t0);
    if (limit >= 0 && waited >= static_cast<double>(limit)) {
      waiter.stop();  // an exit is no wait
      error("Gave up after %ld s waiting for another program using %s", limit, pf_setname());
    }
    if (!said && waited >= 1.0) {
      char full[PATH_MAX];
      fprintf(stderr, "Waiting for another program using %s in %s ...\n", pf_setname(),
              realpath(dir, full) ? full : dir);
      fflush(stderr);
      said = true;
    }
    if (sys.flock(fd, op) == 0) return;
    if (errno == EINTR) continue;
    waiter.stop();
    errorg("Cannot lock the directory of %s", pf_setname());
  }
}

// The part of path before its last slash: "." for a bare name.
void pf_dirof(const char *path, char *out, size_t n) {
  const char *slash = strrchr(path, '/');
  if (!slash)
    snprintf(out, n, ".");
  else if (slash == path)
    snprintf(out, n, "/");
  else
    snprintf(out, n, "%.*s", static_cast<int>(slash - path), path);
}

}  // namespace

void pf_beside(const char *path, const char *leaf, char *out, size_t n) {
  const char *slash = strrchr(path, '/');
  int k = slash ? snprintf(out, n, "%.*s%s", static_cast<int>(slash + 1 - path), path, leaf)
                : snprintf(out, n, "%s", leaf);
  if (k < 0 || static_cast<size_t>(k) >= n) errorg("Cannot open %s", leaf);
}

void pf_real(const char *name, char *out, size_t n) {
  snprintf(out, n, "%s", name);
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (sys.lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return;
    char to[PATH_MAX];
    ssize_t k = sys.readlink(out, to, sizeof to - 1);
    if (k <= 0) return;
    to[k] = '\0';
    if (to[0] == '/') {
      if (static_cast<size_t>(k) >= n) errorg("Cannot open %s", name);
      snprintf(out, n, "%s", to);
    } else {
      char from[PATH_MAX];
      snprintf(from, sizeof from, "%s", out);
      pf_beside(from, to, out, n);  // a relative link is read from the link's folder
    }
  }
}

void pair_waitlimit(int seconds) { waitdefault = seconds; }

void pair_lock(int exclusive) {
  if (lockdepth++ > 0) return;
  char real[PATH_MAX], dir[PATH_MAX];
  pf_real(pf_setname(), real, sizeof real);
  pf_dirof(real, dir, sizeof dir);
  int op = exclusive ? LOCK_EX : LOCK_SH;
  lockfd = sys.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (lockfd < 0) errorg("Cannot lock the directory of %s", pf_setname());
  pf_take(lockfd, op, dir);
  lockfile = sys.open(real, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (lockfile >= 0) pf_take(lockfile, op, dir);
}

void pair_unlock() {
  if (lockdepth == 0 || --lockdepth > 0) return;
  if (lockfile >= 0) sys.close(lockfile);
  sys.close(lockfd);  // closing the last descriptor releases the lock
  lockfd = lockfile = -1;
}

namespace {

long pf_fdsize(int fd) {
  struct stat st;
  return sys.fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

long pf_filesize(const char *name) {
  struct stat st;
  return sys.stat(name, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

int pf_open(pairfile *f, const char *name, int writable) {
  f->name = name;
  f->fd = sys.open(name, (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
  if (f->fd < 0) {
    if (errno == ENOENT) return 0;
    sysreason(name);
    errorg("Cannot open %s", name);
  }
  f->nhead = 0;
  pf_note(f);
  return 1;
}

void pf_note(pairfile *f) {
  f->size = pf_fdsize(f->fd);
  if (f->size < 0) {
    sysreason(f->name);
    errorg("Cannot open %s", f->name);
  }
}

int pf_read(pairfile *f, long pos, void *p, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t k = sys.pread(f->fd, static_cast<char *>(p) + got, n - got,
                          static_cast<off_t>(pos) + static_cast<off_t>(got));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return 0;
    got += static_cast<size_t>(k);
  }
  return 1;
}

namespace {

// The file as this run last saw it: its size and its first nhead bytes.
void pf_check(pairfile *f) {
  unsigned char head[sizeof f->head];
  if (pf_fdsize(f->fd) == f->size &&
      (f->nhead == 0 || (pf_read(f, 0, head, static_cast<size_t>(f->nhead)) &&
                         memcmp(head, f->head, static_cast<size_t>(f->nhead)) == 0)))
    return;
  errorg("%s was changed by another program; stopped rather than write over it", f->name);
}

}  // namespace

void pf_write(pairfile *f, long pos, const void *p, size_t n) {
  pf_check(f);
  size_t put = 0;
  while (put < n) {
    ssize_t k = sys.pwrite(f->fd, static_cast<const char *>(p) + put, n - put,
                           static_cast<off_t>(pos) + static_cast<off_t>(put));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) errorg("Cannot write %s", f->name);
    put += static_cast<size_t>(k);
  }
  if (pos + static_cast<long>(n) > f->size) f->size = pos + static_cast<long>(n);
  for (long b = pos; b < pos + static_cast<long>(n) && b < f->nhead; ++b)
    f->head[b] = static_cast<const unsigned char *>(p)[b - pos];
}

void pf_sync(pairfile *f) {
  if (sys.fdatasync(f->fd) != 0) errorg("Cannot write %s", f->name);
}

void pf_close(pairfile *f) {
  if (f->fd >= 0) sys.close(f->fd);
  f->fd = -1;
}

void pf_syncdir(const char *path) {
  char dir[PATH_MAX];
  pf_dirof(path, dir, sizeof dir);
  int d = sys.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (d < 0) return;
  sys.fdatasync(d);  // a directory that cannot be synced still holds the rename
  sys.close(d);
}

void pf_rename(const char *from, const char *to) {
  if (sys.rename(from, to) != 0) errorg("Cannot rename %s to %s", from, to);
}

int pf_present(const char *path) {
  struct stat st;
  return sys.lstat(path, &st) == 0;
}

void pf_unstale(const char *temp) {
  struct stat st;
  if (sys.lstat(temp, &st) == 0 && !S_ISDIR(st.st_mode)) sys.unlink(temp);
}

void pf_create(const char *name, const char *path, const char *temp, const void *bytes, size_t n) {
  struct stat st;
  if (sys.lstat(temp, &st) == 0 && S_ISDIR(st.st_mode)) {
    const char *slash = strrchr(temp, '/');
    errorg("Cannot create %s: %s is a directory", name, slash ? slash + 1 : temp);
  }
  pf_unstale(temp);  // a link planted there is removed, never followed
  pairfile f;
  f.name = name;
  f.fd = sys.open(temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (f.fd < 0) {
    sysreason(name);
    errorg("Cannot create %s", name);
  }
  f.size = 0;
  f.nhead = 0;
  if (n > 0) pf_write(&f, 0, bytes, n);
  pf_sync(&f);
  pf_close(&f);
  pf_rename(temp, path);
}

void pf_cuthint(char *out, size_t n, const char *set, const char *map) {
  snprintf(out, n,
           "%s is shorter than its 4-byte header: a run was stopped making it.\n"
           "Remove %s: the next XYFORGE or ENROLEX run makes a new registry\n"
           "and keeps %s, the tours so far, as TOURMAP.BAK (or TOURMAP.B01...).\n",
           set, set, map);
}
