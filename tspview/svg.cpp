// svg.cpp: a drawing as SVG text.  Plain elements, one per mark, each with
// its class and its colours as attributes (so the file shows the same with
// or without a style sheet, and a style sheet can still restyle a class).
// Numbers are written with two decimals at most, so the same drawing always
// gives the same bytes.
#include <cmath>
#include <cstdio>

#include "tspview.h"

namespace {

std::string sv_num(double v) {
  char s[48];
  snprintf(s, sizeof s, "%.2f", v);
  std::string t = s;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t == "-0" ? "0" : t;
}

std::string sv_colour(tv_rgb c) {
  char s[8];
  snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
  return s;
}

}  // namespace

std::string tv_escape(const std::string &text, bool newlines) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || (newlines && c == '\n')) out += c;
    }
  }
  return out;
}

namespace {

std::string sv_escape(const std::string &text) { return tv_escape(text, false); }

std::string sv_attr(const char *name, const std::string &value) {
  return std::string(" ") + name + "=\"" + value + "\"";
}

std::string sv_paint(const tv_mark &m) {
  std::string s = sv_attr("fill", m.filled ? sv_colour(m.fill) : "none");
  if (m.stroked) {
    s += sv_attr("stroke", sv_colour(m.stroke)) + sv_attr("stroke-width", sv_num(m.width));
    // Round caps where the PNG and PDF have them: lines wider than 1.
    if ((m.kind == TV_LINE || m.kind == TV_PATH) && m.width > 1)
      s += sv_attr("stroke-linecap", "round");
    if (m.dashed) s += sv_attr("stroke-dasharray", sv_num(3 * m.width) + " " + sv_num(2 * m.width));
  }
  return s;
}

std::string sv_points(const std::vector<tv_point> &pts) {
  std::string s;
  for (const tv_point &p : pts) {
    if (!s.empty()) s += ' ';
    s.append(sv_num(p.x)).append(",").append(sv_num(p.y));
  }
  return s;
}

std::string sv_text(const tv_mark &m) {
  static const char *anchors[] = {"start", "middle", "end"};
  std::string s = "<text" + sv_attr("class", m.cls) + sv_attr("x", sv_num(m.pts[0].x)) +
                  sv_attr("y", sv_num(m.pts[0].y)) + sv_attr("font-size", sv_num(m.size));
  if (m.anchor != TV_START) s += sv_attr("text-anchor", anchors[m.anchor]);
  if (m.bold) s += sv_attr("font-weight", "bold");
  return s + sv_attr("fill", sv_colour(m.fill)) + ">" + sv_escape(m.text) + "</text>\n";
}

std::string sv_mark(const tv_mark &m) {
  if (m.pts.empty()) return "";
  std::string cls = sv_attr("class", m.cls);
  const std::vector<tv_point> &p = m.pts;
  switch (m.kind) {
    case TV_CIRCLE:
      return "<circle" + cls + sv_attr("cx", sv_num(p[0].x)) + sv_attr("cy", sv_num(p[0].y)) +
             sv_attr("r", sv_num(m.r)) + sv_paint(m) + "/>\n";
    case TV_LINE:
      return "<line" + cls + sv_attr("x1", sv_num(p[0].x)) + sv_attr("y1", sv_num(p[0].y)) +
             sv_attr("x2", sv_num(p[1].x)) + sv_attr("y2", sv_num(p[1].y)) + sv_paint(m) + "/>\n";
    case TV_PATH: {
      std::string d;
      for (size_t i = 0; i < p.size(); ++i)
        d.append(i ? " L" : "M").append(sv_num(p[i].x)).append(",").append(sv_num(p[i].y));
      return "<path" + cls + sv_attr("d", d) + sv_paint(m) + "/>\n";
    }
    case TV_POLYGON:
      return "<polygon" + cls + sv_attr("points", sv_points(p)) + sv_paint(m) + "/>\n";
    case TV_TEXT: return sv_text(m);
    case TV_RECT:
      return "<rect" + cls + sv_attr("x", sv_num(p[0].x)) + sv_attr("y", sv_num(p[0].y)) +
             sv_attr("width", sv_num(p[1].x - p[0].x)) +
             sv_attr("height", sv_num(p[1].y - p[0].y)) + sv_paint(m) + "/>\n";
  }
  return "";
}

}  // namespace

std::string tv_svg(const tv_drawing &d) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + tv_svgelement(d);
}

std::string tv_svgelement(const tv_drawing &d) {
  std::string w = sv_num(d.w), h = sv_num(d.h);
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                  "\" viewBox=\"0 0 " + w + " " + h +
                  "\" font-family=\"DejaVu Sans, sans-serif\">\n";
  s += "<title>" + sv_escape(d.title) + "</title>\n";
  s += "<rect class=\"background\" width=\"100%\" height=\"100%\" fill=\"" +
       sv_colour(d.background) + "\"/>\n";
  for (const tv_mark &m : d.marks) s += sv_mark(m);
  return s + "</svg>\n";
}
