// tsplib.h: TSPLIB instances and tour files, read from their text, and
// TSPLIB's distance functions.
//
// The readers take a file's text and its name (for messages) and return
// false with one message "FILE line N: ..." in *err when they refuse the
// input; warnings (keywords skipped) are appended to *warn, one line each.
// Nothing here touches the file system or ends the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int TB_MAXCITY = 400;               // cities a .MAT may hold
inline constexpr int TB_MAXK = 32;                   // neighbours a .MAT may keep per city
inline constexpr int TB_MAXDIM = 100000;             // DIMENSION read at all; beyond is damage
inline constexpr double TB_MAXCOORD = 1e9;           // largest coordinate magnitude accepted
inline constexpr int64_t TB_MAXWEIGHT = 1000000000;  // largest explicit weight
inline constexpr long TB_MAXFILE = 16L << 20;        // bytes read of any input file

// ---- tspdist.cpp: TSPLIB's distance functions ----
enum tsp_wtype {
  W_EUC_2D,
  W_EUC_3D,
  W_CEIL_2D,
  W_MAN_2D,
  W_MAN_3D,
  W_MAX_2D,
  W_MAX_3D,
  W_ATT,
  W_GEO,
  W_EXPLICIT,
  W_NONE
};
enum tsp_wformat {
  F_FULL_MATRIX,
  F_UPPER_ROW,
  F_LOWER_ROW,
  F_UPPER_DIAG_ROW,
  F_LOWER_DIAG_ROW,
  F_UPPER_COL,
  F_LOWER_COL,
  F_UPPER_DIAG_COL,
  F_LOWER_DIAG_COL,
  F_NONE
};

// A point of a coordinate instance; z is 0 for two-dimensional types.
struct tsp_point {
  double x, y, z;
};

// The name of a type or format as TSPLIB spells it, and back (W_NONE, F_NONE
// for an unknown word).
const char *tsp_wtypename(int t);
int tsp_wtypeof(const std::string &word);
const char *tsp_wformatname(int f);
int tsp_wformatof(const std::string &word);
int tsp_dims(int t);  // coordinates per node: 2 or 3; 0 for EXPLICIT

int64_t tsp_nint(double v);  // (int)(v + 0.5), TSPLIB's rounding
int64_t dist_euc2d(tsp_point a, tsp_point b);
int64_t dist_euc3d(tsp_point a, tsp_point b);
int64_t dist_ceil2d(tsp_point a, tsp_point b);
int64_t dist_man2d(tsp_point a, tsp_point b);
int64_t dist_man3d(tsp_point a, tsp_point b);
int64_t dist_max2d(tsp_point a, tsp_point b);
int64_t dist_max3d(tsp_point a, tsp_point b);
int64_t dist_att(tsp_point a, tsp_point b);
int64_t dist_geo(tsp_point a, tsp_point b);
int64_t tsp_dist(int t, tsp_point a, tsp_point b);  // by type; not EXPLICIT

// The number of weights an EDGE_WEIGHT_SECTION of that format holds for n
// nodes, and the full n x n matrix (row-major) from those weights.
long tsp_nweights(int f, int n);
void tsp_fullmatrix(int f, int n, const int64_t *w, int64_t *full);

// ---- tsplib.cpp: the TSPLIB reader ----
struct tsp_instance {
  std::string name;            // NAME, or "" when the file has none
  int n = 0;                   // DIMENSION
  int wtype = W_NONE;          // EDGE_WEIGHT_TYPE
  int wformat = F_NONE;        // EDGE_WEIGHT_FORMAT (EXPLICIT only)
  std::vector<tsp_point> pts;  // NODE_COORD_SECTION, by node (types with coordinates)
  std::vector<int64_t> dist;   // n x n distances, row-major, diagonal 0
};

// Reads a TSPLIB file of TYPE TSP.  Warnings (keywords skipped) are appended
// to *warn, one line each.  On success inst->dist holds every distance by the
// instance's own function.
bool tsp_read(const std::string &text, const std::string &file, tsp_instance *inst,
              std::string *err, std::string *warn);

// A TSPLIB TOUR file: its DIMENSION and the first tour of its TOUR_SECTION
// (1-based node numbers), checked to visit every node 1..DIMENSION once.
struct tsp_tour {
  std::string name;
  int n = 0;
  std::vector<int> nodes;
};
bool tour_read(const std::string &text, const std::string &file, tsp_tour *tour, std::string *err,
               std::string *warn);
