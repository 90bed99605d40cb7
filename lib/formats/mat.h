// mat.h: the problem-set matrix (.MAT), read as the loader reads it.
//
// Text with DOS line ends (CR LF; a bare LF reads the same; a CR counts as
// a line end only before an LF) that ends at the end of the file or at an
// end-of-file character 1Ah.  A line holds at most 199 characters, its line
// end counting as one; a NUL ends what is read of a line.  Numbers read as
// atol reads them (leading blanks, a sign, the digits up to the first other
// character; no digits give 0; held at a long's range beyond it).
//
//   12 cities, 8 neighbors           row 1: the city count (commas or spaces
//                                    end it), the word "cities" (any case;
//                                    ended by "*", comma or space), then after
//                                    that one character and any spaces the
//                                    neighbour count K, up to the next space
//   City 1  Aberdeen                 after at most one empty line: "City" (any
//                                    case) and the number ("*", commas and
//                                    spaces separate; trailing characters
//                                    outside '!'..'~' dropped first); the rest
//                                    of the line, blanks trimmed, is the label
//   3 40  7 52  2 61  9 77  ...      the list: depth pairs "id dist" (1-based
//   5 90  11 95                      id), fields separated by spaces only, a
//                                    pair on one line, the list running on
//                                    over further lines that are not blank;
//                                    pairs after the last needed one are
//                                    passed over.  Its first line holds 1 to
//                                    198 characters, and is there even when
//                                    depth is 0 (but for the last city).
//
// depth, the pairs read per city, is K cut to the city count less one and
// to MAXDEPTH (0 when K is below 1).  A line of row 1 or a City line longer
// than 198 characters is read as its first 198, the rest passed over; a list
// line that long is refused.
//
// Distances are given as read: the loader's sign flip and inversion are its
// own.  A strict read (for programs that need not read every file the
// loader reads) also refuses what the loader reads with a warning or as
// atol would: a City number other than its place, a negative K, and a field
// that is not a whole number (blanks may stand around its digits).
//
// Everything here is plain data in and out: the caller reads the file (a
// whole-file read, dos_slurp) and the text is parsed where it lies.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tourset.h"

enum mat_fault {
  MAT_OK,
  MAT_EMPTY,        // the text holds no row 1
  MAT_COUNT,        // the city count is not 1 to MAXCITY (value: the count)
  MAT_WORD,         // no "cities" after the count (field: what stands there)
  MAT_NBRS,         // no neighbour count
  MAT_NEGATIVE,     // strict: a neighbour count below 0
  MAT_ENDS_BEFORE,  // the text ends before the City line of city
  MAT_NOT_CITY,     // no "City" (field: what stands there)
  MAT_NO_NUMBER,    // no number after "City"
  MAT_CITY_NUMBER,  // strict: the City number is not the city's place
  MAT_RECORD,       // the list's first line empty or longer than 198 characters
  MAT_ENDS_LIST,    // the text ends inside the list
  MAT_BLANK_LINE,   // a blank line inside the list
  MAT_ID,           // a neighbour id outside 1 to the city count (field: it)
  MAT_NO_DIST,      // a neighbour id without its distance on its line
  MAT_DIST,         // a distance outside 16 bits (value: it, clamped to a long)
  MAT_NOT_NUMBER,   // strict: a field that is not a whole number (field: it)
};

struct mat_error {
  mat_fault fault = MAT_OK;
  int line = 0;        // the line it was met on (0 when no line was read)
  int city = 0;        // the city's place, 1-based (0 for row 1)
  long number = 0;     // the number its City line gives (the loader names it)
  long value = 0;      // the count or distance read (MAT_COUNT, MAT_DIST)
  long id = 0;         // the 0-based neighbour id (MAT_NO_DIST, MAT_DIST)
  std::string field;   // the field read (MAT_WORD, MAT_NOT_CITY, MAT_ID, MAT_NOT_NUMBER)
  std::string reason;  // in words, e.g. "the file ends inside the list of city 3"
};

// The text as it is parsed: a cursor over it, and what row 1 fixed.
struct mat_reader {
  const char *at = nullptr, *end = nullptr;  // what is left of the text, up to any 1Ah
  int line = 0;                              // lines read
  bool strict = false;
  int n = 0;      // cities (after mat_head)
  int depth = 0;  // pairs read per city (after mat_head)
};

struct mat_head {
  int n = 0;      // cities, 1 to MAXCITY
  long k = 0;     // the neighbour count as row 1 gives it
  int depth = 0;  // pairs read per city
};

// The steps, for a caller that acts between them (the loader warns and
// pauses at a City number out of place): row 1, then for each city i in
// order its City line and its list.  Each gives false with *e filled at
// the first fault (the steps write *e only then, so give them a fresh one);
// the reader is then not to be used further.
void mat_begin(mat_reader *r, const char *text, size_t size, bool strict);
bool mat_readhead(mat_reader *r, mat_head *h, mat_error *e);
bool mat_readcity(mat_reader *r, int i, long *number, std::string_view *label, mat_error *e);
// The list of city i (its City line gave number): depth ids (0-based) and
// distances, in the order the file gives them.
bool mat_readlist(mat_reader *r, int i, long number, int16_t *id, int16_t *dist, mat_error *e);

// A whole matrix.
struct mat_file {
  int n = 0;
  long k = 0;
  int depth = 0;
  std::vector<long> number;        // by city: the number its City line gives
  std::vector<std::string> label;  // by city: its label, "" where none
  std::vector<int16_t> id, dist;   // n x depth, row by row, as read
};
bool mat_parse(const char *text, size_t size, bool strict, mat_file *m, mat_error *e);
