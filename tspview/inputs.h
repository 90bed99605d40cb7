// inputs.h: what a picture is drawn from, gathered from the files named on
// a command line (through sources.h): the set with its recorded tours, the
// cities' places, a tour by rank or from a file.  Each returns false with
// one message in *err; none ends the program.  Paths are as the user typed
// them; a .MAT with a folder part has its registry and coordinate file in
// that folder.
#pragma once
#include <string>
#include <vector>

#include "tspview.h"

struct in_set {
  std::string mat;  // the .MAT's path, its name as the folder spells it
  tv_set set;
  bool registered = false;  // the registry holds the set
  long long bound = 0;      // the set's lower bound: the registry's, else as the loader computes it
  std::vector<tv_tour> tours;  // its recorded tours, rank order
};

// The folder part of a path ("" or ending in "/"), the name after it, and
// the name without its last extension.
std::string in_folder(const std::string &path);
std::string in_leaf(const std::string &path);
std::string in_stem(const std::string &path);
// True for a rank number ("1", "12"), false for a tour file's name.
bool in_isrank(const std::string &t);

// The .MAT typed (found whatever its letter case), read, and with history
// its registry entry and recorded tours, read in its folder under the
// directory's shared lock (a map needs neither).
bool in_load(const std::string &typed, bool history, in_set *s, std::string *err);
// The cities' places: from coords (a .VXY, .MXY or TSPLIB .tsp) or the
// set's own .VXY, turned onto align's (a .tsp) when align is not "".
// *note says where they came from, for the title.
bool in_places(const in_set &s, const std::string &coords, const std::string &align,
               std::vector<tv_point> *xy, std::string *note, std::string *err);
// A recorded tour by rank, or a tour file checked against the set.
bool in_tour(const in_set &s, const std::string &t, tv_tour *tour, std::string *err);
