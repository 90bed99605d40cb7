// outfile.cpp: reading input files whole and bounded, and the default output
// names (outputs are written whole by whole_save, whole.h).
//
// Exported functions:
//   tb_slurp(path, text, err): the file's bytes; refused when it cannot be
//       opened or read, or holds more than 16 MiB.
//   tb_stem(path): the name after the last "/", up to its first ".", upper
//       case, at most 8 characters.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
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

std::string tb_stem(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  if (name.size() > 8) name.resize(8);
  for (char &c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name;
}
