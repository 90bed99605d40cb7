// fixture.h: problem sets with their former tours, written into a scratch
// folder as the programs find them: the .MAT files, TOURSET.BIN and
// TOURMAP.BIN.  Record 0 of TOURMAP.BIN belongs to no set, so that a tour's
// record number never equals its rank.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"

struct tour_fx {
  int32_t len;
  std::vector<int16_t> ids;
  int16_t nhit = 1;
};

struct set_fx {
  std::string matfil;
  std::string mat;  // the .MAT text
  int16_t ncity;
  int16_t trip = 0;
  std::vector<tour_fx> tours;  // rank order, shortest first
};

// n cities, city i listing cities i+1, i+2, ... (cyclically) at the given
// distances, nearest first.
inline std::string fx_mat(int n, const std::vector<int> &dists) {
  std::vector<mat_pairs> lists(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    for (size_t k = 0; k < dists.size(); ++k)
      lists[static_cast<size_t>(i)].emplace_back((i + static_cast<int>(k) + 1) % n + 1, dists[k]);
  return mat_text(lists, static_cast<int>(dists.size()));
}

inline void fx_write(const scratch_dir &d, const std::vector<set_fx> &sets) {
  hist_registry reg;
  std::vector<std::vector<int16_t>> recs = {{7, 7, 7}};
  for (const set_fx &s : sets) {
    write_file(d.file(s.matfil), s.mat);
    hist_block b{s.ncity, s.matfil, 0, s.trip, {}};
    for (const tour_fx &t : s.tours) {
      b.maps.push_back({t.len, t.nhit, static_cast<int16_t>(recs.size())});
      recs.push_back(t.ids);
    }
    reg.blocks.push_back(b);
  }
  reg.ntourmap = static_cast<int16_t>(recs.size());
  write_file(d.file("TOURSET.BIN"), hist_tourset_bytes(reg));
  write_file(d.file("TOURMAP.BIN"), hist_tourmap_bytes(recs));
}

// TALYX in d with the given switches and keys; TEMP names d's folder "tmp"
// unless env says otherwise.
inline run_result fx_talyx(const scratch_dir &d, std::vector<std::string> args, std::string keys,
                           std::map<std::string, std::string> env = {}) {
  if (!env.count("TEMP")) env["TEMP"] = "tmp";
  std::filesystem::create_directories(d.file("tmp"));
  run_opts o;
  o.args = std::move(args);
  o.input = std::move(keys);
  o.env = std::move(env);
  return run_prog(bin_path("talyx"), d.path(), o);
}

// The file's lines without their CR LF ends; a line without CR LF is kept
// with a "<no CR LF>" mark so that a wrong line end shows.
inline std::vector<std::string> fx_lines(const std::string &text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    if (lf == std::string::npos) {
      out.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    std::string line = text.substr(at, lf - at);
    if (line.empty() || line.back() != '\r')
      line += "<no CR LF>";
    else
      line.pop_back();
    out.push_back(line);
    at = lf + 1;
  }
  return out;
}
