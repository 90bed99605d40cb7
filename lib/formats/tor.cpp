// tor.cpp: TSPLIB tour files in, .TOR files in and out.
//
// Exported functions:
//   tour_read(text, file, tour, err, warn): the keywords NAME, TYPE (TOUR),
//       COMMENT, DIMENSION (1 to 400) and TOUR_SECTION, whose node numbers
//       run to a -1 or to the end of the file; a keyword line of another kind
//       before the section is skipped with a warning.  The tour must name
//       every node 1 to DIMENSION once: a node outside that range, one listed
//       twice, and the first one missing are refused by number.
//   tor_text(tour, from): the .TOR text: a header line, "---", and "%d %d"
//       (running number, city number) per city, CR LF line ends.
//   tor_city(line, n), tor_read(f, want): the .TOR read back (tor.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dostext.h"
#include "tor.h"
#include "tsplex.h"

namespace {

bool tr_dimension(tsp_lexer *lx, const std::string &value, int at, tsp_tour *t, std::string *err) {
  long long n;
  if (!lx_integer(value, &n) || n < 1 || n > TB_MAXDIM)
    return lx_fail(lx, at, err, "DIMENSION %s is not a number of nodes", lx_quote(value).c_str());
  if (n > TB_MAXCITY)
    return lx_fail(lx, at, err, "DIMENSION %lld: a .TOR holds at most %d cities", n, TB_MAXCITY);
  t->n = static_cast<int>(n);
  return true;
}

bool tr_section(tsp_lexer *lx, int at, tsp_tour *t, std::string *err) {
  if (t->n == 0) return lx_fail(lx, at, err, "TOUR_SECTION before DIMENSION");
  std::vector<int> where(static_cast<size_t>(t->n), 0);  // line of each node's first listing
  std::string tok;
  int tat;
  while (lx_token(lx, &tok, &tat)) {
    long long v;
    if (!lx_integer(tok, &v))
      return lx_fail(lx, tat, err, "%s in TOUR_SECTION is not a node number",
                     lx_quote(tok).c_str());
    if (v == -1) break;
    if (v < 1 || v > t->n)
      return lx_fail(lx, tat, err, "city %lld in TOUR_SECTION is outside 1 to %d", v, t->n);
    if (where[static_cast<size_t>(v) - 1])
      return lx_fail(lx, tat, err, "city %lld listed twice in TOUR_SECTION (first on line %d)", v,
                     where[static_cast<size_t>(v) - 1]);
    where[static_cast<size_t>(v) - 1] = tat;
    t->nodes.push_back(static_cast<int>(v));
  }
  for (int c = 0; c < t->n; ++c)
    if (!where[static_cast<size_t>(c)])
      return lx_fail(lx, 0, err, "city %d missing from TOUR_SECTION (%zu of %d cities listed)",
                     c + 1, t->nodes.size(), t->n);
  return true;
}

}  // namespace

bool tour_read(const std::string &text, const std::string &file, tsp_tour *tour, std::string *err,
               std::string *warn) {
  *tour = tsp_tour();
  tsp_lexer lx{&text, &file};
  std::string key, value;
  int at;
  while (lx_keyline(&lx, &key, &value, &at)) {
    if (key == "NAME") {
      tour->name = value;
    } else if (key == "TYPE") {
      if (value != "TOUR")
        return lx_fail(&lx, at, err, "TYPE %s is not a tour", lx_quote(value).c_str());
    } else if (key == "DIMENSION") {
      if (!tr_dimension(&lx, value, at, tour, err)) return false;
    } else if (key == "TOUR_SECTION") {
      return tr_section(&lx, at, tour, err);
    } else if (key == "EOF") {
      break;
    } else if (key != "COMMENT") {
      *warn += file + " line " + std::to_string(at) + ": skipped unknown line " +
               lx_quote(value.empty() ? key : key + " " + value) + "\n";
    }
  }
  return lx_fail(&lx, 0, err, "no TOUR_SECTION");
}

namespace {

// The header ends at the first line holding "---", so the header line itself
// must hold none: runs of dashes in the names shrink to one.
std::string tor_header(const tsp_tour &t, const std::string &from) {
  std::string raw = from + " - TSPLIB tour of " + std::to_string(t.n) + " cities";
  if (!t.name.empty() && t.name != from) raw += " (" + t.name + ")";
  std::string s;
  for (char c : raw) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
    if (!(c == '-' && !s.empty() && s.back() == '-')) s += c;
  }
  return s;
}

}  // namespace

std::string tor_text(const tsp_tour &t, const std::string &from) {
  std::string s = tor_header(t, from) + "\r\n---\r\n";
  char line[32];
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    snprintf(line, sizeof line, "%zu %d\r\n", i + 1, t.nodes[i]);
    s += line;
  }
  return s;
}

namespace {

bool tor_sep(char ch) { return ch == '*' || ch == ',' || ch == ' '; }

}  // namespace

bool tor_city(const char *line, long *n) {
  const char *p = line;
  while (*p == ' ') ++p;
  while (*p && *p != ' ' && *p != '\n') ++p;
  while (tor_sep(*p)) ++p;
  *n = 0;
  if (*p == '\0' || *p == '\n') return false;
  char field[200];
  size_t len = 0;
  while (p[len] && p[len] != '\n' && !tor_sep(p[len]) && len < sizeof field - 1) {
    field[len] = p[len];
    ++len;
  }
  field[len] = '\0';
  *n = strtol(field, nullptr, 10);
  return true;
}

std::vector<long> tor_read(FILE *f, int want) {
  char line[200];
  while (dos_getline(f, line, sizeof line))
    if (strstr(line, "---")) break;
  std::vector<long> ids;
  while (static_cast<int>(ids.size()) < want && dos_getline(f, line, sizeof line)) {
    long n;
    tor_city(line, &n);
    ids.push_back(n);
  }
  return ids;
}
