// pairfile.cpp: TOURSET.BIN and TOURMAP.BIN as several runs share them.
//
// The runs in one directory serialise every change of the pair with one
// advisory lock, taken on the directory itself so that no lock file is left
// beside the pair and a registry renamed into place keeps the same lock.
// Writers take it exclusive, readers shared; it nests, so a step that already
// holds it may call one that takes it again.  The outside solver takes no
// lock: every write first checks that the file still has the size (and, for
// the registry, the header words) this run last saw or left there, and stops
// rather than write over a change it did not make.
//
// Exported functions:
//   pair_lock(exclusive), pair_unlock()   the directory's lock; a failure to
//       take it is fatal: "Cannot lock the directory of %s".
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
//   pf_create(name, temp, bytes, n)  a new file made whole under the name temp,
//       synced, then renamed into place; fatal "Cannot create %s".
//   pf_rename(from, to)         fatal "Cannot rename %s to %s".
//   pf_syncdir()                the directory's entries (renames) on disk.
//   pf_filesize(name)           the size of a file, -1 when it is missing.
// Every fatal exit has status 2.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core.h"
#include "redmat.h"
#include "sys.h"

namespace {

int lockfd = -1;  // the directory, open while the lock is held
int lockdepth = 0;

}  // namespace

void pair_lock(int exclusive) {
  if (lockdepth++ > 0) return;
  lockfd = sys.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  int r;
  do r = lockfd < 0 ? -1 : sys.flock(lockfd, exclusive ? LOCK_EX : LOCK_SH);
  while (r != 0 && errno == EINTR);
  if (r != 0) errorg("Cannot lock the directory of %s", setbin);
}

void pair_unlock() {
  if (lockdepth == 0 || --lockdepth > 0) return;
  sys.close(lockfd);  // closing the last descriptor releases the lock
  lockfd = -1;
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

void pf_syncdir() {
  int d = sys.open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (d < 0) return;
  sys.fdatasync(d);  // a directory that cannot be synced still holds the rename
  sys.close(d);
}

void pf_rename(const char *from, const char *to) {
  if (sys.rename(from, to) != 0) errorg("Cannot rename %s to %s", from, to);
}

void pf_create(const char *name, const char *temp, const void *bytes, size_t n) {
  pairfile f;
  f.name = name;
  f.fd = sys.open(temp, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (f.fd < 0) {
    sysreason(name);
    errorg("Cannot create %s", name);
  }
  f.size = 0;
  f.nhead = 0;
  if (n > 0) pf_write(&f, 0, bytes, n);
  pf_sync(&f);
  pf_close(&f);
  pf_rename(temp, name);
}
