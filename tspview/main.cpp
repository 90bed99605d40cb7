// main.cpp: tspview's command line.
//
//   tspview map SET.MAT [map options] [-o OUT]
//   tspview tour SET.MAT [--rank N | FILE.TOR | FILE.tour] [map options] [-o OUT]
//   tspview compare SET.MAT A B [map options] [-o OUT]   (A, B: a rank or a tour file)
//   tspview valley SET.MAT [-o OUT]
//   tspview report SET.MAT [--coords FILE] [--align FILE.tsp] [--tours N] [-o OUT.html]
//   map options: --coords FILE  --labels none|numbers|names  --links  --align FILE.tsp
//
// Exit statuses: 0 the picture written (or help, version); 1 an input
// refused, with one line on standard error, and no file written; 2 a wrong
// command line, with the usage on standard error.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "conio.h"
#include "core.h"
#include "report.h"
#include "sources.h"
#include "suite_version.h"

namespace {

const char USAGE[] =
    "usage: tspview map SET.MAT [map options] [-o OUT]\n"
    "       tspview tour SET.MAT [--rank N | FILE.TOR | FILE.tour] [map options] [-o OUT]\n"
    "       tspview compare SET.MAT A B [map options] [-o OUT]   (A, B: a rank or a tour file)\n"
    "       tspview valley SET.MAT [-o OUT]\n"
    "       tspview report SET.MAT [--coords FILE] [--align FILE.tsp] [--tours N] [-o OUT.html]\n"
    "       map options: --coords FILE  --labels none|numbers|names  --links  --align FILE.tsp\n"
    "       OUT ends in .svg (the default), .png or .pdf\n"
    "       tspview --help | --version\n";

struct options {
  std::string cmd, mat, out, coords, align;
  std::vector<std::string> tours;  // rank numbers or tour files, as given
  tv_mapopts map;
  int limit = 0;  // report: rows of the tours table, 0 for all
};

[[noreturn]] void usage(const std::string &why) {
  fprintf(stderr, "tspview: %s\n%s", why.c_str(), USAGE);
  exit(2);
}

[[noreturn]] void refuse(const std::string &err) {
  fprintf(stderr, "tspview: %s\n", err.c_str());
  exit(1);
}

const char *optval(int argc, char **argv, int *i) {
  if (*i + 1 >= argc) usage(std::string(argv[*i]) + " needs a value");
  return argv[++*i];
}

int limitof(const std::string &v) {
  if (v.empty() || v.size() > 5 || v.find_first_not_of("0123456789") != std::string::npos ||
      atoi(v.c_str()) < 1)
    usage("--tours takes a number of tours, 1 or more");
  return atoi(v.c_str());
}

tv_labels labelsof(const std::string &v) {
  if (v == "none") return TV_LABELS_NONE;
  if (v == "numbers") return TV_LABELS_NUMBERS;
  if (v == "names") return TV_LABELS_NAMES;
  usage("--labels takes none, numbers or names");
}

// An option with its value; false when arg is none of cmd's.
bool takeopt(options *o, int argc, char **argv, int *i) {
  std::string a = argv[*i];
  bool mapped = o->cmd != "valley", drawn = mapped && o->cmd != "report";
  if (a == "-o")
    o->out = optval(argc, argv, i);
  else if (a == "--coords" && mapped)
    o->coords = optval(argc, argv, i);
  else if (a == "--align" && mapped)
    o->align = optval(argc, argv, i);
  else if (a == "--labels" && drawn)
    o->map.labels = labelsof(optval(argc, argv, i));
  else if (a == "--links" && drawn)
    o->map.links = true;
  else if (a == "--rank" && o->cmd == "tour")
    o->tours.push_back(optval(argc, argv, i));
  else if (a == "--tours" && o->cmd == "report")
    o->limit = limitof(optval(argc, argv, i));
  else
    return false;
  return true;
}

options parse(int argc, char **argv) {
  options o;
  if (argc < 2) usage("no command");
  o.cmd = argv[1];
  if (o.cmd != "map" && o.cmd != "tour" && o.cmd != "compare" && o.cmd != "valley" &&
      o.cmd != "report")
    usage("unknown command \"" + o.cmd + "\"");
  for (int i = 2; i < argc; ++i) {
    if (takeopt(&o, argc, argv, &i)) continue;
    if (argv[i][0] == '-' && argv[i][1])
      usage(std::string("unknown option ") + argv[i] + " for " + o.cmd);
    if (o.mat.empty())
      o.mat = argv[i];
    else
      o.tours.push_back(argv[i]);
  }
  if (o.mat.empty()) usage(o.cmd + " needs a .MAT file");
  size_t want = o.cmd == "compare" ? 2 : o.cmd == "tour" ? 1 : 0;
  if (o.cmd == "tour" && o.tours.empty()) o.tours.push_back("1");
  if (o.tours.size() != want)
    usage(o.cmd + (want == 2   ? " takes two tours, A and B"
                   : want == 1 ? " takes one tour"
                               : " takes only the .MAT file"));
  std::string tail = o.align.size() > 4 ? o.align.substr(o.align.size() - 4) : "";
  if (!o.align.empty() && strcasecmp(tail.c_str(), ".tsp") != 0)
    usage("--align takes a TSPLIB .tsp file");
  return o;
}

std::string folder(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string leaf(const std::string &path) { return path.substr(folder(path).size()); }

std::string stem(const std::string &path) {
  std::string name = leaf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool isrank(const std::string &t) {
  return !t.empty() && t.size() < 6 && t.find_first_not_of("0123456789") == std::string::npos;
}

// What a picture is written as, by the output's extension.
enum format { SVG, PNG, PDF };
format formatof(const std::string &out) {
  size_t dot = leaf(out).rfind('.');
  std::string ext = dot == std::string::npos ? "" : leaf(out).substr(dot);
  if (!strcasecmp(ext.c_str(), ".svg")) return SVG;
  if (!strcasecmp(ext.c_str(), ".png")) return PNG;
  if (!strcasecmp(ext.c_str(), ".pdf")) return PDF;
  refuse(out + ": unknown picture format \"" + ext +
         "\"; give a name ending in .svg, .png or .pdf");
}

// The history of the set, read in the .MAT's folder (where its registry is).
struct setdata {
  tv_set set;
  bool registered = false;
  std::vector<tv_tour> tours;
};

setdata loadset(const std::string &mat) {
  setdata s;
  std::string err, dir = folder(mat);
  if (!src_mat(mat, &s.set, &err)) refuse(err);
  int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!dir.empty() && chdir(dir.c_str()) != 0) refuse(dir + ": cannot enter the folder");
  bool ok = src_history(&s.set, &s.registered, &s.tours, &err);
  if (back < 0 || fchdir(back) != 0) refuse("cannot return to the working folder");
  close(back);
  if (!ok) refuse(err);
  return s;
}

std::vector<tv_point> coordinates(const options &o, const setdata &s, std::string *note) {
  std::string err, path = o.coords;
  if (path.empty()) {
    std::string want = stem(o.mat) + ".VXY", found = src_findfile(folder(o.mat), want);
    if (found.empty())
      refuse(folder(o.mat) + want +
             " not found: map the set with XYFORGE, which writes it, or "
             "give the coordinates with --coords FILE");
    path = folder(o.mat) + found;
  }
  std::vector<tv_point> xy, truth;
  if (!src_coords(path, s.set, &xy, &err)) refuse(err);
  *note = "coordinates " + leaf(path);
  if (o.align.empty()) return xy;
  if (!src_coords(o.align, s.set, &truth, &err)) refuse(err);
  double rms;
  xy = tv_align(xy, truth, &rms);
  char fit[64];
  snprintf(fit, sizeof fit, "%.1f", rms);
  *note += " turned onto " + leaf(o.align) + " (rms " + fit + ")";
  return xy;
}

// A tour by rank or from a file.
tv_tour tourof(const std::string &t, const setdata &s) {
  if (isrank(t)) {
    int rank = atoi(t.c_str());
    if (rank < 1 || static_cast<size_t>(rank) > s.tours.size())
      refuse("rank " + t + " is not recorded for " + s.set.name + " (" +
             std::to_string(s.tours.size()) +
             (s.tours.size() == 1 ? " recorded tour)" : " recorded tours)"));
    return s.tours[static_cast<size_t>(rank - 1)];
  }
  std::vector<int> cities;
  std::string err;
  tv_tour tour;
  if (!src_tourfile(t, &cities, &err) || !tv_ring(s.set, cities, t, &tour.ring, &tour.length, &err))
    refuse(err);
  tour.name = leaf(t);
  return tour;
}

std::string tourpart(const std::string &t) { return isrank(t) ? t : stem(t); }

std::string outname(const options &o) {
  if (!o.out.empty()) return o.out;
  std::string base = folder(o.mat) + stem(o.mat);
  if (o.cmd == "map") return base + "-map.svg";
  if (o.cmd == "valley") return base + "-valley.svg";
  if (o.cmd == "report") return base + ".html";
  if (o.cmd == "tour")
    return base + (isrank(o.tours[0]) ? "-tour" + o.tours[0] : "-tour-" + stem(o.tours[0])) +
           ".svg";
  return base + "-compare-" + tourpart(o.tours[0]) + "-" + tourpart(o.tours[1]) + ".svg";
}

// The .MAT as its folder spells it, whatever the letter case typed.
std::string findmat(const std::string &typed) {
  std::string found = src_findfile(folder(typed), leaf(typed));
  if (found.empty()) refuse(typed + " not found");
  return folder(typed) + found;
}

tv_drawing picture(const options &o) {
  setdata s = loadset(o.mat);
  if (o.cmd == "valley") {
    if (s.tours.empty()) refuse(s.set.name + " has no recorded tours");
    return tv_draw_valley(s.set, s.tours);
  }
  tv_mapopts mo = o.map;
  std::vector<tv_point> xy = coordinates(o, s, &mo.note);
  if (o.cmd == "map") return tv_draw_map(s.set, xy, mo);
  if (o.cmd == "tour") return tv_draw_tour(s.set, xy, mo, tourof(o.tours[0], s), tv_bound(s.set));
  return tv_draw_compare(s.set, xy, mo, tourof(o.tours[0], s), tourof(o.tours[1], s));
}

// The report page of the set, from every recorded tour.
int reportmain(const options &o, const std::string &out) {
  size_t dot = leaf(out).rfind('.');
  std::string ext = dot == std::string::npos ? "" : leaf(out).substr(dot);
  if (strcasecmp(ext.c_str(), ".html") && strcasecmp(ext.c_str(), ".htm"))
    refuse(out + ": the report is a web page; give a name ending in .html");
  setdata s = loadset(o.mat);
  rp_input in;
  in.xy = coordinates(o, s, &in.coords);
  in.set = s.set;
  in.tours = s.tours;
  in.changed = s.registered ? rp_changed(folder(o.mat)) : "";
  in.version = std::string(SUITE_NAME) + " " + SUITE_VERSION;
  in.limit = o.limit;
  std::string err;
  if (!src_write(out, rp_page(in), &err)) refuse(err);
  printf("%s: %s: report, %zu recorded %s\n", out.c_str(), s.set.name.c_str(), s.tours.size(),
         s.tours.size() == 1 ? "tour" : "tours");
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  suite_version(argc, argv, "tspview");
  if (argc == 2 && (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help") ||
                    !strcasecmp(argv[1], "/h") || !strcmp(argv[1], "/?"))) {
    con_init();
    help(argv[0], "/h");
  }
  options o = parse(argc, argv);
  o.mat = findmat(o.mat);
  std::string out = outname(o), err, bytes;
  if (o.cmd == "report") return reportmain(o, out);
  format f = formatof(out);
  tv_drawing d = picture(o);
  bool ok = true;
  if (f == SVG)
    bytes = tv_svg(d);
  else
    ok = f == PNG ? tv_png(d, &bytes, &err) : tv_pdf(d, &bytes, &err);
  tv_release();
  if (!ok || !src_write(out, bytes, &err)) refuse(err);
  printf("%s: %s\n", out.c_str(), d.title.c_str());
  return 0;
}
