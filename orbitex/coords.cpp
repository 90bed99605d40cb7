// coords.cpp: the coordinate file the mapper writes for a set, read with
// the formats library's reader.
#include <fstream>
#include <sstream>

#include "orbitex.h"
#include "vxy.h"

namespace {

bool co_read(const std::string &name, std::string *text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

}  // namespace

bool orbitex_coords(const char *matname, std::vector<double> *x, std::vector<double> *y,
                    std::string *why) {
  std::string stem = matname;
  size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  for (const char *ext : {".VXY", ".MXY"}) {
    std::string text, err;
    if (!co_read(stem + ext, &text)) continue;
    vxy_set v;
    if (!vxy_read(text, stem + ext, &v, &err)) {
      *why = err;
      return false;
    }
    x->clear();
    y->clear();
    for (const tsp_point &p : v.pts) x->push_back(p.x), y->push_back(p.y);
    return true;
  }
  *why = "no " + stem + ".VXY or " + stem + ".MXY";
  return false;
}
