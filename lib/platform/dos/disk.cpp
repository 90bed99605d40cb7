// disk.cpp: the file system services of dos.h.
//
// Exported functions (dos.h):
//   dos_freespace(path)  bytes free to an ordinary user (f_bavail * f_frsize)
//                        on the file system holding path, or its directory
//                        when path does not exist; -1 when neither can be
//                        asked.
//   dos_exepath()        the program's own path from the kernel; "" when it
//                        cannot be told.
#include <string>
#include <sys/statvfs.h>

#include "dos.h"
#include "sys.h"

long long dos_freespace(const char *path) {
  struct statvfs v;
  if (sys.statvfs(path, &v) != 0) {
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    if (sys.statvfs(dir.c_str(), &v) != 0) return -1;
  }
  return static_cast<long long>(v.f_bavail) * static_cast<long long>(v.f_frsize);
}

const char *dos_exepath() {
  static char buf[4096];
  if (sys.exepath(buf, sizeof buf) < 0) buf[0] = '\0';
  return buf;
}
