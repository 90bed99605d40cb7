// history.cpp: the recorded tours of a set, read from TOURSET.BIN and
// TOURMAP.BIN with the suite's own decoders (get_tourset, get_maptype,
// tio_readrec, tio_badid) and checked as loadmap checks a record.  Both
// files are opened for reading only.
//
// Exported functions:
//   hist_read(matname, setbin, mapbin, h, err): the block whose name equals
//       matname exactly (as the loader finds it), its index, and every
//       indexed record: ids 0 to kcity-1, each once.  A trip set's record is
//       turned into its path: the cities after the stargate, then those
//       before it.  Refused: a missing file, a set not registered, damage
//       (a block cut inside its header, an index beyond the file, nmaps
//       outside 0 to 90, a city count outside 1 to 400, a record beyond the
//       end, a bad id).  A counted block lying wholly past the end of
//       TOURSET.BIN is empty and unnamed.  Both files are read under the
//       directory's shared lock, so that no check-in changes them meanwhile.
//   hist_tourtext(t, h, name, matname): a TSPLIB TOUR file with a COMMENT
//       giving length, rank and hits; LF line ends.
#include <cstdio>
#include <cstring>

#include "core.h"
#include "redmat.h"
#include "tsubs.h"
#include "tspbridge.h"

namespace {

struct hfile {
  FILE *f = nullptr;
  ~hfile() {
    if (f) fclose(f);
  }
};

bool hs_fail(std::string *err, const std::string &text) {
  *err = text;
  return false;
}

bool hs_at(FILE *f, long pos, unsigned char *bytes, size_t n) {
  return fseek(f, pos, SEEK_SET) == 0 && fread(bytes, 1, n, f) == n;
}

// The block named matname: its header and index entries.
bool hs_block(FILE *f, const std::string &setbin, const std::string &matname, toursettype *t,
              maptype *maps, std::string *err) {
  unsigned char w[4];
  if (!hs_at(f, 0, w, 4)) {
    char hint[300];
    pf_cuthint(hint, sizeof hint, setbin.c_str(), "TOURMAP.BIN");
    std::string say = setbin + " damaged: header cut short\n" + hint;
    say.pop_back();  // the hint's last line end; the refusal adds its own
    return hs_fail(err, say);
  }
  int ntourset = le_get16(w);
  if (ntourset < 0) return hs_fail(err, setbin + " damaged: " + std::to_string(ntourset) + " sets");
  long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
  for (int s = 0; s < ntourset; ++s) {
    long pos = 10L + static_cast<long>(TOURSETSIZ + MAXMAPS * MAPTYPESIZ) * s;
    if (pos >= size) break;  // counted but never written: empty and unnamed, as are all after it
    unsigned char h[TOURSETSIZ];
    if (!hs_at(f, pos, h, TOURSETSIZ))
      return hs_fail(err, setbin + " damaged: block " + std::to_string(s) + " cut short");
    get_tourset(h, t);
    char name[15] = {};
    memcpy(name, t->matfil, 14);
    if (matname != name) continue;
    if (t->nmaps < 0 || t->nmaps > MAXMAPS)
      return hs_fail(
          err, setbin + " damaged: " + std::to_string(t->nmaps) + " former tours for " + matname);
    if (t->ncity < 1 || t->ncity > MAXCITY)
      return hs_fail(err,
                     setbin + " damaged: " + std::to_string(t->ncity) + " cities for " + matname);
    unsigned char e[MAPTYPESIZ * MAXMAPS];
    if (t->nmaps > 0 && !hs_at(f, pos + TOURSETSIZ, e, static_cast<size_t>(t->nmaps) * MAPTYPESIZ))
      return hs_fail(err, setbin + " damaged: the index of " + matname + " cut short");
    for (int r = 0; r < t->nmaps; ++r) get_maptype(e + MAPTYPESIZ * r, &maps[r]);
    return true;
  }
  return hs_fail(err, matname + " not found in " + setbin);
}

// Record rec as the tour's 1-based cities; a trip set's path starts after
// the stargate.
std::vector<int> hs_nodes(const int16_t *rec, int ncity, int trip) {
  std::vector<int> nodes;
  int k = ncity + (trip ? 1 : 0);
  int start = 0;
  if (trip)
    for (int j = 0; j < k; ++j)
      if (rec[j] == ncity) start = j + 1;
  for (int j = 0; j < k; ++j) {
    int id = rec[(start + j) % k];
    if (id != ncity || !trip) nodes.push_back(id + 1);
  }
  return nodes;
}

bool hs_record(FILE *f, const std::string &mapbin, const maptype &m, int rank, int ncity, int trip,
               hist_tour *t, std::string *err) {
  int16_t rec[CITYSLOTS];
  std::string which = "record " + std::to_string(m.mapid) + " (rank " + std::to_string(rank) + ")";
  if (!tio_readrec(f, m.mapid, rec))
    return hs_fail(err, mapbin + ": " + which + " lies beyond the end");
  kcity = static_cast<int16_t>(ncity + (trip ? 1 : 0));
  int bad = tio_badid(rec);
  if (bad >= 0)
    return hs_fail(err, mapbin + ": " + which + " holds city id " + std::to_string(rec[bad]) +
                            " outside 0 to " + std::to_string(kcity - 1));
  char seen[CITYSLOTS] = {};
  for (int j = 0; j < kcity; ++j) {
    if (seen[rec[j]])
      return hs_fail(err, mapbin + ": " + which + " repeats city id " + std::to_string(rec[j]));
    seen[rec[j]] = 1;
  }
  *t = hist_tour{rank, m.totdist, m.nhit, hs_nodes(rec, ncity, trip)};
  return true;
}

struct hlock {
  hlock() { pair_lock(0); }
  ~hlock() { pair_unlock(); }
};

}  // namespace

bool hist_read(const std::string &matname, const std::string &setbin, const std::string &mapbin,
               hist_set *h, std::string *err) {
  *h = hist_set();
  hlock lock;
  hfile reg, map;
  reg.f = fopen(setbin.c_str(), "rb");
  if (!reg.f) return hs_fail(err, setbin + " not found");
  toursettype t;
  maptype maps[MAXMAPS];
  if (!hs_block(reg.f, setbin, matname, &t, maps, err)) return false;
  h->ncity = t.ncity;
  h->trip = t.trip != 0;
  h->nmaps = t.nmaps;
  if (t.nmaps == 0) return true;
  map.f = fopen(mapbin.c_str(), "rb");
  if (!map.f) return hs_fail(err, mapbin + " not found");
  for (int r = 0; r < t.nmaps; ++r) {
    hist_tour tour;
    if (!hs_record(map.f, mapbin, maps[r], r + 1, h->ncity, h->trip, &tour, err)) return false;
    h->tours.push_back(tour);
  }
  return true;
}

std::string hist_tourtext(const hist_tour &t, const hist_set &h, const std::string &name,
                          const std::string &matname) {
  std::string s = "NAME : " + name + "\n";
  s += "COMMENT : Length " + std::to_string(t.totdist) + ", rank " + std::to_string(t.rank) +
       " of " + std::to_string(h.nmaps) + ", " + std::to_string(t.nhit) +
       (t.nhit == 1 ? " hit" : " hits") + ", " + (h.trip ? "the path of trip set " : "tour set ") +
       matname + "\n";
  s += "TYPE : TOUR\nDIMENSION : " + std::to_string(t.nodes.size()) + "\nTOUR_SECTION\n";
  for (int c : t.nodes) s += std::to_string(c) + "\n";
  return s + "-1\nEOF\n";
}
