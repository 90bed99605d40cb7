// tspbridge.h: tspbridge, the bridge between TSPLIB files and the suite's
// own: TSPLIB instances become .MAT neighbour matrices, TSPLIB tours become
// .TOR files, coordinate files become TSPLIB instances, and recorded tours
// become TSPLIB tour files.
//
// The readers and converters are plain functions over plain data: they take
// a file's text and its name (for messages) and return false with one
// message in *err when they refuse the input.  Only main.cpp and outfile.cpp
// touch the file system or end the program.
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

// ---- tourfile.cpp: the .TOR text ----
std::string tor_text(const tsp_tour &t, const std::string &from);

// ---- vxyfile.cpp: coordinate files and TSPLIB instances written from them ----
struct vxy_set {
  std::string matfil;          // the matrix named in the header
  std::vector<tsp_point> pts;  // by city, z 0
};
bool vxy_read(const std::string &text, const std::string &file, vxy_set *v, std::string *err);
std::string vxy_tsptext(const vxy_set &v, const std::string &name, const std::string &from);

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
// The whole of a file of at most TB_MAXFILE bytes.
bool tb_slurp(const std::string &path, std::string *text, std::string *err);
// Writes text to a temporary name beside path and renames it into place.
bool tb_publish(const std::string &path, const std::string &text, std::string *err);
// The default output name: the file's name up to its first dot, upper case,
// at most 8 characters, then ext ("" when nothing is left).
std::string tb_stem(const std::string &path);
std::string tb_casetwin(const std::string &path);
