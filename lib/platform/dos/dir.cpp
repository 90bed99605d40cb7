// dir.cpp: directory search with attribute masks.
//
// Exported functions (dos.h):
//   findfirst(templ, ff, attrib)  searches the template's directory (the
//         part before its last '/', else the working directory) for names
//         that match its last part: '*' any run of characters, '?' any one,
//         letters without regard to case, and a trailing ".*" also matching
//         a name without a dot, as "*.*" does on MS-DOS.  A directory carries
//         FA_DIREC, a name beginning with '.' FA_HIDDEN ("." and ".." are
//         plain directory entries), an entry its owner cannot write
//         FA_RDONLY.  An entry is found when its bits other than FA_RDONLY
//         and FA_ARCH are all in attrib.  Returns 0 with ff filled, or -1.
//   findnext(ff)  the next such entry; -1 when none is left.
// The matches are gathered when the search starts and the directory closed
// at once, so an abandoned search holds no descriptor; the list is freed when
// the search runs out.
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "dos.h"
#include "sys.h"

namespace {
struct dir_hit {
  std::string name;
  unsigned char attrib;
  long size;
};
struct dir_search {
  std::vector<dir_hit> hits;
  size_t next = 0;
};

int lower(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool match(const char *p, const char *s) {
  for (; *p; ++p, ++s) {
    if (*p == '*') {
      for (const char *t = s;; ++t) {
        if (match(p + 1, t)) return true;
        if (!*t) return false;
      }
    }
    if (!*s || (*p != '?' && lower(*p) != lower(*s))) return false;
  }
  return !*s;
}

bool name_matches(const std::string &pat, const char *name) {
  if (match(pat.c_str(), name)) return true;
  size_t n = pat.size();
  if (n >= 2 && pat.compare(n - 2, 2, ".*") == 0 && !strchr(name, '.'))
    return match(pat.substr(0, n - 2).c_str(), name);
  return false;
}

bool entry_attrib(const std::string &dir, const char *name, dir_hit *hit) {
  struct stat st;
  std::string path = dir + "/" + name;
  if (sys.stat(path.c_str(), &st) != 0) return false;
  bool dots = strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
  unsigned char a = 0;
  if (S_ISDIR(st.st_mode)) a |= FA_DIREC;
  if (name[0] == '.' && !dots) a |= FA_HIDDEN;
  if (!(st.st_mode & S_IWUSR)) a |= FA_RDONLY;
  hit->name = name;
  hit->attrib = a;
  hit->size = S_ISDIR(st.st_mode) ? 0 : static_cast<long>(st.st_size);
  return true;
}

int deliver(ffblk *ff) {
  auto *s = static_cast<dir_search *>(ff->ff_dir);
  if (!s) return -1;
  if (s->next >= s->hits.size()) {
    delete s;
    ff->ff_dir = nullptr;
    return -1;
  }
  const dir_hit &h = s->hits[s->next++];
  snprintf(ff->ff_name, sizeof ff->ff_name, "%s", h.name.c_str());
  ff->ff_attrib = h.attrib;
  ff->ff_fsize = h.size;
  return 0;
}
}  // namespace

int findfirst(const char *templ, ffblk *ff, int attrib) {
  snprintf(ff->ff_template, sizeof ff->ff_template, "%s", templ);
  ff->ff_dir = nullptr;
  std::string t = templ, dir = ".", pat = t;
  size_t slash = t.rfind('/');
  if (slash != std::string::npos) {
    dir = slash == 0 ? "/" : t.substr(0, slash);
    pat = t.substr(slash + 1);
  }
  void *d = sys.opendir(dir.c_str());
  if (!d) return -1;
  auto *s = new dir_search;
  int allowed = attrib | FA_RDONLY | FA_ARCH;
  while (dirent *e = sys.readdir(d)) {
    dir_hit h;
    if (!name_matches(pat, e->d_name) || !entry_attrib(dir, e->d_name, &h)) continue;
    if (h.attrib & ~allowed) continue;
    s->hits.push_back(h);
  }
  sys.closedir(d);
  ff->ff_dir = s;
  return deliver(ff);
}

int findnext(ffblk *ff) { return deliver(ff); }
