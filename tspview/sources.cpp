// sources.cpp: the files tspview reads, through the formats library's
// readers (the coordinate file, TSPLIB instances and tours, the .TOR, the
// registry walker and the history's record codec), and the picture written
// whole or not at all.  See sources.h.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "infile.h"
#include "sources.h"
#include "tor.h"
#include "tourmap.h"
#include "tourset.h"
#include "tsplib.h"
#include "vxy.h"

namespace {

bool sr_fail(std::string *err, const std::string &text) {
  *err = text;
  return false;
}

bool sr_hasext(const std::string &path, const char *ext) {
  size_t n = path.size(), e = strlen(ext);
  return n > e && strcasecmp(path.c_str() + n - e, ext) == 0;
}

std::string sr_base(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sr_plain(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The directory's advisory lock, taken shared for reading (the lock every
// program of the suite takes on the directory before it reads the pair),
// and the open files, all let go on every way out.
struct sr_files {
  int dir = -1, reg = -1, map = -1;
  ~sr_files() {
    for (int fd : {map, reg, dir})
      if (fd >= 0) close(fd);  // closing the directory lets go of the lock
  }
};

bool sr_lock(sr_files *f, std::string *err) {
  f->dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int r;
  do r = f->dir < 0 ? -1 : flock(f->dir, LOCK_SH);
  while (r != 0 && errno == EINTR);
  if (r != 0)
    return sr_fail(err,
                   std::string("cannot lock the directory of TOURSET.BIN: ") + strerror(errno));
  return true;
}

// Record m of rank `rank` as a ring of the set's ids (a trip set's with the
// stargate, id n), checked as the loader checks a record.
bool sr_record(int fd, const maptype &m, int rank, const tv_set &s, tv_tour *t, std::string *err) {
  int16_t rec[CITYSLOTS];
  std::string which =
      "TOURMAP.BIN: record " + std::to_string(m.mapid) + " (rank " + std::to_string(rank) + ")";
  if (!tm_read(fd, m.mapid, rec)) return sr_fail(err, which + " lies beyond the end");
  int k = s.n + (s.trip ? 1 : 0), at;
  tm_status st = tm_check(rec, k, &at);
  if (st == TM_ID_RANGE)
    return sr_fail(err, which + " holds city id " + std::to_string(rec[at]) + " outside 0 to " +
                            std::to_string(k - 1));
  if (st == TM_ID_REPEATED)
    return sr_fail(err, which + " repeats city id " + std::to_string(rec[at]));
  t->ring.assign(rec, rec + k);
  t->length = m.totdist;
  t->rank = rank;
  t->hits = m.nhit;
  t->name = "rank " + std::to_string(rank);
  return true;
}

}  // namespace

bool src_mat(const std::string &path, tv_set *s, std::string *err) {
  std::string text;
  if (!tb_slurp(path, &text, err)) return false;
  return src_mattext(text, sr_base(path), s, err);
}

std::string src_findfile(const std::string &dir, const std::string &want) {
  std::string at = dir.empty() ? "." : dir;
  if (sr_plain(at + "/" + want)) return want;
  std::string found;
  DIR *d = opendir(at.c_str());
  while (dirent *e = d ? readdir(d) : nullptr)
    if (strcasecmp(e->d_name, want.c_str()) == 0 && sr_plain(at + "/" + e->d_name) &&
        (found.empty() || found > e->d_name))
      found = e->d_name;
  if (d) closedir(d);
  return found;
}

bool src_coords(const std::string &path, const tv_set &s, std::vector<tv_point> *xy,
                std::string *err) {
  std::string text, warn;
  if (!tb_slurp(path, &text, err)) return false;
  xy->clear();
  if (sr_hasext(path, ".tsp")) {
    tsp_instance inst;
    if (!tsp_read(text, path, &inst, err, &warn)) return false;
    if (inst.pts.empty()) return sr_fail(err, path + ": no NODE_COORD_SECTION to draw from");
    for (const tsp_point &p : inst.pts) xy->push_back(tv_point{p.x, p.y});
  } else {
    vxy_set v;
    if (!vxy_read(text, path, &v, err)) return false;
    for (const tsp_point &p : v.pts) xy->push_back(tv_point{p.x, p.y});
  }
  if (xy->size() != static_cast<size_t>(s.n))
    return sr_fail(err, path + " holds " + std::to_string(xy->size()) + " cities; " + s.name +
                            " has " + std::to_string(s.n));
  return true;
}

bool src_history(tv_set *s, bool *registered, long long *bound, std::vector<tv_tour> *tours,
                 std::string *err) {
  *registered = false;
  *bound = 0;
  tours->clear();
  sr_files f;
  if (!sr_lock(&f, err)) return false;
  f.reg = open("TOURSET.BIN", O_RDONLY | O_CLOEXEC);
  if (f.reg < 0) return true;  // no registry: no set has tours yet
  ts_set set;
  ts_status st = ts_lookup(ts_fdreader(&f.reg), s->name.c_str(), &set);
  if (st == TS_NOT_FOUND) return true;
  if (st != TS_OK) return sr_fail(err, std::string("TOURSET.BIN damaged: ") + ts_reason(st));
  if (set.head.ncity != s->n)
    return sr_fail(err, "TOURSET.BIN gives " + s->name + " " + std::to_string(set.head.ncity) +
                            " cities; the matrix has " + std::to_string(s->n));
  *registered = true;
  *bound = set.head.bestpossible;
  s->trip = set.head.trip != 0;
  if (set.head.nmaps == 0) return true;
  f.map = open("TOURMAP.BIN", O_RDONLY | O_CLOEXEC);
  if (f.map < 0) return sr_fail(err, "TOURMAP.BIN not found");
  for (int r = 0; r < set.head.nmaps; ++r) {
    tv_tour t;
    if (!sr_record(f.map, set.index[r], r + 1, *s, &t, err)) return false;
    tours->push_back(t);
  }
  return true;
}

bool src_tourfile(const std::string &path, std::vector<int> *cities, std::string *err) {
  cities->clear();
  if (sr_hasext(path, ".TOR")) {
    // As many city lines as a set can have; a tour of another set shows by
    // its count.
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return sr_fail(err, path + ": cannot open: " + strerror(errno));
    for (long c : tor_read(f, CITYSLOTS))
      cities->push_back(c < -CITYSLOTS || c > CITYSLOTS ? -1 : static_cast<int>(c));
    bool bad = ferror(f);
    fclose(f);
    return !bad || sr_fail(err, path + ": cannot read");
  }
  std::string text, warn;
  if (!tb_slurp(path, &text, err)) return false;
  tsp_tour t;
  if (!tour_read(text, path, &t, err, &warn)) return false;
  *cities = t.nodes;
  return true;
}
