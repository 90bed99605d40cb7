// torfile.cpp: reading the .TOR tour solution file into the tour ring.
//
// Exported functions:
//   readtor()        resets the ring of kcity cities (each city alone, hit and
//                    dist 0), skips the header up to and including the first
//                    line holding "---", links the first kcity city lines into
//                    the ring (dist by span) in the order listed, firstcity the
//                    first one, and stores their ids in mapped.  Returns the
//                    number of cities read.  Fatal through error (status 2):
//                    "Unable to open %s", "City %d in %s out of range 1-%d"
//                    (a line without a city number counts as city 0),
//                    "ERROR - Former tour %s contains %d cities, not %d expected".
// Within:
//   tor_getline(f, line, size)  one read of at most size-1 characters into
//                    line: up to and including the line end, CR LF and LF
//                    alike giving "\n"; a Ctrl-Z ends the file.  0 at its end.
//   tor_city(line, n)  the city number of a city line: the second field,
//                    after the first field (ending at a space) and any "*",
//                    "," and spaces; it ends at "*", "," or a space and is
//                    read as an optional sign and digits (0 for none).
//                    Returns 0 when the line has no second field.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "enrolex.h"
#include "tsubs.h"

namespace {

int tor_getline(FILE *f, char *line, int size) {
  int len = 0;
  while (len < size - 1) {
    int ch = getc(f);
    if (ch == EOF) break;
    if (ch == 0x1a) {
      // The mark stays unread, so that every later read ends there too.
      ungetc(ch, f);
      break;
    }
    if (ch == '\r') {
      int next = getc(f);
      if (next == '\n')
        ch = '\n';
      else if (next != EOF)
        ungetc(next, f);
    }
    line[len++] = static_cast<char>(ch);
    if (ch == '\n') break;
  }
  line[len] = '\0';
  return len > 0;
}

int tor_sep(char ch) { return ch == '*' || ch == ',' || ch == ' '; }

int tor_city(const char *line, long *n) {
  const char *p = line;
  while (*p == ' ') ++p;
  while (*p && *p != ' ' && *p != '\n') ++p;
  while (tor_sep(*p)) ++p;
  *n = 0;
  if (*p == '\0' || *p == '\n') return 0;
  char field[200];
  size_t len = 0;
  while (p[len] && p[len] != '\n' && !tor_sep(p[len]) && len < sizeof field - 1) {
    field[len] = p[len];
    ++len;
  }
  field[len] = '\0';
  *n = strtol(field, nullptr, 10);
  return 1;
}

void tor_reset() {
  for (int id = 0; id < kcity; ++id) {
    citytype *c = citz[id];
    c->cid = static_cast<int16_t>(id);
    c->hit = 0;
    c->dist = 0;
    c->from = c;
    c->to = c;
  }
}

void tor_link(citytype *prev, citytype *c) {
  prev->to = c;
  prev->dist = static_cast<int16_t>(span(prev, c));
  c->from = prev;
}

}  // namespace

int readtor() {
  tor_reset();
  FILE *f = fopen(torfil, "rb");
  if (!f) error("Unable to open %s", torfil);
  char line[200];
  while (tor_getline(f, line, sizeof line))
    if (strstr(line, "---")) break;
  int citycount = 0;
  citytype *prev = nullptr;
  while (citycount < kcity && tor_getline(f, line, sizeof line)) {
    long n;
    tor_city(line, &n);
    if (n < 1 || n > kcity) {
      fclose(f);
      int shown = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
      error("City %d in %s out of range 1-%d", shown, torfil, kcity);
    }
    citytype *c = citz[n - 1];
    if (prev)
      tor_link(prev, c);
    else
      firstcity = c;
    prev = c;
    mapped[citycount++] = static_cast<int16_t>(n - 1);
  }
  if (prev) tor_link(prev, firstcity);
  fclose(f);
  if (citycount != kcity)
    error("ERROR - Former tour %s contains %d cities, not %d expected", torfil, citycount, kcity);
  return citycount;
}
