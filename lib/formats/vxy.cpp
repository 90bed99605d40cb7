// vxy.cpp: the mapper's coordinate files (.VXY, .MXY) in, TSPLIB
// instances out.
//
// Exported functions:
//   vxy_read(text, file, v, err): the layout the mapper writes:
//       "NAME - Virtual XY coordinates for N cities.  See also MATFIL"
//       "---"
//       "%3d %7.0f %7.0f" per city, numbered 1 to N in order
//       (CR LF or LF line ends).  N must be 1 to 400, every city line must
//       carry its own number and two coordinates of at most 1e9 across.
//       Lines after the last city are not read.
//   vxy_text(name, v): the file the mapper writes, CR LF line ends; a
//       coordinate is written rounded to a whole number.
//   vxy_tsptext(v, name, from): a TSPLIB instance of TYPE TSP with
//       EDGE_WEIGHT_TYPE EUC_2D and a NODE_COORD_SECTION, LF line ends.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vxy.h"
#include "tsplex.h"

namespace {

const char VXYHEAD[] = " - Virtual XY coordinates for ";

// Line `no` (1-based) of the text without its line end; false past the end.
bool vx_line(const std::string &text, size_t *pos, std::string *line) {
  if (*pos >= text.size()) return false;
  size_t end = text.find('\n', *pos);
  if (end == std::string::npos) end = text.size();
  *line = text.substr(*pos, end - *pos);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  *pos = end + 1;
  return true;
}

bool vx_header(const tsp_lexer *lx, const std::string &line, vxy_set *v, int *n, std::string *err) {
  size_t at = line.find(VXYHEAD);
  if (at == std::string::npos)
    return lx_fail(lx, 1, err, "not a coordinate file: no \"Virtual XY coordinates\" header");
  const char *p = line.c_str() + at + strlen(VXYHEAD);
  char *end = nullptr;
  long count = strtol(p, &end, 10);
  if (end == p || strncmp(end, " cities.", 8) != 0 || count < 1 || count > TB_MAXCITY)
    return lx_fail(lx, 1, err, "the header's city count is not 1 to %d", TB_MAXCITY);
  const char *also = strstr(end, "See also ");
  v->matfil = also ? also + 9 : "";
  *n = static_cast<int>(count);
  return true;
}

bool vx_city(const tsp_lexer *lx, const std::string &line, int i, vxy_set *v, std::string *err) {
  tsp_lexer in{&line, lx->file};
  std::string tok[3];
  int at;
  for (auto &t : tok)
    if (!lx_token(&in, &t, &at))
      return lx_fail(lx, i + 3, err, "city %d: expected number, X and Y", i + 1);
  long long id;
  if (!lx_integer(tok[0], &id) || id != i + 1)
    return lx_fail(lx, i + 3, err, "city number %s where %d belongs", lx_quote(tok[0]).c_str(),
                   i + 1);
  double x, y;
  if (!lx_real(tok[1], &x) || !lx_real(tok[2], &y) || std::fabs(x) > TB_MAXCOORD ||
      std::fabs(y) > TB_MAXCOORD)
    return lx_fail(lx, i + 3, err, "city %d: coordinates are not numbers of at most 1e9", i + 1);
  v->pts.push_back(tsp_point{x, y, 0});
  return true;
}

}  // namespace

bool vxy_read(const std::string &text, const std::string &file, vxy_set *v, std::string *err) {
  *v = vxy_set();
  tsp_lexer lx{&text, &file};
  size_t pos = 0;
  std::string line;
  int n = 0;
  if (!vx_line(text, &pos, &line)) return lx_fail(&lx, 0, err, "the file is empty");
  if (!vx_header(&lx, line, v, &n, err)) return false;
  if (!vx_line(text, &pos, &line) || line.compare(0, 3, "---") != 0)
    return lx_fail(&lx, 2, err, "expected the \"---\" line");
  for (int i = 0; i < n; ++i) {
    if (!vx_line(text, &pos, &line))
      return lx_fail(&lx, 0, err, "the file ends after %d of %d cities", i, n);
    if (!vx_city(&lx, line, i, v, err)) return false;
  }
  return true;
}

std::string vxy_text(const std::string &name, const vxy_set &v) {
  std::string s = name + VXYHEAD + std::to_string(v.pts.size()) + " cities.  See also " + v.matfil +
                  "\r\n---\r\n";
  char line[96];
  for (size_t i = 0; i < v.pts.size(); ++i) {
    snprintf(line, sizeof line, "%3zu %7.0f %7.0f\r\n", i + 1, v.pts[i].x, v.pts[i].y);
    s += line;
  }
  return s;
}

std::string vxy_tsptext(const vxy_set &v, const std::string &name, const std::string &from) {
  std::string s = "NAME : " + name + "\n";
  s += "COMMENT : " + from + ", virtual coordinates";
  if (!v.matfil.empty()) s += " of " + v.matfil;
  s += "\nTYPE : TSP\nDIMENSION : " + std::to_string(v.pts.size()) + "\n";
  s += "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
  char line[96];
  for (size_t i = 0; i < v.pts.size(); ++i) {
    // + 0.0 turns a negative zero ("-0" in the file) into 0.
    snprintf(line, sizeof line, "%zu %.15g %.15g\n", i + 1, v.pts[i].x + 0.0, v.pts[i].y + 0.0);
    s += line;
  }
  return s + "EOF\n";
}
