// matfile.cpp: the .MAT text read into a set, through the matrix codec
// (mat.h) in its strict read, with the city labels the loader passes over.
//
// The codec reads what the loader reads (K cut to 32 and to the cities less
// one), and refuses besides a City number out of its place, a negative K
// and a field that is not a whole number, where the loader warns or reads
// as atol would.  Distances go into the loader's order: all negative (the
// first city's last one decides), their signs are flipped; a list that
// falls turns every distance d into max + min - d; a list that still falls
// then is refused, as the loader refuses it.
#include <algorithm>

#include "mat.h"
#include "sources.h"

namespace {

bool mt_falls(const tv_set &s) {
  for (int i = 0; i < s.n; ++i)
    for (int q = 0; q + 1 < s.k; ++q)
      if (s.d[static_cast<size_t>(i * s.k + q + 1)] < s.d[static_cast<size_t>(i * s.k + q)])
        return true;
  return false;
}

bool mt_order(tv_set *s, std::string *err) {
  if (s->k < 1) return true;
  if (s->d[static_cast<size_t>(s->k - 1)] < 0)
    for (int &d : s->d) d = -d;
  if (!mt_falls(*s)) return true;
  int lo = *std::min_element(s->d.begin(), s->d.end());
  int hi = *std::max_element(s->d.begin(), s->d.end());
  for (int &d : s->d) d = hi + lo - d;
  if (!mt_falls(*s)) return true;
  *err = s->name + ": neighbour distances are not all in rising or falling order";
  return false;
}

}  // namespace

bool src_mattext(const std::string &text, const std::string &name, tv_set *s, std::string *err) {
  *s = tv_set();
  s->name = name;
  mat_file m;
  mat_error e;
  if (!mat_parse(text.data(), text.size(), true, &m, &e)) {
    *err = name + " line " + std::to_string(e.line) + ": " + e.reason;
    return false;
  }
  s->n = m.n;
  s->k = m.depth;
  s->nb.assign(m.id.begin(), m.id.end());
  s->d.assign(m.dist.begin(), m.dist.end());
  s->labels = std::move(m.label);
  return mt_order(s, err);
}
