// readtmp.cpp: the pair file of TALYX's report 4, read and checked.
//
// Exported functions:
//   readtmp(name): reads every line "i j common len_i len_j" (CR LF or LF;
//     empty lines are passed over) into comz and lenz, and sets ntour (the
//     largest rank) and npair.  The file is only read.  Fatal (status 2,
//     through error): "pairly: %s not found", "pairly: %s is empty",
//     "pairly: %s line %d is not \"i j common len_i len_j\"" (also for
//     ranks outside 1 <= i < j <= 90 and negative counts), "pairly: %s line
//     %d gives tour %d a second length", "pairly: %s line %d repeats the pair
//     %d-%d", "pairly: %s lacks the pair %d-%d".
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "pairly.h"

int16_t ntour = 0;
int32_t npair = 0;
int32_t lenz[PMAXTOUR + 1];
int16_t comz[PMAXTOUR + 1][PMAXTOUR + 1];

namespace {

// Five whole numbers and nothing else; 0 when the line is not that.
int fields(const char *line, long v[5]) {
  const char *s = line;
  for (int k = 0; k < 5; ++k) {
    char *end;
    errno = 0;
    v[k] = strtol(s, &end, 10);
    if (end == s || errno == ERANGE || (*end && !isspace(static_cast<unsigned char>(*end))))
      return 0;
    s = end;
  }
  while (*s && isspace(static_cast<unsigned char>(*s))) ++s;
  return *s == 0;
}

bool blank(const char *s) {
  for (; *s; ++s)
    if (!isspace(static_cast<unsigned char>(*s))) return false;
  return true;
}

void setlen(const char *name, int ln, int r, long len) {
  if (lenz[r] >= 0 && lenz[r] != len)
    error("pairly: %s line %d gives tour %d a second length", name, ln, r);
  lenz[r] = static_cast<int32_t>(len);
}

void takeline(const char *name, int ln, const char *line) {
  long v[5];
  if (!fields(line, v) || v[0] < 1 || v[0] >= v[1] || v[1] > PMAXTOUR || v[2] < 0 || v[2] > 32767 ||
      v[3] < 0 || v[3] > INT32_MAX || v[4] < 0 || v[4] > INT32_MAX)
    error("pairly: %s line %d is not \"i j common len_i len_j\"", name, ln);
  int i = static_cast<int>(v[0]), j = static_cast<int>(v[1]);
  if (comz[i][j] >= 0) error("pairly: %s line %d repeats the pair %d-%d", name, ln, i, j);
  comz[i][j] = static_cast<int16_t>(v[2]);
  setlen(name, ln, i, v[3]);
  setlen(name, ln, j, v[4]);
  if (j > ntour) ntour = static_cast<int16_t>(j);
  ++npair;
}

}  // namespace

void readtmp(const char *name) {
  FILE *f = fopen(name, "rb");
  if (!f) error("pairly: %s not found", name);
  memset(comz, 0xff, sizeof comz);
  for (auto &l : lenz) l = -1;
  char line[256];
  for (int ln = 1; fgets(line, sizeof line, f); ++ln) {
    if (!strchr(line, '\n') && !feof(f))
      error("pairly: %s line %d is not \"i j common len_i len_j\"", name, ln);
    if (!blank(line)) takeline(name, ln, line);
  }
  fclose(f);
  if (npair == 0) error("pairly: %s is empty", name);
  for (int i = 1; i < ntour; ++i)
    for (int j = i + 1; j <= ntour; ++j)
      if (comz[i][j] < 0) error("pairly: %s lacks the pair %d-%d", name, i, j);
}
