// runfix.h: problem sets for ORBITEX's runs and what a run left behind.
#pragma once
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "files.h"
#include "history.h"
#include "matfile.h"
#include "run.h"

// The distance from a to b as the ring's span takes it (a's list first,
// then b's), 0 through a trip's stargate (id n), -1 when neither lists
// the other.  lists are 1-based as mat_text takes them.
inline int list_span(const std::vector<mat_pairs> &lists, bool trip, int a, int b) {
  int n = static_cast<int>(lists.size());
  if (trip && (a == n || b == n)) return 0;
  for (auto [id, d] : lists[static_cast<size_t>(a)])
    if (id - 1 == b) return d;
  for (auto [id, d] : lists[static_cast<size_t>(b)])
    if (id - 1 == a) return d;
  return -1;
}

// A recorded tour's total along its record; -1 when a link is not listed.
inline long record_length(const std::vector<mat_pairs> &lists, bool trip,
                          const std::vector<int16_t> &ids) {
  long s = 0;
  for (size_t j = 0; j < ids.size(); ++j) {
    int d = list_span(lists, trip, ids[j], ids[(j + 1) % ids.size()]);
    if (d < 0) return -1;
    s += d;
  }
  return s;
}

inline std::string tor_text(const std::vector<int16_t> &ids) {
  std::string s = "Tour\r\nstep city\r\n---- ----\r\n";
  for (size_t i = 0; i < ids.size(); ++i)
    s += std::to_string(i + 1) + " " + std::to_string(ids[i] + 1) + "\r\n";
  return s;
}

// The set's block of the history (an empty one when the set has none).
inline hist_block set_block(const std::string &dir, const std::string &matfil) {
  hist_registry reg = hist_parse_tourset(read_bytes(dir + "/TOURSET.BIN"));
  for (const hist_block &b : reg.blocks)
    if (b.matfil == matfil) return b;
  return {};
}

// The lines of a text matching re.
inline std::vector<std::string> lines_matching(const std::string &text, const std::regex &re) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (std::regex_search(line, re)) out.push_back(line);
    at = end + 1;
  }
  return out;
}

inline run_result orbitex_run(const std::string &dir, std::vector<std::string> args,
                              const std::string &input = "",
                              std::map<std::string, std::string> env = {}) {
  run_opts o;
  o.args = std::move(args);
  o.input = input;
  o.env = std::move(env);
  o.timeout_s = 120;
  return run_prog(bin_path("orbitex"), dir, o);
}
