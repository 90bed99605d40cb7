// sources.h: every file tspview reads or writes, in one place: the .MAT
// matrix, coordinates (.VXY, .MXY or a TSPLIB instance), the recorded tours
// (TOURSET.BIN and TOURMAP.BIN, read under the directory's shared lock and
// never written) and tour files (.TOR, TSPLIB .tour); the picture is
// written whole by whole_save (whole.h).  Each returns false with one message in
// *err; none ends the program.
#pragma once
#include <string>
#include <vector>

#include "tspview.h"

// The matrix file at path as a set named after the file.  Its distances are
// turned into the loader's order as the loader turns them (all negative:
// signs flipped; falling lists: d' = max + min - d).
bool src_mat(const std::string &path, tv_set *s, std::string *err);
// The .MAT text itself (src_mat reads the file and calls it).
bool src_mattext(const std::string &text, const std::string &name, tv_set *s, std::string *err);

// The name of the file in dir whose name is want but for letter case ("" for none).
std::string src_findfile(const std::string &dir, const std::string &want);

// Coordinates of the set's cities from a coordinate file of the mapper or a
// TSPLIB instance with coordinates (by the name's extension, .tsp).
bool src_coords(const std::string &path, const tv_set &s, std::vector<tv_point> *xy,
                std::string *err);

// The set's entry in the registry of the current directory: *registered is
// false (and no error) when there is no TOURSET.BIN or it lacks the set.
// s->trip and the set's lower bound (*bound) are set from the entry; the
// recorded tours go to *tours, rank order, as rings of ids (a trip set's
// holding the stargate).
bool src_history(tv_set *s, bool *registered, long long *bound, std::vector<tv_tour> *tours,
                 std::string *err);

// The 1-based cities of a tour file: a .TOR (the city lines after "---") or
// a TSPLIB tour (.tour, any other name).
bool src_tourfile(const std::string &path, std::vector<int> *cities, std::string *err);
