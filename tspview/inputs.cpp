// inputs.cpp: the inputs of a picture (inputs.h).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "inputs.h"
#include "sources.h"

namespace {

bool in_fail(std::string *err, const std::string &text) {
  *err = text;
  return false;
}

}  // namespace

std::string in_folder(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string in_leaf(const std::string &path) { return path.substr(in_folder(path).size()); }

std::string in_stem(const std::string &path) {
  std::string name = in_leaf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool in_isrank(const std::string &t) {
  return !t.empty() && t.size() < 6 && t.find_first_not_of("0123456789") == std::string::npos;
}

bool in_load(const std::string &typed, bool history, in_set *s, std::string *err) {
  *s = in_set();
  std::string dir = in_folder(typed), found = src_findfile(dir, in_leaf(typed));
  if (found.empty()) return in_fail(err, typed + " not found");
  s->mat = dir + found;
  if (!src_mat(s->mat, &s->set, err)) return false;
  s->bound = tv_bound(s->set);
  if (!history) return true;
  // The registry is the one of the .MAT's folder, and so is the lock.
  int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (back < 0) return in_fail(err, "cannot open the working folder");
  bool ok = dir.empty() || chdir(dir.c_str()) == 0;
  if (!ok) *err = dir + ": cannot enter the folder";
  long long bound = 0;
  ok = ok && src_history(&s->set, &s->registered, &bound, &s->tours, err);
  if (s->registered) s->bound = bound;
  bool home = fchdir(back) == 0;
  close(back);
  if (!home) return in_fail(err, "cannot return to the working folder");
  return ok;
}

bool in_places(const in_set &s, const std::string &coords, const std::string &align,
               std::vector<tv_point> *xy, std::string *note, std::string *err) {
  std::string path = coords;
  if (path.empty()) {
    std::string dir = in_folder(s.mat), want = in_stem(s.mat) + ".VXY";
    std::string found = src_findfile(dir, want);
    if (found.empty())
      return in_fail(err, dir + want +
                              " not found: map the set with XYFORGE, which writes it, or give "
                              "the coordinates with --coords FILE");
    path = dir + found;
  }
  if (!src_coords(path, s.set, xy, err)) return false;
  *note = "coordinates " + in_leaf(path);
  if (align.empty()) return true;
  std::vector<tv_point> truth;
  if (!src_coords(align, s.set, &truth, err)) return false;
  double rms;
  *xy = tv_align(*xy, truth, &rms);
  char fit[64];
  snprintf(fit, sizeof fit, "%.1f", rms);
  *note += " turned onto " + in_leaf(align) + " (rms " + fit + ")";
  return true;
}

bool in_tour(const in_set &s, const std::string &t, tv_tour *tour, std::string *err) {
  *tour = tv_tour();
  if (in_isrank(t)) {
    int rank = atoi(t.c_str());
    size_t have = s.tours.size();
    if (rank < 1 || static_cast<size_t>(rank) > have)
      return in_fail(err, "rank " + t + " is not recorded for " + s.set.name + " (" +
                              std::to_string(have) +
                              (have == 1 ? " recorded tour)" : " recorded tours)"));
    *tour = s.tours[static_cast<size_t>(rank - 1)];
    return true;
  }
  std::vector<int> cities;
  if (!src_tourfile(t, &cities, err) || !tv_ring(s.set, cities, t, &tour->ring, &tour->length, err))
    return false;
  tour->name = in_leaf(t);
  return true;
}
