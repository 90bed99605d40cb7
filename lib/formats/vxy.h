// vxy.h: the mapper's coordinate files (.VXY, .MXY):
//   "NAME - Virtual XY coordinates for N cities.  See also MATFIL"
//   "---"
//   "%3d %7.0f %7.0f" per city, numbered 1 to N in order
// with CR LF line ends (LF alone is read too).
#pragma once
#include <string>
#include <vector>

#include "tsplib.h"

struct vxy_set {
  std::string matfil;          // the matrix named in the header
  std::vector<tsp_point> pts;  // by city, z 0
};

// Reads the text of a coordinate file; false with "FILE line N: ..." in
// *err when it is refused (N outside 1 to 400, a city line without its own
// number or two coordinates of at most 1e9 across, a file cut short).
bool vxy_read(const std::string &text, const std::string &file, vxy_set *v, std::string *err);
// The text of a coordinate file named name (as its header gives it).
std::string vxy_text(const std::string &name, const vxy_set &v);
// A TSPLIB instance (EUC_2D, NODE_COORD_SECTION, LF line ends) of the cities.
std::string vxy_tsptext(const vxy_set &v, const std::string &name, const std::string &from);
