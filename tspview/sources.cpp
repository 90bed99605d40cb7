// sources.cpp: the files tspview reads through the suite's readers (the
// coordinate, TSPLIB and history readers of tspbridgelib), and the picture
// written whole or not at all.  See sources.h.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sources.h"
#include "tspbridge.h"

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

// A .TOR: the city number is each line's second field, after the "---" line.
bool sr_tor(const std::string &text, const std::string &path, std::vector<int> *cities,
            std::string *err) {
  size_t pos = 0;
  bool body = false;
  for (int ln = 1; pos < text.size(); ++ln) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.find('\x1a') != std::string::npos) line.resize(line.find('\x1a')), pos = text.size();
    if (!body) {
      body = line.find("---") != std::string::npos;
      continue;
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    long run, city;
    if (sscanf(line.c_str(), "%ld %ld", &run, &city) != 2)
      return sr_fail(err, path + " line " + std::to_string(ln) + ": expected \"number city\"");
    cities->push_back(city < -1000000 || city > 1000000 ? -1 : static_cast<int>(city));
  }
  if (!body) return sr_fail(err, path + ": no \"---\" line before the cities");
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

bool src_history(tv_set *s, bool *registered, std::vector<tv_tour> *tours, std::string *err) {
  *registered = false;
  tours->clear();
  if (!sr_plain("TOURSET.BIN")) return true;
  hist_set h;
  if (!hist_read(s->name, "TOURSET.BIN", "TOURMAP.BIN", &h, err)) {
    // A set the registry does not hold is no damage: it has no tours yet.
    return *err == s->name + " not found in TOURSET.BIN";
  }
  if (h.ncity != s->n)
    return sr_fail(err, "TOURSET.BIN gives " + s->name + " " + std::to_string(h.ncity) +
                            " cities; the matrix has " + std::to_string(s->n));
  *registered = true;
  s->trip = h.trip != 0;
  for (const hist_tour &t : h.tours) {
    tv_tour v;
    for (int c : t.nodes) v.ring.push_back(c - 1);
    if (s->trip) v.ring.push_back(s->n);  // the path goes on through the stargate
    v.length = t.totdist;
    v.rank = t.rank;
    v.hits = t.nhit;
    v.name = "rank " + std::to_string(t.rank);
    tours->push_back(v);
  }
  return true;
}

bool src_tourfile(const std::string &path, std::vector<int> *cities, std::string *err) {
  std::string text, warn;
  if (!tb_slurp(path, &text, err)) return false;
  cities->clear();
  if (sr_hasext(path, ".TOR")) return sr_tor(text, path, cities, err);
  tsp_tour t;
  if (!tour_read(text, path, &t, err, &warn)) return false;
  *cities = t.nodes;
  return true;
}

bool src_write(const std::string &path, const std::string &bytes, std::string *err) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string tmp = dir + ".tspview.XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0)
    return sr_fail(err, path + ": cannot create a file in " + (dir.empty() ? "." : dir) + ": " +
                            strerror(errno));
  // mkstemp makes the file private; the picture gets a new file's mode.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  bool ok = done == bytes.size();
  int saved = errno;
  ok = close(fd) == 0 && ok;
  if (ok && rename(tmp.c_str(), path.c_str()) == 0) return true;
  if (!ok && saved) errno = saved;
  *err = path + ": cannot write: " + strerror(errno);
  unlink(tmp.c_str());
  return false;
}
