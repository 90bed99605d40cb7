// history.cpp: the recorded tours of a set, read from TOURSET.BIN and
// TOURMAP.BIN with the formats library's walker and record codec, and
// checked as loadmap checks a record.  Both files are opened for reading
// only.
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

#include "redmat.h"
#include "suite_start.h"
#include "tourmap.h"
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

// The block named matname: its header and index entries.  The words' other
// checks are the loader's, not this reader's: it reads what it can.
bool hs_block(FILE *f, const std::string &setbin, const std::string &matname, toursettype *t,
              maptype *maps, std::string *err) {
  ts_reader r = ts_filereader(f);
  int16_t ntourset, ntourmap;
  ts_status st = ts_words(r, &ntourset, &ntourmap);
  if (st == TS_WORDS_CUT) {
    char hint[300];
    pf_cuthint(hint, sizeof hint, setbin.c_str(), SUITE_MAPBIN);
    std::string say = setbin + " damaged: header cut short\n" + hint;
    say.pop_back();  // the hint's last line end; the refusal adds its own
    return hs_fail(err, say);
  }
  if (st == TS_SETS_NEGATIVE)
    return hs_fail(err, setbin + " damaged: " + std::to_string(ntourset) + " sets");
  int s;
  st = ts_find(r, ntourset, matname.c_str(), &s, t);
  if (st == TS_BLOCK_CUT)
    return hs_fail(err, setbin + " damaged: block " + std::to_string(s) + " cut short");
  if (st != TS_OK) return hs_fail(err, matname + " not found in " + setbin);
  st = ts_check(t);
  if (st == TS_NMAPS_RANGE)
    return hs_fail(
        err, setbin + " damaged: " + std::to_string(t->nmaps) + " former tours for " + matname);
  if (st == TS_NCITY_RANGE || t->ncity < 1)
    return hs_fail(err,
                   setbin + " damaged: " + std::to_string(t->ncity) + " cities for " + matname);
  if (ts_index(r, s, t->nmaps, maps) != TS_OK)
    return hs_fail(err, setbin + " damaged: the index of " + matname + " cut short");
  return true;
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
  if (!tm_read(fileno(f), m.mapid, rec))
    return hs_fail(err, mapbin + ": " + which + " lies beyond the end");
  int k = ncity + (trip ? 1 : 0);
  int at;
  tm_status st = tm_check(rec, k, &at);
  if (st == TM_ID_RANGE)
    return hs_fail(err, mapbin + ": " + which + " holds city id " + std::to_string(rec[at]) +
                            " outside 0 to " + std::to_string(k - 1));
  if (st == TM_ID_REPEATED)
    return hs_fail(err, mapbin + ": " + which + " repeats city id " + std::to_string(rec[at]));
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
