// tor.h: the .TOR tour file: a header line, a line holding "---", then one
// line per city, "running-number city-number" (1-based), CR LF line ends.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "tsplib.h"

// The .TOR text of a TSPLIB tour; the header names the file it came from.
std::string tor_text(const tsp_tour &t, const std::string &from);

// The city number of a city line: the second field, after the first field
// (ending at a space) and any "*", "," and spaces; it ends at "*", "," or a
// space and is read as an optional sign and digits (0 for none).  Returns
// false when the line has no second field (*n is then 0).
bool tor_city(const char *line, long *n);

// Skips the header up to and including the first line holding "---", then
// reads the city numbers of at most `want` lines, in order (a line without
// a city number gives 0).  The numbers are not checked: the caller knows
// its range.  Lines are read as dos_getline reads them.
std::vector<long> tor_read(FILE *f, int want);
