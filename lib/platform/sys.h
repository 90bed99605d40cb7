// sys.h: the seam under the system calls the platform layer makes.
// Every call goes through one table that defaults to the real calls, so a
// test can fake a terminal, a nearly full disk, a missing variable or a
// missing outside program without a pty or a special machine.
#pragma once
#include <cstddef>
#include <sys/types.h>

struct termios;
struct dirent;
struct stat;
struct statvfs;
struct timespec;
struct pollfd;
struct winsize;

struct sys_table {
  int (*isatty)(int fd);
  int (*tcgetattr)(int fd, struct termios *t);
  int (*tcsetattr)(int fd, int when, const struct termios *t);
  ssize_t (*read)(int fd, void *buf, size_t n);
  ssize_t (*write)(int fd, const void *buf, size_t n);
  char *(*getenv)(const char *name);
  void *(*opendir)(const char *path);  // a DIR *
  struct dirent *(*readdir)(void *dir);
  int (*closedir)(void *dir);
  int (*stat)(const char *path, struct stat *st);
  int (*statvfs)(const char *path, struct statvfs *st);
  int (*nanosleep)(const struct timespec *req, struct timespec *rem);
  ssize_t (*exepath)(char *buf, size_t n);  // the program's own path
  int (*poll)(struct pollfd *fds, unsigned long nfds, int timeout_ms);
  int (*clock_gettime)(clockid_t clock, struct timespec *ts);  // the frame clock
  // The shared history files: whole-buffer reads and writes at an offset, the
  // sync that orders them on disk, the rename that makes a new file appear
  // whole, and the advisory lock that serialises the runs in a directory.
  int (*open)(const char *path, int flags, mode_t mode);
  int (*close)(int fd);
  ssize_t (*pread)(int fd, void *buf, size_t n, off_t off);
  ssize_t (*pwrite)(int fd, const void *buf, size_t n, off_t off);
  int (*fdatasync)(int fd);
  int (*fstat)(int fd, struct stat *st);
  int (*rename)(const char *from, const char *to);
  int (*flock)(int fd, int op);
  int (*winsize)(int fd, struct winsize *ws);  // a terminal's size (TIOCGWINSZ)
  // Where a history file really lies (its links followed), and the removal
  // of a temporary name left behind.
  int (*lstat)(const char *path, struct stat *st);
  ssize_t (*readlink)(const char *path, char *buf, size_t n);
  int (*unlink)(const char *path);
};

extern sys_table sys;             // the table in force
extern const sys_table sys_real;  // the real calls, to restore after a fake
