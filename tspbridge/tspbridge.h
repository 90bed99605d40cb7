// tspbridge.h: tspbridge, the bridge between TSPLIB files and the suite's
// own: TSPLIB instances become .MAT neighbour matrices, TSPLIB tours become
// .TOR files, coordinate files become TSPLIB instances, and recorded tours
// become TSPLIB tour files.
//
// The files' readers and writers are the formats library's (tsplib.h,
// vxy.h, tor.h, tourset.h, tourmap.h); what is left here is the program's
// own: the neighbour choice, the history's export and the output files.
// Only main.cpp, history.cpp and outfile.cpp touch the file system, and only
// main.cpp ends the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tor.h"
#include "tsplib.h"
#include "vxy.h"

// ---- nearest.cpp: the neighbour matrix ----
struct nb_matrix {
  int n = 0, k = 0;
  std::vector<int> ids;    // n x k 0-based neighbour ids, nearest first
  std::vector<int64_t> d;  // n x k distances
};

// floor(f d + 0.5) for every distance (f > 0).
void nb_scale(std::vector<int64_t> *dist, double f);
// The k nearest other nodes of every node (k already cut to n-1), nearest
// first, equal distances by the lower node number.
void nb_choose(int n, const int64_t *dist, int k, nb_matrix *m);
// The largest triangle ratio the mapper's survey finds among the kept
// neighbours (0 when no triangle can be tested).
double nb_peakratio(const nb_matrix &m);
// The .MAT text with CR LF line ends.
std::string nb_mattext(const nb_matrix &m);

// ---- history.cpp: the recorded tours of a set ----
struct hist_tour {
  int rank;  // 1-based
  int32_t totdist;
  int nhit;
  std::vector<int> nodes;  // 1-based; a trip set's path without the stargate
};
struct hist_set {
  int ncity = 0, trip = 0, nmaps = 0;
  std::vector<hist_tour> tours;  // rank order
};
// Reads the set named matname from the registry and history files of the
// current directory (the files are only read).
bool hist_read(const std::string &matname, const std::string &setbin, const std::string &mapbin,
               hist_set *h, std::string *err);
std::string hist_tourtext(const hist_tour &t, const hist_set &h, const std::string &name,
                          const std::string &matname);

// ---- outfile.cpp: files in and out ----
// The default output name: the file's name up to its first dot, upper case,
// at most 8 characters, then ext ("" when nothing is left).
std::string tb_stem(const std::string &path);
std::string tb_casetwin(const std::string &path);
