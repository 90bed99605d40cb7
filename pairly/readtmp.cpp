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
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "dostext.h"
#include "pairly.h"

int16_t ntour = 0;
int32_t npair = 0;
int32_t lenz[PMAXTOUR + 1];
int16_t comz[PMAXTOUR + 1][PMAXTOUR + 1];

namespace {

// The longest line a read takes whole; a longer one is refused as malformed.
constexpr size_t LINEMAX = 254;

// isspace of the C locale (the program sets no other), without a call per byte.
bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One whole number as strtol reads it in base 10: blanks, a sign, digits.
// Null when there is none or it does not fit a long.
const char *number(const char *s, const char *end, long *v) {
  while (s < end && space(*s)) ++s;
  const char *digits = s < end && *s == '+' ? s + 1 : s;
  if (digits == s + 1 && (digits == end || *digits < '0' || *digits > '9')) return nullptr;
  auto [p, ec] = std::from_chars(digits, end, *v);
  return ec == std::errc() ? p : nullptr;
}

// Five whole numbers and nothing else; 0 when the line is not that.
int fields(const char *s, const char *end, long v[5]) {
  for (int k = 0; k < 5; ++k) {
    s = number(s, end, &v[k]);
    if (!s || (s < end && !space(*s))) return 0;
  }
  while (s < end && space(*s)) ++s;
  return s == end;
}

bool blank(const char *s, const char *end) {
  for (; s < end; ++s)
    if (!space(*s)) return false;
  return true;
}

void setlen(const char *name, int ln, int r, long len) {
  if (lenz[r] >= 0 && lenz[r] != len)
    error("pairly: %s line %d gives tour %d a second length", name, ln, r);
  lenz[r] = static_cast<int32_t>(len);
}

void takeline(const char *name, int ln, const char *line, const char *end) {
  long v[5];
  if (!fields(line, end, v) || v[0] < 1 || v[0] >= v[1] || v[1] > PMAXTOUR || v[2] < 0 ||
      v[2] > 32767 || v[3] < 0 || v[3] > INT32_MAX || v[4] < 0 || v[4] > INT32_MAX)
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

// The file is read whole and parsed where it lies.  A line is taken as a
// line buffer of 256 would take it: one of more than LINEMAX characters
// before its line feed is refused, and a NUL byte ends the text of the last
// line and makes any other line malformed.
void readtmp(const char *name) {
  dos_file text;
  if (!dos_slurp(name, &text)) error("pairly: %s not found", name);
  memset(comz, 0xff, sizeof comz);
  for (auto &l : lenz) l = -1;
  const char *s = text.bytes.get(), *end = s + text.size;
  for (int ln = 1; s < end; ++ln) {
    const char *nl = static_cast<const char *>(memchr(s, '\n', static_cast<size_t>(end - s)));
    const char *stop = nl ? nl : end;
    const char *nul = static_cast<const char *>(memchr(s, 0, static_cast<size_t>(stop - s)));
    size_t len = static_cast<size_t>(stop - s);
    if (len > LINEMAX || (nul && nl))
      error("pairly: %s line %d is not \"i j common len_i len_j\"", name, ln);
    if (nul) stop = nul;
    if (!blank(s, stop)) takeline(name, ln, s, stop);
    s = nl ? nl + 1 : end;
  }
  if (npair == 0) error("pairly: %s is empty", name);
  for (int i = 1; i < ntour; ++i)
    for (int j = i + 1; j <= ntour; ++j)
      if (comz[i][j] < 0) error("pairly: %s lacks the pair %d-%d", name, i, j);
}
