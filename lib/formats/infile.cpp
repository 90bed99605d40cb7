// infile.cpp: an input file's bytes, whole and bounded (infile.h).
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "infile.h"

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
