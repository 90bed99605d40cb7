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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "conio.h"
#include "core.h"
#include "inputs.h"
#include "report.h"
#include "sources.h"
#include "subcmd.h"
#include "suite_version.h"
#include "whole.h"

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

[[noreturn]] void usage(const std::string &why) { sc_usage("tspview", USAGE, why); }
[[noreturn]] void refuse(const std::string &err) { sc_refuse("tspview", err); }

const char *optval(int argc, char **argv, int *i) { return sc_value(argc, argv, i, usage); }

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
  o.cmd = sc_command(argc, argv, {"map", "tour", "compare", "valley", "report"}, usage);
  sc_words(
      argc, argv, o.cmd, usage, [&](int *i) { return takeopt(&o, argc, argv, i); },
      [&](const char *word) {
        if (o.mat.empty())
          o.mat = word;
        else
          o.tours.push_back(word);
      });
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

// What a picture is written as, by the output's extension.
enum format { SVG, PNG, PDF };
format formatof(const std::string &out) {
  std::string name = in_leaf(out);
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  if (!strcasecmp(ext.c_str(), ".svg")) return SVG;
  if (!strcasecmp(ext.c_str(), ".png")) return PNG;
  if (!strcasecmp(ext.c_str(), ".pdf")) return PDF;
  refuse(out + ": unknown picture format \"" + ext +
         "\"; give a name ending in .svg, .png or .pdf");
}

std::string tourpart(const std::string &t) { return in_isrank(t) ? t : in_stem(t); }

std::string outname(const options &o) {
  if (!o.out.empty()) return o.out;
  std::string base = in_folder(o.mat) + in_stem(o.mat);
  if (o.cmd == "map") return base + "-map.svg";
  if (o.cmd == "valley") return base + "-valley.svg";
  if (o.cmd == "report") return base + ".html";
  if (o.cmd == "tour")
    return base + (in_isrank(o.tours[0]) ? "-tour" + o.tours[0] : "-tour-" + in_stem(o.tours[0])) +
           ".svg";
  return base + "-compare-" + tourpart(o.tours[0]) + "-" + tourpart(o.tours[1]) + ".svg";
}

tv_tour tourof(const in_set &s, const std::string &t) {
  tv_tour tour;
  std::string err;
  if (!in_tour(s, t, &tour, &err)) refuse(err);
  return tour;
}

tv_drawing picture(const options &o, const in_set &s) {
  if (o.cmd == "valley") {
    if (s.tours.empty()) refuse(s.set.name + " has no recorded tours");
    return tv_draw_valley(s.set, s.tours);
  }
  tv_mapopts mo = o.map;
  std::vector<tv_point> xy;
  std::string err;
  if (!in_places(s, o.coords, o.align, &xy, &mo.note, &err)) refuse(err);
  if (o.cmd == "map") return tv_draw_map(s.set, xy, mo);
  if (o.cmd == "tour") return tv_draw_tour(s.set, xy, mo, tourof(s, o.tours[0]), s.bound);
  tv_tour a = tourof(s, o.tours[0]), b = tourof(s, o.tours[1]);  // A's fault is told first
  return tv_draw_compare(s.set, xy, mo, a, b);
}

// The report page of the set, from every recorded tour.
int reportmain(const options &o, const in_set &s, const std::string &out) {
  std::string name = in_leaf(out), err;
  size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  if (strcasecmp(ext.c_str(), ".html") && strcasecmp(ext.c_str(), ".htm"))
    refuse(out + ": the report is a web page; give a name ending in .html");
  rp_input in;
  if (!in_places(s, o.coords, o.align, &in.xy, &in.coords, &err)) refuse(err);
  in.set = s.set;
  in.tours = s.tours;
  in.bound = s.bound;
  in.changed = s.registered ? rp_changed(in_folder(s.mat)) : "";
  in.version = std::string(SUITE_NAME) + " " + SUITE_VERSION;
  in.limit = o.limit;
  if (!whole_save(out, rp_page(in), &err)) refuse(err);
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
  in_set s;
  std::string err, bytes;
  if (!in_load(o.mat, o.cmd != "map", &s, &err)) refuse(err);
  o.mat = s.mat;
  std::string out = outname(o);
  if (o.cmd == "report") return reportmain(o, s, out);
  format f = formatof(out);
  tv_drawing d = picture(o, s);
  bool ok = true;
  if (f == SVG)
    bytes = tv_svg(d);
  else
    ok = f == PNG ? tv_png(d, &bytes, &err) : tv_pdf(d, &bytes, &err);
  tv_release();
  if (!ok || !whole_save(out, bytes, &err)) refuse(err);
  printf("%s: %s\n", out.c_str(), d.title.c_str());
  return 0;
}
