// main.cpp: tspbridge's command line.
//
//   tspbridge mat INSTANCE.tsp [-k K] [--scale F] [-o OUT.MAT]
//   tspbridge tor TOURFILE.tour [--trip] [-o OUT.TOR]
//   tspbridge tsp NAME.VXY [-o OUT.tsp]
//   tspbridge tours NAME.MAT [-d DIR]
//   tspbridge --help | -h | /h | /? | --version
//
// "--" ends the options: every argument after it is a file name.  An
// output is never written over a file of its folder whose name differs from
// it only in letter case (on a file system that ignores case it would be
// that file): the default name of "tsp" then becomes STEM-map.tsp, and any
// other such output is refused.
//
// Exit statuses: 0 done (or help, version); 1 an input refused, with one
// message on standard error naming the file, and nothing written; 2 a wrong
// command line, with the usage on standard error.  Warnings (lines of a
// TSPLIB file that were skipped) go to standard error too; the one-line
// summary of what was written goes to standard output.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "conio.h"
#include "core.h"
#include "infile.h"
#include "subcmd.h"
#include "suite_start.h"
#include "suite_version.h"
#include "tspbridge.h"
#include "whole.h"

namespace {

const char USAGE[] =
    "usage: tspbridge mat INSTANCE.tsp [-k K] [--scale F] [-o OUT.MAT]\n"
    "       tspbridge tor TOURFILE.tour [--trip] [-o OUT.TOR]\n"
    "       tspbridge tsp NAME.VXY [-o OUT.tsp]\n"
    "       tspbridge tours NAME.MAT [-d DIR]\n"
    "       tspbridge --help | --version\n";

struct options {
  std::string cmd, in, out, dir;
  int k = 16;
  double scale = 0;   // 0: not given
  bool trip = false;  // tor: the path of a trip set, the stargate between its ends
};

[[noreturn]] void usage(const std::string &why) { sc_usage("tspbridge", USAGE, why); }
[[noreturn]] void refuse(const std::string &err) { sc_refuse("tspbridge", err); }

// The readers' warnings, one a line, each marked as the program's.
void warnings(const std::string &warn) {
  // The last line needs no newline of its own, and empty text prints nothing. For "a\nb\n" the
  // start moves 0, 2, 4 and the loop ends.
  size_t at = 0;
  while (at < warn.size()) {
    size_t end = warn.find('\n', at);
    if (end == std::string::npos) end = warn.size();
    fprintf(stderr, "tspbridge: warning: %s\n", warn.substr(at, end - at).c_str());
    at = end + 1;
  }
}

// The value of an option, which must follow it.
const char *optval(int argc, char **argv, int *i) { return sc_value(argc, argv, i, usage); }

// An option of cmd with its value; false when arg is no option of cmd.
bool takeopt(options *o, int argc, char **argv, int *i) {
  std::string a = argv[*i];
  bool mat = o->cmd == "mat";
  if (a == "-o" && o->cmd != "tours")
    o->out = optval(argc, argv, i);
  else if (a == "-d" && o->cmd == "tours")
    o->dir = optval(argc, argv, i);
  else if (a == "--trip" && o->cmd == "tor")
    o->trip = true;
  else if (a == "-k" && mat) {
    const char *v = optval(argc, argv, i);
    char *end = nullptr;
    long k = strtol(v, &end, 10);
    if (*end || end == v || k < 1 || k > TB_MAXK) usage("-k takes a neighbour count from 1 to 32");
    o->k = static_cast<int>(k);
  } else if (a == "--scale" && mat) {
    const char *v = optval(argc, argv, i);
    char *end = nullptr;
    double f = strtod(v, &end);
    if (*end || end == v || !std::isfinite(f) || f <= 0 || f > 1e9)
      usage("--scale takes a factor above 0");
    o->scale = f;
  } else {
    return false;
  }
  return true;
}

options parse(int argc, char **argv) {
  options o;
  o.cmd = sc_command(argc, argv, {"mat", "tor", "tsp", "tours"}, usage);
  sc_words(
      argc, argv, o.cmd, usage, [&](int *i) { return takeopt(&o, argc, argv, i); },
      [&](const char *word) {
        if (!o.in.empty()) usage(std::string("one input file only, not also ") + word);
        o.in = word;
      },
      SC_DASHDASH);
  if (o.in.empty()) usage(o.cmd + " needs an input file");
  return o;
}

// Keeps the extension, unlike tb_stem: "a/b.tour" gives "b.tour".
std::string basename_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string outname(const options &o, const char *ext) {
  if (!o.out.empty()) return o.out;
  std::string stem = tb_stem(o.in);
  if (stem.empty()) refuse(o.in + ": no name to make the output's from; give -o");
  // The map of berlin52.tsp is not BERLIN52.tsp, which a file system that
  // ignores letter case takes for the instance itself.
  if (o.cmd == "tsp" && !tb_casetwin(stem + ext).empty()) return stem + "-map" + ext;
  return stem + ext;
}

std::string slurp(const std::string &path) {
  std::string text, err;
  if (!tb_slurp(path, &text, &err)) refuse(err);
  return text;
}

void publish(const std::string &path, const std::string &text) {
  std::string twin = tb_casetwin(path);
  if (!twin.empty())
    refuse(path + ": " + twin + " differs from it only in letter case and is not written over; " +
           "give -o");
  std::string err;
  if (!whole_save(path, text, &err)) refuse(err);
}

// Every kept distance must fit the loader's 16 bits.
void check16(const options &o, const nb_matrix &m) {
  size_t worst = 0;
  for (size_t a = 0; a < m.d.size(); ++a)
    if (m.d[a] > m.d[worst]) worst = a;
  if (m.d.empty() || m.d[worst] <= INT16_MAX) return;
  double f = (o.scale > 0 ? o.scale : 1.0) * INT16_MAX / static_cast<double>(m.d[worst]);
  double shown = std::pow(10.0, std::floor(std::log10(f)) - 3);
  shown = std::floor(f / shown) * shown;
  // The input's path may be long: only the figures go through a buffer.
  char text[200];
  snprintf(text, sizeof text,
           ": kept distance %lld between cities %zu and %d does not fit 16 bits (at most %d); "
           "shrink the distances with --scale F (F = %.4g would do)",
           static_cast<long long>(m.d[worst]), worst / static_cast<size_t>(m.k) + 1,
           m.ids[worst] + 1, INT16_MAX, shown);
  refuse(o.in + text);
}

void summary(const std::string &out, const options &o, const nb_matrix &m) {
  long long lo = 0, hi = 0;
  int zeros = 0;
  for (size_t a = 0; a < m.d.size(); ++a) {
    if (a == 0 || m.d[a] < lo) lo = m.d[a];
    if (a == 0 || m.d[a] > hi) hi = m.d[a];
    zeros += m.d[a] == 0;
  }
  double peak = nb_peakratio(m);
  // The mapper needs a first triangle: three cities, two neighbours each,
  // and some distance that is not 0.
  const char *cannot = m.n < 3                   ? "fewer than 3 cities"
                       : m.k < 2                 ? "one neighbour per city"
                       : !m.d.empty() && hi == 0 ? "every distance 0"
                                                 : nullptr;
  printf("%s: %d cities, %d neighbours per city", out.c_str(), m.n, m.k);
  if (m.d.empty())
    printf(", no distances");
  else
    printf(", distances %lld to %lld", lo, hi);
  if (o.scale > 0) printf(" (scaled by %g)", o.scale);
  if (zeros) printf(", %d zero distances", zeros);
  if (cannot)
    printf("; XYFORGE cannot map it (%s)\n", cannot);
  else if (peak > 1.1)
    printf("; XYFORGE will refuse to map it (peak triangle ratio %.3f above 1.1)\n", peak);
  else
    printf("; XYFORGE can map it (peak triangle ratio %.3f)\n", peak);
}

void cmd_mat(const options &o) {
  std::string text = slurp(o.in), err, warn;
  tsp_instance inst;
  bool ok = tsp_read(text, o.in, &inst, &err, &warn);
  // Comes before the refusal, so the warnings show even when the read failed.
  warnings(warn);
  if (!ok) refuse(err);
  // Scaling precedes the choice, so ties made by rounding are settled by node number.
  if (o.scale > 0) nb_scale(&inst.dist, o.scale);
  nb_matrix m;
  // A node has only n - 1 others; a larger k would make nb_choose sort past the end of its list.
  nb_choose(inst.n, inst.dist.data(), o.k < inst.n - 1 ? o.k : inst.n - 1, &m);
  // Must precede publish, so that a refused matrix leaves no file. A distance too large but not
  // among the kept ones does no harm.
  check16(o, m);
  std::string out = outname(o, ".MAT");
  publish(out, nb_mattext(m));
  summary(out, o, m);
}

void cmd_tor(const options &o) {
  std::string text = slurp(o.in), err, warn;
  tsp_tour t;
  bool ok = tour_read(text, o.in, &t, &err, &warn);
  warnings(warn);
  if (!ok) refuse(err);
  std::string out = outname(o, ".TOR");
  // A trip set's path: ENROLEX reads the stargate city, n + 1, as the link
  // between the path's ends, so it stands between the last city and the first.
  if (o.trip) t.nodes.push_back(t.n + 1);
  publish(out, tor_text(t, basename_of(o.in)));
  if (o.trip)
    printf("%s: a trip path of %d cities, the stargate %d between its ends\n", out.c_str(), t.n,
           t.n + 1);
  else
    printf("%s: a tour of %d cities\n", out.c_str(), t.n);
}

void cmd_tsp(const options &o) {
  std::string text = slurp(o.in), err;
  vxy_set v;
  if (!vxy_read(text, o.in, &v, &err)) refuse(err);
  std::string out = outname(o, ".tsp");
  std::string stem = tb_stem(o.in);
  // The stem can be empty only when -o was given, as outname() has refused otherwise; the output's
  // own name then stands in.
  publish(out, vxy_tsptext(v, stem.empty() ? basename_of(out) : stem, basename_of(o.in)));
  printf("%s: %zu cities, EUC_2D\n", out.c_str(), v.pts.size());
}

void cmd_tours(const options &o) {
  std::string err;
  hist_set h;
  if (!hist_read(o.in, SUITE_SETBIN, SUITE_MAPBIN, &h, &err)) refuse(err);
  if (h.tours.empty()) {
    printf("%s: no recorded tours\n", o.in.c_str());
    return;
  }
  std::string stem = tb_stem(o.in);
  if (stem.empty()) stem = "TOURS";
  std::string dir = o.dir.empty() ? "" : o.dir + (o.dir.back() == '/' ? "" : "/");
  for (const hist_tour &t : h.tours) {
    std::string name = stem + "-" + std::to_string(t.rank);
    publish(dir + name + ".tour", hist_tourtext(t, h, name, o.in));
  }
  const char *what = h.trip ? "trip path" : "tour";
  if (h.tours.size() == 1)
    printf("%s: 1 %s: %s-1.tour\n", o.in.c_str(), what, (dir + stem).c_str());
  else
    printf("%s: %zu %ss: %s-1.tour to %s-%zu.tour\n", o.in.c_str(), h.tours.size(), what,
           (dir + stem).c_str(), (dir + stem).c_str(), h.tours.size());
}

}  // namespace

int main(int argc, char **argv) {
  suite_version(argc, argv, "tspbridge");
  if (argc == 2 && (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help") ||
                    !strcasecmp(argv[1], "/h") || !strcmp(argv[1], "/?"))) {
    con_init();
    help(argv[0], "/h");
  }
  options o = parse(argc, argv);
  if (o.cmd == "mat")
    cmd_mat(o);
  else if (o.cmd == "tor")
    cmd_tor(o);
  else if (o.cmd == "tsp")
    cmd_tsp(o);
  else
    cmd_tours(o);
  return 0;
}
