// outfile.cpp: reading input files whole and bounded, writing outputs whole
// or not at all, and the default output names.
//
// Exported functions:
//   tb_slurp(path, text, err): the file's bytes; refused when it cannot be
//       opened or read, or holds more than 16 MiB.
//   tb_publish(path, text, err): writes a temporary file in path's folder
//       and renames it to path, so that a reader never sees half a file and
//       a failure leaves any old file as it was.
//   tb_stem(path): the name after the last "/", up to its first ".", upper
//       case, at most 8 bytes, cut between characters (UTF-8 is never cut
//       inside a character).
//   tb_casetwin(path): the name of another file in path's folder that
//       differs from path's name only in letter case, "" when none.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tspbridge.h"

bool tb_slurp(const std::string &path, std::string *text, std::string *err) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) {
    *err = path + ": cannot open: " + strerror(errno);
    return false;
  }
  text->clear();
  char chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 &&
         static_cast<long>(text->size()) <= TB_MAXFILE)
    text->append(chunk, n);
  bool bad = ferror(f);
  fclose(f);
  if (bad)
    *err = path + ": cannot read";
  else if (static_cast<long>(text->size()) > TB_MAXFILE)
    *err = path + ": larger than 16 MiB, not read";
  else
    return true;
  return false;
}

bool tb_publish(const std::string &path, const std::string &text, std::string *err) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string tmp = dir + ".tspbridge.XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    *err = path + ": cannot create a file in " + (dir.empty() ? "." : dir) + ": " + strerror(errno);
    return false;
  }
  // mkstemp makes the file private; the output gets the mode a new file
  // would get.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t w = write(fd, text.data() + done, text.size() - done);
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  bool ok = done == text.size();
  ok = close(fd) == 0 && ok;
  if (ok && rename(tmp.c_str(), path.c_str()) == 0) return true;
  *err = path + ": cannot write: " + strerror(errno);
  unlink(tmp.c_str());
  return false;
}

std::string tb_stem(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.size() > 8) {
    size_t cut = 8;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  for (char &c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string tb_casetwin(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR *d = opendir(dir.c_str());
  if (!d) return "";
  std::string twin;
  while (dirent *e = readdir(d))
    if (strcasecmp(e->d_name, name.c_str()) == 0 && name != e->d_name) {
      twin = e->d_name;
      break;
    }
  closedir(d);
  return twin;
}
