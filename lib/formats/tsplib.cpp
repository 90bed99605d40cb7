// tsplib.cpp: the reader of TSPLIB instances (TYPE TSP).
//
// Exported functions:
//   tsp_read(text, file, inst, err, warn): the keywords NAME, TYPE (TSP),
//       COMMENT, DIMENSION (1 to 400), EDGE_WEIGHT_TYPE (EUC_2D, EUC_3D,
//       CEIL_2D, MAN_2D, MAN_3D, MAX_2D, MAX_3D, ATT, GEO, EXPLICIT),
//       EDGE_WEIGHT_FORMAT (the nine matrix forms, or FUNCTION), the
//       sections NODE_COORD_SECTION and EDGE_WEIGHT_SECTION, and EOF.
//       DISPLAY_DATA_SECTION and FIXED_EDGES_SECTION are read and set aside,
//       as are NODE_COORD_TYPE, DISPLAY_DATA_TYPE, EDGE_DATA_FORMAT and
//       CAPACITY; any other keyword line is skipped with a warning.  Every
//       number is checked: node numbers 1 to DIMENSION, each once;
//       coordinates finite and at most 1e9 across; explicit weights whole,
//       0 to 1e9, and a full matrix symmetric.  DIMENSION, EDGE_WEIGHT_TYPE
//       and EDGE_WEIGHT_FORMAT given again with another value are refused.
//       Messages: "FILE line N: ...".
#include <cmath>
#include <cstdio>

#include "tsplib.h"
#include "tsplex.h"

namespace {

struct reader {
  tsp_lexer lx;
  tsp_instance *inst;
  std::string *err, *warn;
  int ncoord = 0;  // coordinates per node: from the type or NODE_COORD_TYPE
  bool coords = false, weights = false;
  std::vector<int64_t> w;  // the EDGE_WEIGHT_SECTION as given
};

bool rd_dimension(reader *r, const std::string &value, int at) {
  long long n;
  if (!lx_integer(value, &n) || n < 1 || n > TB_MAXDIM)
    return lx_fail(&r->lx, at, r->err, "DIMENSION %s is not a number of nodes",
                   lx_quote(value).c_str());
  if (n > TB_MAXCITY)
    return lx_fail(&r->lx, at, r->err, "DIMENSION %lld: a .MAT holds at most %d cities", n,
                   TB_MAXCITY);
  // The sections already read were sized by the first DIMENSION.
  if (r->inst->n != 0 && n != r->inst->n)
    return lx_fail(&r->lx, at, r->err, "DIMENSION %lld after DIMENSION %d", n, r->inst->n);
  r->inst->n = static_cast<int>(n);
  return true;
}

bool rd_type(reader *r, const std::string &value, int at) {
  std::string word = value.substr(0, value.find(' '));
  if (word != "TSP")
    return lx_fail(&r->lx, at, r->err, "TYPE %s: only symmetric TSP instances can be converted",
                   lx_quote(value).c_str());
  return true;
}

bool rd_wtype(reader *r, const std::string &value, int at) {
  int t = tsp_wtypeof(value);
  if (t == W_NONE)
    return lx_fail(&r->lx, at, r->err, "EDGE_WEIGHT_TYPE %s is not supported",
                   lx_quote(value).c_str());
  if (r->inst->wtype != W_NONE && t != r->inst->wtype)
    return lx_fail(&r->lx, at, r->err, "EDGE_WEIGHT_TYPE %s after EDGE_WEIGHT_TYPE %s",
                   tsp_wtypename(t), tsp_wtypename(r->inst->wtype));
  r->inst->wtype = t;
  if (t != W_EXPLICIT) r->ncoord = tsp_dims(t);
  return true;
}

bool rd_wformat(reader *r, const std::string &value, int at) {
  if (value == "FUNCTION") return true;
  int f = tsp_wformatof(value);
  if (f == F_NONE)
    return lx_fail(&r->lx, at, r->err, "EDGE_WEIGHT_FORMAT %s is not supported",
                   lx_quote(value).c_str());
  // An EDGE_WEIGHT_SECTION already read holds as many weights as the first format calls for.
  if (r->inst->wformat != F_NONE && f != r->inst->wformat)
    return lx_fail(&r->lx, at, r->err, "EDGE_WEIGHT_FORMAT %s after EDGE_WEIGHT_FORMAT %s",
                   tsp_wformatname(f), tsp_wformatname(r->inst->wformat));
  r->inst->wformat = f;
  return true;
}

bool rd_coordtype(reader *r, const std::string &value) {
  if (value == "TWOD_COORDS" && r->ncoord == 0) r->ncoord = 2;
  if (value == "THREED_COORDS" && r->ncoord == 0) r->ncoord = 3;
  return true;
}

// The next token of a section as a number; the end of the file is an error.
bool rd_number(reader *r, const char *section, bool whole, double *v, int *at) {
  std::string tok;
  if (!lx_token(&r->lx, &tok, at))
    return lx_fail(&r->lx, r->lx.line, r->err, "the file ends inside %s", section);
  long long iv;
  if (whole) {
    if (!lx_integer(tok, &iv))
      return lx_fail(&r->lx, *at, r->err, "%s in %s is not a whole number", lx_quote(tok).c_str(),
                     section);
    *v = static_cast<double>(iv);
    return true;
  }
  if (!lx_real(tok, v) || std::fabs(*v) > TB_MAXCOORD)
    return lx_fail(&r->lx, *at, r->err, "%s in %s is not a coordinate (a number of at most 1e9)",
                   lx_quote(tok).c_str(), section);
  return true;
}

// n lines of a node number and ncoord coordinates; into pts when kept.
bool rd_nodes(reader *r, const char *section, int ncoord, std::vector<tsp_point> *pts) {
  int n = r->inst->n;
  std::vector<char> seen(static_cast<size_t>(n), 0);
  pts->assign(static_cast<size_t>(n), tsp_point{0, 0, 0});
  for (int i = 0; i < n; ++i) {
    double id, c[3] = {0, 0, 0};
    int at;
    if (!rd_number(r, section, true, &id, &at)) return false;
    if (id < 1 || id > n)
      return lx_fail(&r->lx, at, r->err, "node %.0f in %s is outside 1 to %d", id, section, n);
    if (seen[static_cast<size_t>(id) - 1])
      return lx_fail(&r->lx, at, r->err, "node %.0f listed twice in %s", id, section);
    seen[static_cast<size_t>(id) - 1] = 1;
    for (int k = 0; k < ncoord; ++k)
      if (!rd_number(r, section, false, &c[k], &at)) return false;
    (*pts)[static_cast<size_t>(id) - 1] = tsp_point{c[0], c[1], c[2]};
  }
  return true;
}

bool rd_needdim(reader *r, const char *section, int at) {
  if (r->inst->n > 0) return true;
  return lx_fail(&r->lx, at, r->err, "%s before DIMENSION", section);
}

bool rd_coords(reader *r, int at) {
  if (!rd_needdim(r, "NODE_COORD_SECTION", at)) return false;
  if (r->ncoord == 0)
    return lx_fail(&r->lx, at, r->err,
                   "NODE_COORD_SECTION before an EDGE_WEIGHT_TYPE with coordinates");
  r->coords = true;
  return rd_nodes(r, "NODE_COORD_SECTION", r->ncoord, &r->inst->pts);
}

bool rd_weights(reader *r, int at) {
  if (!rd_needdim(r, "EDGE_WEIGHT_SECTION", at)) return false;
  if (r->inst->wtype != W_EXPLICIT || r->inst->wformat == F_NONE)
    return lx_fail(
        &r->lx, at, r->err,
        "EDGE_WEIGHT_SECTION needs EDGE_WEIGHT_TYPE EXPLICIT and an EDGE_WEIGHT_FORMAT first");
  long count = tsp_nweights(r->inst->wformat, r->inst->n);
  r->w.assign(static_cast<size_t>(count), 0);
  for (long k = 0; k < count; ++k) {
    double v;
    int wat;
    if (!rd_number(r, "EDGE_WEIGHT_SECTION", true, &v, &wat)) return false;
    if (v < 0 || v > static_cast<double>(TB_MAXWEIGHT))
      return lx_fail(&r->lx, wat, r->err, "weight %.0f in EDGE_WEIGHT_SECTION is outside 0 to %lld",
                     v, static_cast<long long>(TB_MAXWEIGHT));
    r->w[static_cast<size_t>(k)] = static_cast<int64_t>(v);
  }
  r->weights = true;
  return true;
}

// Pairs of nodes up to a -1, set aside.
bool rd_fixed(reader *r) {
  for (;;) {
    double v;
    int at;
    if (!rd_number(r, "FIXED_EDGES_SECTION", true, &v, &at)) return false;
    if (v == -1) return true;
    if (v < 1 || v > r->inst->n)
      return lx_fail(&r->lx, at, r->err, "node %.0f in FIXED_EDGES_SECTION is outside 1 to %d", v,
                     r->inst->n);
  }
}

bool rd_section(reader *r, const std::string &key, int at) {
  if (key == "NODE_COORD_SECTION") return rd_coords(r, at);
  if (key == "EDGE_WEIGHT_SECTION") return rd_weights(r, at);
  if (key == "FIXED_EDGES_SECTION") return rd_needdim(r, "FIXED_EDGES_SECTION", at) && rd_fixed(r);
  if (key == "DISPLAY_DATA_SECTION") {
    std::vector<tsp_point> unused;
    return rd_needdim(r, "DISPLAY_DATA_SECTION", at) &&
           rd_nodes(r, "DISPLAY_DATA_SECTION", 2, &unused);
  }
  return lx_fail(&r->lx, at, r->err, "%s cannot be read in a TSP instance", key.c_str());
}

// One keyword line; false on a refusal.  *done at EOF.
bool rd_keyword(reader *r, const std::string &key, const std::string &value, int at, bool *done) {
  if (key == "EOF")
    *done = true;
  else if (key == "NAME")
    r->inst->name = value;
  else if (key == "TYPE")
    return rd_type(r, value, at);
  else if (key == "DIMENSION")
    return rd_dimension(r, value, at);
  else if (key == "EDGE_WEIGHT_TYPE")
    return rd_wtype(r, value, at);
  else if (key == "EDGE_WEIGHT_FORMAT")
    return rd_wformat(r, value, at);
  else if (key == "NODE_COORD_TYPE")
    return rd_coordtype(r, value);
  else if (key == "COMMENT" || key == "DISPLAY_DATA_TYPE" || key == "EDGE_DATA_FORMAT" ||
           key == "CAPACITY") {
  } else if (key.size() > 8 && key.compare(key.size() - 8, 8, "_SECTION") == 0)
    return rd_section(r, key, at);
  else if (!key.empty() &&
           (isdigit(static_cast<unsigned char>(key[0])) || key[0] == '-' || key[0] == '.'))
    return lx_fail(&r->lx, at, r->err,
                   "number %s outside any section (more data than DIMENSION calls for?)",
                   lx_quote(key).c_str());
  else
    *r->warn += *r->lx.file + " line " + std::to_string(at) + ": skipped unknown line " +
                lx_quote(value.empty() ? key : key + " " + value) + "\n";
  return true;
}

// The matrix of an explicit instance; a full matrix must be symmetric.
bool rd_explicit(reader *r) {
  int n = r->inst->n;
  r->inst->dist.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  tsp_fullmatrix(r->inst->wformat, n, r->w.data(), r->inst->dist.data());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (r->inst->dist[static_cast<size_t>(i) * n + j] !=
          r->inst->dist[static_cast<size_t>(j) * n + i])
        return lx_fail(&r->lx, 0, r->err, "EDGE_WEIGHT_SECTION is not symmetric: nodes %d and %d",
                       i + 1, j + 1);
  return true;
}

bool rd_finish(reader *r) {
  tsp_instance *in = r->inst;
  if (in->n == 0) return lx_fail(&r->lx, 0, r->err, "no DIMENSION");
  if (in->wtype == W_NONE) return lx_fail(&r->lx, 0, r->err, "no EDGE_WEIGHT_TYPE");
  if (in->wtype == W_EXPLICIT) {
    if (!r->weights) return lx_fail(&r->lx, 0, r->err, "no EDGE_WEIGHT_SECTION");
    return rd_explicit(r);
  }
  if (!r->coords) return lx_fail(&r->lx, 0, r->err, "no NODE_COORD_SECTION");
  int n = in->n;
  in->dist.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
  // The functions of coordinate differences give the same figure both ways
  // round (a difference and its negation have one magnitude), so each pair
  // is worked out once; GEO's is worked out both ways, as it always was.
  bool mirror = in->wtype != W_GEO;
  for (int i = 0; i < n; ++i)
    for (int j = mirror ? i + 1 : 0; j < n; ++j) {
      if (i == j) continue;
      int64_t d =
          tsp_dist(in->wtype, in->pts[static_cast<size_t>(i)], in->pts[static_cast<size_t>(j)]);
      in->dist[static_cast<size_t>(i) * n + j] = d;
      if (mirror) in->dist[static_cast<size_t>(j) * n + i] = d;
    }
  return true;
}

}  // namespace

bool tsp_read(const std::string &text, const std::string &file, tsp_instance *inst,
              std::string *err, std::string *warn) {
  *inst = tsp_instance();
  reader r{{&text, &file}, inst, err, warn, 0, false, false, {}};
  std::string key, value;
  int at;
  bool done = false;
  while (!done && lx_keyline(&r.lx, &key, &value, &at))
    if (!rd_keyword(&r, key, value, at, &done)) return false;
  return rd_finish(&r);
}
