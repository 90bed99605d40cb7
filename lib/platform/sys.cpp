// sys.cpp: the real system calls behind the seam of sys.h.
#include "sys.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {
void *real_opendir(const char *path) { return ::opendir(path); }
dirent *real_readdir(void *d) { return ::readdir(static_cast<DIR *>(d)); }
int real_closedir(void *d) { return ::closedir(static_cast<DIR *>(d)); }
int real_stat(const char *path, struct stat *st) { return ::stat(path, st); }
int real_statvfs(const char *path, struct statvfs *st) { return ::statvfs(path, st); }
ssize_t real_exepath(char *buf, size_t n) {
  ssize_t k = ::readlink("/proc/self/exe", buf, n > 0 ? n - 1 : 0);
  if (k >= 0) buf[k] = '\0';
  return k;
}
int real_open(const char *path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int real_fstat(int fd, struct stat *st) { return ::fstat(fd, st); }
int real_winsize(int fd, struct winsize *ws) { return ::ioctl(fd, TIOCGWINSZ, ws); }
int real_lstat(const char *path, struct stat *st) { return ::lstat(path, st); }
}  // namespace

const sys_table sys_real = {
    ::isatty,     ::tcgetattr,  ::tcsetattr,     ::read,    ::write,      ::getenv,
    real_opendir, real_readdir, real_closedir,   real_stat, real_statvfs, ::nanosleep,
    real_exepath, ::poll,       ::clock_gettime, real_open, ::close,      ::pread,
    ::pwrite,     ::fdatasync,  real_fstat,      ::rename,  ::flock,      real_winsize,
    real_lstat,   ::readlink,   ::unlink,
};

// A writable copy: replacing an entry here leaves sys_real intact.
sys_table sys = sys_real;
