// report.cpp: the report page.  Everything a reader needs is in the HTML
// itself (the summary, the map and the plot as inline SVG, the tables), so
// the page reads the same without its script; the script only adds the
// choices: a tour drawn over the best, two tours compared, the table
// sorted.  Its data (the map's page positions, the tours' rings and the
// counts of every pair, as tspview compare counts them) travel in a JSON
// block, so the script computes no figure of its own.
#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "page.h"
#include "report.h"

namespace {

std::string rp_esc(const std::string &text) { return tv_escape(text, true); }

std::string rp_fmt(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string rp_fmt(const char *fmt, ...) {
  char s[64];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(s, sizeof s, fmt, ap);
  va_end(ap);
  return s;
}

std::string rp_pct(double part, double whole) {
  return whole > 0 ? rp_fmt("%.2f", 100.0 * (part - whole) / whole) : "-";
}

// An SVG picture made for a file, as an element of the page.
std::string rp_inline(const tv_drawing &d, const std::string &id) {
  std::string svg = tv_svg(d);
  size_t at = svg.find("<svg ");
  svg = svg.substr(at);
  return "<svg id=\"" + id + "\" role=\"img\" preserveAspectRatio=\"xMidYMid meet\" " +
         svg.substr(5);
}

void rp_row(std::string *h, const std::string &name, const std::string &value) {
  *h += "<tr><th scope=\"row\">" + rp_esc(name) + "</th><td>" + rp_esc(value) + "</td></tr>\n";
}

void rp_summary(const rp_input &in, long long bound, std::string *h) {
  const tv_set &s = in.set;
  *h += "<section id=\"summary\"><h2>Summary</h2>\n<table class=\"summary\">\n";
  rp_row(h, "Set", s.name);
  rp_row(h, "Cities", std::to_string(s.n));
  rp_row(h, "Neighbours per city", std::to_string(s.k));
  rp_row(h, "Solved as", s.trip ? "trip (an open path through the stargate)" : "tour");
  rp_row(h, "Lower bound", bound > 0 ? std::to_string(bound) : "not known");
  if (!in.tours.empty()) {
    long long best = in.tours[0].length;
    rp_row(h, "Best length", std::to_string(best));
    rp_row(h, "Best over the bound",
           bound > 0 ? rp_pct(static_cast<double>(best), static_cast<double>(bound)) + "%" : "-");
  }
  rp_row(h, "Tours recorded", std::to_string(in.tours.size()));
  rp_row(h, "Map Success", rp_fmt("%.3f%%", rp_success(s, in.xy)) + " (" + in.coords + ")");
  rp_row(h, "History last changed", in.changed.empty() ? "no history" : in.changed);
  rp_row(h, "Suite version", in.version);
  *h += "</table></section>\n";
}

// The map: the best tour as tspview tour draws it, with the neighbour
// network drawn too and shown by the check box (no script needed).
void rp_map(const rp_input &in, long long bound, std::string *h) {
  *h +=
      "<section id=\"map\"><h2>Map</h2>\n"
      "<input type=\"checkbox\" id=\"shownet\"> <label for=\"shownet\">Show the neighbour "
      "network (coloured by map error)</label>\n"
      "<p id=\"compare\" class=\"compare\" aria-live=\"polite\"></p>\n<figure class=\"map\">";
  tv_mapopts o;
  o.links = true;
  o.note = in.coords;
  tv_drawing d;
  if (in.tours.empty())
    d = tv_draw_map(in.set, in.xy, o);
  else
    d = tv_draw_tour(in.set, in.xy, o, in.tours[0], bound);
  *h += rp_inline(d, "mapsvg") + "</figure></section>\n";
}

void rp_tours(const rp_input &in, const std::vector<int> &common, long long bound, std::string *h) {
  *h += "<section id=\"tours\"><h2>Recorded tours</h2>\n";
  if (in.tours.empty()) {
    *h += "<p>No tours are recorded for this set.</p></section>\n";
    return;
  }
  size_t rows = in.limit > 0 ? std::min<size_t>(static_cast<size_t>(in.limit), in.tours.size())
                             : in.tours.size();
  *h +=
      "<p class=\"hint\">Choose a tour (click, or Enter on a row) to draw it over the best; "
      "a second choice compares the two.  Esc clears.</p>\n";
  if (rows < in.tours.size())
    *h += "<p>The first " + std::to_string(rows) + " of " + std::to_string(in.tours.size()) +
          " tours.</p>\n";
  *h +=
      "<table id=\"tourtable\" class=\"data\">\n<thead><tr><th>Rank</th><th>Length</th>"
      "<th>% over best</th><th>% over bound</th><th>Hits</th><th>Links in common with "
      "best</th></tr></thead>\n<tbody>\n";
  double best = static_cast<double>(in.tours[0].length);
  for (size_t r = 0; r < rows; ++r) {
    const tv_tour &t = in.tours[r];
    std::string rank = std::to_string(r + 1);
    *h += "<tr id=\"rank-" + rank + "\" data-rank=\"" + rank + "\"><td>" + rank + "</td><td>" +
          std::to_string(t.length) + "</td><td>" + rp_pct(static_cast<double>(t.length), best) +
          "</td><td>" + rp_pct(static_cast<double>(t.length), static_cast<double>(bound)) +
          "</td><td>" + std::to_string(t.hits) + "</td><td>" + std::to_string(common[r]) +
          "</td></tr>\n";
  }
  *h += "</tbody></table></section>\n";
}

// The valley as tspview valley draws it, each point a link to its row.  The
// builder lays the points down from the last rank to rank 2, then rank 1.
void rp_valley(const rp_input &in, size_t rows, std::string *h) {
  if (in.tours.empty()) return;
  *h += "<section id=\"valley\"><h2>The big valley</h2>\n<figure class=\"plot\">";
  std::string svg = rp_inline(tv_draw_valley(in.set, in.tours), "valleysvg"), out;
  size_t rank = in.tours.size(), pos = 0;
  while (pos < svg.size()) {
    size_t end = svg.find('\n', pos);
    if (end == std::string::npos) end = svg.size();
    std::string line = svg.substr(pos, end - pos);
    pos = end + 1;
    bool point = line.rfind("<circle class=\"tour\"", 0) == 0 ||
                 line.rfind("<circle class=\"best\"", 0) == 0;
    if (point && rank >= 1 && rank <= rows) {
      std::string r = std::to_string(rank);
      out += "<a href=\"#rank-" + r + "\" data-rank=\"" + r + "\"><title>rank " + r + "</title>" +
             line + "</a>\n";
    } else {
      out += line + "\n";
    }
    if (point) --rank;
  }
  *h += out + "</figure></section>\n";
}

// Report 1's entries in its five columns, down the columns.
void rp_hits(const rp_input &in, std::string *h) {
  size_t n = in.tours.size(), rows = (n + 4) / 5;
  *h += "<h3>Former tours and hits</h3>\n<p>" + std::to_string(n) +
        " former tour maps and hits:</p>\n<table id=\"hitlist\" class=\"data\"><thead><tr>";
  for (size_t c = 0; c < 5 && c < n; ++c) *h += "<th>n</th><th>hits</th><th>dist</th>";
  *h += "</tr></thead><tbody>\n";
  for (size_t r = 0; r < rows; ++r) {
    *h += "<tr>";
    for (size_t c = 0; c < 5; ++c) {
      size_t e = r + c * rows;
      if (e >= n) break;
      *h += "<td>" + std::to_string(e + 1) + "</td><td>" + std::to_string(in.tours[e].hits) +
            "</td><td>" + std::to_string(in.tours[e].length) + "</td>";
    }
    *h += "</tr>\n";
  }
  *h += "</tbody></table>\n";
}

void rp_cv(const rp_stats &st, std::string *h) {
  *h +=
      "<h3>Coefficient of variation by depth</h3>\n<table id=\"cvdepth\" class=\"data\">"
      "<thead><tr><th>Depth</th><th>ndist</th><th>mean</th><th>s.d.</th><th>c.v.</th></tr>"
      "</thead><tbody>\n";
  for (size_t k = 0; k < st.cv.size(); ++k) {
    const tx_cv &r = st.cv[k];
    *h += "<tr><td>" + std::to_string(k + 1) + "</td><td>" + std::to_string(r.n) + "</td><td>" +
          rp_fmt("%.0f", r.mean) + "</td><td>" + rp_fmt("%.3f", r.sd) + "</td><td>" +
          rp_fmt("%.3f", r.cv) + "</td></tr>\n";
  }
  *h += "</tbody></table>\n";
}

void rp_nr(const rp_stats &st, std::string *h) {
  *h += "<h3>N(r) against r</h3>\n<p>r is normalized to dstmax = " + std::to_string(st.dstmax) +
        ", N to kcity = " + std::to_string(st.kcity) + " * " + std::to_string(st.depth) +
        " neighbours each.</p>\n<table id=\"nrtable\" class=\"data\"><thead><tr><th>%r</th>"
        "<th>N</th><th>Nsum</th><th>%N</th></tr></thead><tbody>\n";
  long sum = 0;
  for (size_t b = 0; b < st.nr.size(); ++b) {
    sum += st.nr[b];
    *h += "<tr><td>" + std::to_string(5 * (b + 1)) + "</td><td>" + std::to_string(st.nr[b]) +
          "</td><td>" + std::to_string(sum) + "</td><td>" +
          rp_fmt("%.1f",
                 100.0 * static_cast<double>(sum) / (static_cast<double>(st.kcity) * st.depth)) +
          "</td></tr>\n";
  }
  *h += "</tbody></table>\n";
}

// Report 5's summary, and how many links c tours use, as a table and bars.
void rp_census(const rp_stats &st, size_t ntours, std::string *h) {
  *h += "<h3>Census of the links used</h3>\n";
  if (!st.census) {
    *h += "<p>The links could not be counted: a recorded tour is not a tour of this set.</p>\n";
    return;
  }
  *h += "<p id=\"census\">" + std::to_string(st.used) + " of " + std::to_string(st.linkmax) + " (" +
        rp_fmt("%.2f", st.pct) + "%) possible links were used in " + std::to_string(ntours) +
        " maps.</p>\n";
  long most = 1;
  size_t last = 0;
  for (size_t c = 1; c < st.uses.size(); ++c)
    if (st.uses[c] > 0) most = std::max(most, st.uses[c]), last = c;
  if (last == 0) return;
  double bw = std::max(4.0, std::min(24.0, 640.0 / static_cast<double>(last)));
  double w = 60 + bw * static_cast<double>(last) + 20, top = 10, base = 170;
  *h += "<figure class=\"bars\"><svg id=\"censussvg\" role=\"img\" width=\"" + rp_fmt("%.0f", w) +
        "\" height=\"200\" viewBox=\"0 0 " + rp_fmt("%.0f", w) +
        " 200\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\"><title>links by the "
        "number of tours using them</title>\n";
  for (size_t c = 1; c <= last; ++c) {
    double bh = (base - top) * static_cast<double>(st.uses[c]) / static_cast<double>(most);
    double x = 60 + bw * static_cast<double>(c - 1);
    *h += "<rect class=\"bar\" x=\"" + rp_fmt("%.1f", x + 0.5) + "\" y=\"" +
          rp_fmt("%.1f", base - bh) + "\" width=\"" + rp_fmt("%.1f", bw - 1) + "\" height=\"" +
          rp_fmt("%.1f", bh) + "\" fill=\"#0072b2\"><title>" + std::to_string(st.uses[c]) +
          " links used by " + std::to_string(c) + "</title></rect>\n";
  }
  *h += "<line x1=\"60\" y1=\"170\" x2=\"" + rp_fmt("%.0f", w - 20) +
        "\" y2=\"170\" stroke=\"#000\"/>\n<text x=\"56\" y=\"" + rp_fmt("%.0f", top + 8) +
        "\" text-anchor=\"end\">" + std::to_string(most) +
        "</text>\n<text x=\"56\" y=\"170\" text-anchor=\"end\">0</text>\n<text x=\"60\" "
        "y=\"186\">1</text>\n<text x=\"" +
        rp_fmt("%.0f", w - 20) +
        "\" y=\"186\" "
        "text-anchor=\"end\">" +
        std::to_string(last) + "</text>\n<text x=\"" + rp_fmt("%.0f", w / 2) +
        "\" y=\"198\" text-anchor=\"middle\">tours using a link"
        "</text>\n</svg></figure>\n";
  *h +=
      "<table id=\"linkuse\" class=\"data\"><thead><tr><th>Tours using the link</th>"
      "<th>Links</th></tr></thead><tbody>\n";
  for (size_t c = 1; c <= last; ++c)
    if (st.uses[c] > 0)
      *h += "<tr><td>" + std::to_string(c) + "</td><td>" + std::to_string(st.uses[c]) +
            "</td></tr>\n";
  *h += "</tbody></table>\n";
}

void rp_talyx(const rp_input &in, std::string *h) {
  rp_stats st = rp_statistics(in.set, in.tours);
  *h += "<section id=\"stats\"><h2>Statistics</h2>\n<p id=\"range\">" + std::to_string(st.dstmin) +
        " dstmin, " + std::to_string(st.dstmax) + " dstmax in sparse set of " +
        std::to_string(st.depth) + "-depth neighbors</p>\n";
  rp_hits(in, h);
  rp_cv(st, h);
  rp_nr(st, h);
  rp_census(st, in.tours.size(), h);
  *h += "</section>\n";
}

std::string rp_ints(const std::vector<int> &v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(v[i]);
  }
  return s + "]";
}

// What the script draws with: page positions of the cities, the line width,
// each tour's ring and the counts of every ordered pair (A, B).
std::string rp_data(const rp_input &in, size_t rows) {
  tv_drawing frame;
  pg_frame f = pg_mapframe(in.xy, &frame);
  std::string s = "{\"n\":" + std::to_string(in.set.n) +
                  ",\"lw\":" + rp_fmt("%g", pg_linewidth(in.set.n)) + ",\"xy\":[";
  for (size_t i = 0; i < in.xy.size(); ++i) {
    tv_point p = f.at(in.xy[i]);
    s += rp_fmt(i ? ",[%.2f,%.2f]" : "[%.2f,%.2f]", p.x, p.y);
  }
  s += "],\"tours\":[";
  for (size_t r = 0; r < rows; ++r)
    s += rp_fmt(r ? ",{\"length\":%lld,\"ring\":" : "{\"length\":%lld,\"ring\":",
                in.tours[r].length) +
         rp_ints(in.tours[r].ring) + "}";
  s += "],\"counts\":[";
  std::vector<tv_counts> pairs = rp_pairs(in.tours, rows);
  for (size_t i = 0; i < pairs.size(); ++i)
    s += rp_fmt(i ? ",%d,%d,%d" : "%d,%d,%d", pairs[i].common, pairs[i].only_a, pairs[i].only_b);
  return s + "]}";
}

// tv_common(a, b) with b's links by city made once for all its pairs.
int rp_common(const std::vector<int> &a, const tv_adjacency &b) {
  size_t k = a.size();
  if (k == 0) return 0;
  int n = tv_haslink(b, a[k - 1], a[0]);
  for (size_t j = 0; j + 1 < k; ++j) n += tv_haslink(b, a[j], a[j + 1]);
  return n;
}

}  // namespace

std::vector<tv_counts> rp_pairs(const std::vector<tv_tour> &tours, size_t rows) {
  rows = std::min(rows, tours.size());
  std::vector<tv_adjacency> adj;
  for (size_t t = 0; t < rows; ++t) adj.push_back(tv_adjacent(tours[t].ring));
  // in[a * rows + b]: the links of a that b holds, tv_common(a, b).
  std::vector<int> in(rows * rows);
  for (size_t a = 0; a < rows; ++a)
    for (size_t b = 0; b < rows; ++b) in[a * rows + b] = rp_common(tours[a].ring, adj[b]);
  std::vector<tv_counts> out(rows * rows);
  for (size_t a = 0; a < rows; ++a)
    for (size_t b = 0; b < rows; ++b) {
      // As tv_compare_counts counts them.
      tv_counts &c = out[a * rows + b];
      c.common = in[a * rows + b];
      c.only_a = static_cast<int>(tours[a].ring.size()) - c.common;
      c.only_b = static_cast<int>(tours[b].ring.size()) - in[b * rows + a];
    }
  return out;
}

std::string rp_page(const rp_input &in) {
  long long bound = in.bound;
  size_t rows = in.limit > 0 ? std::min<size_t>(static_cast<size_t>(in.limit), in.tours.size())
                             : in.tours.size();
  std::vector<int> common;
  for (size_t r = 0; r < rows; ++r) common.push_back(tv_common(in.tours[0].ring, in.tours[r].ring));
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      rp_esc(in.set.name) + ": tspview report</title>\n<style>\n" + rp_css +
      "</style>\n</head>\n"
      "<body>\n<header><h1>" +
      rp_esc(in.set.name) + "</h1><p>A study of the set: its map, " +
      "its recorded tours and their landscape.</p></header>\n<main>\n";
  rp_summary(in, bound, &h);
  rp_map(in, bound, &h);
  rp_tours(in, common, bound, &h);
  rp_valley(in, rows, &h);
  rp_talyx(in, &h);
  h += "</main>\n<footer><p>Made by tspview report, " + rp_esc(in.version) +
       ".</p></footer>\n<script type=\"application/json\" id=\"tvdata\">" + rp_data(in, rows) +
       "</script>\n<script>\n" + rp_js + "</script>\n</body>\n</html>\n";
  return h;
}
