// whole.cpp: files written whole (whole.h).  Every file still open at an
// exit (a fatal error halfway through writing it) has its temporary name
// removed then.
#include "whole.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys.h"

namespace {

struct pending {
  FILE *f = nullptr;
  bool durable = false;
  char temp[PATH_MAX];
  char name[PATH_MAX];
};

constexpr int MAXOPEN = 8;
pending open_files[MAXOPEN];
bool hooked = false;

extern "C" void drop_all() {
  for (pending &p : open_files)
    if (p.f) {
      fclose(p.f);
      sys.unlink(p.temp);
      p.f = nullptr;
    }
}

pending *slot_of(FILE *f) {
  for (pending &p : open_files)
    if (p.f == f) return &p;
  return nullptr;
}

// A temporary name in name's folder that no one has: .LEAF.XXXXXX, made
// with O_EXCL and without following a link.
int make_temp(const char *name, char *temp) {
  const char *slash = strrchr(name, '/');
  int dir = slash ? static_cast<int>(slash + 1 - name) : 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Not rand(): the programs' own random sequences stay as they are.
    timespec t = {};
    clock_gettime(CLOCK_REALTIME, &t);
    unsigned r = static_cast<unsigned>(t.tv_nsec) ^ static_cast<unsigned>(getpid()) * 2654435761u ^
                 static_cast<unsigned>(attempt) * 40503u;
    int k = snprintf(temp, PATH_MAX, "%.*s.%s.%06x", dir, name, name + dir, r & 0xffffffu);
    if (k < 0 || k >= PATH_MAX) return -1;
    int fd = sys.open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FILE *whole_open(const char *name, bool durable) {
  struct stat st;
  bool exists = sys.lstat(name, &st) == 0;
  // A link (symbolic or hard) or a device is written through, as before.
  if (exists && (!S_ISREG(st.st_mode) || st.st_nlink > 1)) return fopen(name, "wb");
  // A file this run may not write stays so, as fopen would leave it.
  if (exists && access(name, W_OK) != 0) return nullptr;
  pending *p = slot_of(nullptr);
  if (!p || strlen(name) >= sizeof p->name) return fopen(name, "wb");
  int fd = make_temp(name, p->temp);
  if (fd < 0) return nullptr;
  if (exists) fchmod(fd, st.st_mode & 07777);  // the new file keeps the old one's mode
  p->f = fdopen(fd, "wb");
  if (!p->f) {
    sys.close(fd);
    sys.unlink(p->temp);
    return nullptr;
  }
  strcpy(p->name, name);
  p->durable = durable;
  if (!hooked) {
    hooked = true;
    atexit(drop_all);
  }
  return p->f;
}

int whole_close(FILE *f) {
  pending *p = slot_of(f);
  if (!p) return fclose(f) == 0 ? 0 : -1;
  bool ok = fflush(f) == 0 && !ferror(f);
  // A file system that cannot sync at all still holds the data; one that
  // fails to write it back does not.
  if (ok && p->durable && sys.fdatasync(fileno(f)) != 0)
    ok = errno != EIO && errno != ENOSPC && errno != EDQUOT;
  ok = fclose(f) == 0 && ok;
  p->f = nullptr;
  if (ok && sys.rename(p->temp, p->name) == 0) return 0;
  sys.unlink(p->temp);
  return -1;
}

void whole_drop(FILE *f) {
  pending *p = slot_of(f);
  fclose(f);
  if (!p) return;
  p->f = nullptr;
  sys.unlink(p->temp);
}

namespace {

std::string folder_of(const std::string &name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? "." : name.substr(0, slash + 1);
}

}  // namespace

bool whole_save(const std::string &name, const std::string &bytes, std::string *err) {
  FILE *f = whole_open(name.c_str());
  if (!f) {
    int why = errno;
    // A name that stands but may not be written is that file's fault, not
    // the folder's.
    if (access(name.c_str(), F_OK) == 0)
      *err = name + ": cannot write: " + strerror(why);
    else
      *err = name + ": cannot create a file in " + folder_of(name) + ": " + strerror(why);
    return false;
  }
  if (fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
    int why = errno;
    whole_drop(f);
    *err = name + ": cannot write: " + strerror(why);
    return false;
  }
  if (whole_close(f) == 0) return true;
  *err = name + ": cannot write: " + strerror(errno);
  return false;
}
