// matfile.cpp: the .MAT text read into a set, with the city labels the
// loader passes over.
//
//   12 cities, 8 neighbors        the city count (1 to 400), "cities" (any
//                                 case), the neighbour count K; K is cut to
//                                 32 and to the cities less one, as the
//                                 loader cuts it
//   City 1  Aberdeen              "City" (any case), the number, a label
//   6 84  5 223  4 252 ...        K pairs "id dist" (1-based ids), over one
//                                 line or several; pairs beyond K are passed
//                                 over
//
// Blank lines are passed over.  Distances go into the loader's order: all
// negative (the first city's last one decides), their signs are flipped;
// a list that falls turns every distance d into max + min - d; a list that
// still falls then is refused, as the loader refuses it.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <strings.h>

#include "sources.h"

namespace {

struct mt_reader {
  const std::string *text;
  std::string name;
  size_t pos = 0;
  int line = 0;
};

bool mt_fail(const mt_reader &r, std::string *err, const std::string &what) {
  *err = r.name + " line " + std::to_string(r.line) + ": " + what;
  return false;
}

// The next line that is not blank, without its line end; false at the end
// (or at the end-of-file character 1Ah).
bool mt_line(mt_reader *r, std::string *line) {
  while (r->pos < r->text->size()) {
    size_t end = r->text->find('\n', r->pos);
    if (end == std::string::npos) end = r->text->size();
    *line = r->text->substr(r->pos, end - r->pos);
    r->pos = end + 1;
    ++r->line;
    size_t eof = line->find('\x1a');
    if (eof != std::string::npos) line->resize(eof), r->pos = r->text->size();
    if (!line->empty() && line->back() == '\r') line->pop_back();
    if (line->find_first_not_of(" \t") != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> mt_fields(const std::string &line, const char *seps) {
  std::vector<std::string> f;
  size_t at = 0;
  while ((at = line.find_first_not_of(seps, at)) != std::string::npos) {
    size_t end = line.find_first_of(seps, at);
    f.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return f;
}

bool mt_number(const std::string &s, long *v) {
  char *end = nullptr;
  errno = 0;
  *v = strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == 0 && errno == 0;
}

bool mt_head(mt_reader *r, tv_set *s, std::string *err) {
  std::string line;
  if (!mt_line(r, &line)) return mt_fail(*r, err, "the file is empty");
  std::vector<std::string> f = mt_fields(line, " \t,*");
  long n, k;
  if (f.size() < 3 || !mt_number(f[0], &n) || strncasecmp(f[1].c_str(), "cities", 6) != 0 ||
      !mt_number(f[2], &k))
    return mt_fail(*r, err, "expected \"N cities, K neighbors\"");
  if (n < 1 || n > 400) return mt_fail(*r, err, "the city count is not 1 to 400");
  if (k < 0) return mt_fail(*r, err, "the neighbour count is negative");
  s->n = static_cast<int>(n);
  s->k = static_cast<int>(std::min({k, n - 1, 32L}));
  return true;
}

// "City n label": the label is what follows the number, blanks trimmed.
bool mt_cityline(mt_reader *r, const std::string &line, int i, tv_set *s, std::string *err) {
  size_t at = line.find_first_not_of(" \t");
  if (strncasecmp(line.c_str() + at, "city", 4) != 0)
    return mt_fail(*r, err, "expected \"City " + std::to_string(i + 1) + "\"");
  at = line.find_first_not_of(" \t*,", at + 4);
  size_t end = at == std::string::npos ? at : line.find_first_of(" \t*,", at);
  long no;
  if (at == std::string::npos || !mt_number(line.substr(at, end - at), &no) || no != i + 1)
    return mt_fail(*r, err, "expected \"City " + std::to_string(i + 1) + "\"");
  size_t lab = end == std::string::npos ? end : line.find_first_not_of(" \t*,", end);
  std::string label = lab == std::string::npos ? "" : line.substr(lab);
  while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.pop_back();
  s->labels[static_cast<size_t>(i)] = label;
  return true;
}

bool mt_list(mt_reader *r, int i, tv_set *s, std::string *err) {
  std::string line;
  int got = 0;
  while (got < s->k) {
    if (!mt_line(r, &line))
      return mt_fail(*r, err, "the file ends inside the list of city " + std::to_string(i + 1));
    std::vector<std::string> f = mt_fields(line, " \t");
    for (size_t p = 0; p + 1 < f.size() && got < s->k; p += 2, ++got) {
      long id, dist;
      if (!mt_number(f[p], &id) || !mt_number(f[p + 1], &dist))
        return mt_fail(*r, err, "expected \"id distance\" pairs for city " + std::to_string(i + 1));
      if (id < 1 || id > s->n)
        return mt_fail(*r, err,
                       "neighbour " + f[p] + " of city " + std::to_string(i + 1) +
                           " is not a city of the set");
      if (dist < -32768 || dist > 32767)
        return mt_fail(*r, err, "distance " + f[p + 1] + " does not fit 16 bits");
      size_t slot = static_cast<size_t>(i * s->k + got);
      s->nb[slot] = static_cast<int>(id - 1);
      s->d[slot] = static_cast<int>(dist);
    }
  }
  return true;
}

// A line of numbers where a "City" line belongs.
bool mt_leftover(const std::string &line) {
  char c = line[line.find_first_not_of(" \t")];
  return isdigit(static_cast<unsigned char>(c)) || c == '-';
}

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
  mt_reader r{&text, name};
  if (!mt_head(&r, s, err)) return false;
  size_t slots = static_cast<size_t>(s->n) * static_cast<size_t>(s->k);
  s->nb.assign(slots, -1);
  s->d.assign(slots, 0);
  s->labels.assign(static_cast<size_t>(s->n), "");
  std::string line;
  for (int i = 0; i < s->n; ++i) {
    // Lines left of a list longer than K stand before the next "City".
    do
      if (!mt_line(&r, &line))
        return mt_fail(r, err, "the file ends before city " + std::to_string(i + 1));
    while (i > 0 && mt_leftover(line));
    if (!mt_cityline(&r, line, i, s, err) || !mt_list(&r, i, s, err)) return false;
  }
  return mt_order(s, err);
}
