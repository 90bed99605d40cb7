// matread.cpp: the loader's .MAT reading, over the matrix codec (mat.h),
// which parses the file read whole; here its faults become the loader's
// fatal messages and its City numbers the loader's warning.
//
// A .MAT file is text with DOS line ends (CR LF; a bare LF reads the same)
// and may end with the end-of-file character 1Ah.  A line holds at most 199
// characters, its line end counting as one.  Numbers read as atol reads them
// (leading blanks, a sign, the digits up to the first other character; no
// digits give 0).
//
//   12 cities, 8 neighbors           row 1: the city count (1 to 400; commas or
//                                    spaces end it), the word "cities" (any
//                                    case; ended by "*", comma or space), then
//                                    after that one character and any spaces
//                                    the neighbour count, up to the next space
//                                    (at most one empty line may come first)
//   City 1  Aberdeen                 "City" (any case) and the number; "*",
//                                    commas and spaces separate; the rest is a
//                                    label, ignored here
//   3 40  7 52  2 61  9 77  ...      the neighbour list: exactly depth pairs
//   5 90  11 95                      "id dist" (1-based id), nearest first,
//                                    fields separated by spaces only; a pair
//                                    stands on one line; the list may run on
//                                    over further lines; pairs after the last
//                                    needed one are ignored.  Its first line
//                                    holds 2 to 199 characters.
//
// Exported functions (the file is open between mat_open and mat_close):
//   mat_open(): opens matfil; "redmat: Cannot open %s".
//   mat_row1(count, nbrs): reads row 1; fatal "Number of cities (%d) out of
//       range 1 to %d", "Expected "cities" but read "%s" in %s row 1",
//       "redmat: neighbor count missing in %s row 1", "redmat: %s is empty".
//   mat_city(i): reads the record of city i into citz[i]->nz and diz[i].
//       Warns "Warning: Unexpected city index (%d) -- should be %d in %s"
//       with the pause; fatal "Expected "City" not "%s" in %s", "redmat:
//       input record too short or too long for city %d in %s", "redmat:
//       neighbor-city id %d out of range 0 to %d for city %d", "redmat: dist
//       to neighbor city %d not found for city %d", and for what no message
//       of the format covers: a missing city number, an empty continuation
//       line, a distance beyond 16 bits, an end of file inside a record.
//   mat_close().
// All fatal paths end through error (status 2).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core.h"
#include "mat.h"
#include "redmat.h"

namespace {

dos_file mattext;  // the file, read whole by mat_open
mat_reader matin;
mat_error matfault;  // the reader's first fault, which ends the run

}  // namespace

void mat_open() {
  if (!dos_slurp(matfil, &mattext)) {
    sysreason(matfil);
    error("redmat: Cannot open %s", matfil);
  }
  mat_begin(&matin, mattext.bytes.get(), mattext.size, false);
  matfault = mat_error{};
}

void mat_close() {
  mattext = dos_file{};
  matin = mat_reader{};
}

namespace {

// The neighbour id a field names, its number less 1, as decimal text.  It is
// worked out on the digits themselves, as atol reads them, so that a number
// past a long's range is shown as written rather than overflowing.
void mat_idtext(const char *f, char *out, size_t size) {
  while (isspace(static_cast<unsigned char>(*f))) ++f;  // as atol skips them
  bool neg = *f == '-';
  if (*f == '-' || *f == '+') ++f;
  f += strspn(f, "0");
  std::string mag(f, strspn(f, "0123456789"));
  if (mag.empty()) {
    snprintf(out, size, "-1");
    return;
  }
  // -m - 1 is -(m + 1); m - 1 for m >= 1 stays positive or 0.
  int carry = neg ? 1 : -1;
  for (size_t k = mag.size(); k-- > 0 && carry;) {
    int d = mag[k] - '0' + carry;
    carry = d > 9 ? 1 : d < 0 ? -1 : 0;
    mag[k] = static_cast<char>('0' + (d + 10) % 10);
  }
  if (carry > 0) mag.insert(mag.begin(), '1');
  size_t lead = mag.find_first_not_of('0');
  mag = lead == std::string::npos ? "0" : mag.substr(lead);
  snprintf(out, size, "%s%s", neg ? "-" : "", mag.c_str());
}

// The fault as the loader tells it, and the run's end.
[[noreturn]] void mat_fatal(const mat_error &e) {
  const char *field = e.field.c_str();
  switch (e.fault) {
    case MAT_EMPTY: error("redmat: %s is empty", matfil);
    case MAT_COUNT: error("Number of cities (%ld) out of range 1 to %d", e.value, MAXCITY);
    case MAT_WORD: error("Expected \"cities\" but read \"%s\" in %s row 1", field, matfil);
    case MAT_NBRS: error("redmat: neighbor count missing in %s row 1", matfil);
    case MAT_ENDS_BEFORE: error("redmat: %s ends before city %d", matfil, e.city);
    case MAT_NOT_CITY: error("Expected \"City\" not \"%s\" in %s", field, matfil);
    case MAT_NO_NUMBER: error("redmat: city number missing for city %d in %s", e.city, matfil);
    case MAT_RECORD:
      error("redmat: input record too short or too long for city %ld in %s", e.number, matfil);
    case MAT_ENDS_LIST: error("redmat: %s ends in the neighbor list of city %ld", matfil, e.number);
    case MAT_BLANK_LINE:
      error("redmat: empty line in the neighbor list of city %ld in %s", e.number, matfil);
    case MAT_ID: {
      char idtext[256];
      mat_idtext(field, idtext, sizeof idtext);
      error("redmat: neighbor-city id %s out of range 0 to %d for city %ld", idtext, ncity - 1,
            e.number);
    }
    case MAT_NO_DIST:
      error("redmat: dist to neighbor city %ld not found for city %ld", e.id, e.number);
    case MAT_DIST:
      error("redmat: dist %ld to neighbor city %ld out of range for city %ld", e.value, e.id,
            e.number);
    default:  // the faults of a strict read, which the loader does not ask for
      error("redmat: %s line %d: %s", matfil, e.line, e.reason.c_str());
  }
}

}  // namespace

void mat_row1(long *count, long *nbrs) {
  mat_head h;
  if (!mat_readhead(&matin, &h, &matfault)) mat_fatal(matfault);
  *count = h.n;
  *nbrs = h.k;
}

void mat_city(int i) {
  long n;
  std::string_view label;
  if (!mat_readcity(&matin, i, &n, &label, &matfault)) mat_fatal(matfault);
  if (n != i + 1) {
    rsay("Warning: Unexpected city index (%ld) -- should be %d in %s", n, i + 1, matfil);
    balk();
  }
  int16_t id[MAXDEPTH], dist[MAXDEPTH];
  if (!mat_readlist(&matin, i, n, id, dist, &matfault)) mat_fatal(matfault);
  for (int k = 0; k < matin.depth; ++k) {
    citz[i]->nz[k] = citz[id[k]];
    diz[i][k] = dist[k];
  }
}
