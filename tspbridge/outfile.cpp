// outfile.cpp: the default output names (inputs are read by tb_slurp,
// infile.h; outputs written whole by whole_save, whole.h).
//
// Exported functions:
//   tb_stem(path): the name after the last "/", up to its first ".", upper
//       case, at most 8 bytes, cut between characters (UTF-8 is never cut
//       inside a character).
//   tb_casetwin(path): the name of another file in path's folder that
//       differs from path's name only in letter case, "" when none.
#include <cctype>
#include <dirent.h>
#include <string>
#include <strings.h>

#include "tspbridge.h"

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
