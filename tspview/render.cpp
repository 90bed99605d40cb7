// render.cpp: a drawing painted by Cairo into PNG or PDF bytes.  Each mark
// is painted as the SVG writer describes it (the same colours, widths,
// dashes, round line caps and text anchors), so the formats show one
// picture.  Texts use the DejaVu Sans face, found through fontconfig.
//
// The PDF's creation date is set to a fixed one, as Cairo would otherwise
// write the time of the run and no two files would be alike.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "tspview.h"

namespace {

void rd_colour(cairo_t *cr, tv_rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void rd_outline(cairo_t *cr, const tv_mark &m) {
  const std::vector<tv_point> &p = m.pts;
  switch (m.kind) {
    case TV_CIRCLE: cairo_arc(cr, p[0].x, p[0].y, m.r, 0, 2 * M_PI); break;
    case TV_LINE:
    case TV_PATH:
    case TV_POLYGON:
      cairo_move_to(cr, p[0].x, p[0].y);
      for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
      if (m.kind == TV_POLYGON) cairo_close_path(cr);
      break;
    case TV_RECT: cairo_rectangle(cr, p[0].x, p[0].y, p[1].x - p[0].x, p[1].y - p[0].y); break;
    case TV_TEXT: break;
  }
}

void rd_text(cairo_t *cr, const tv_mark &m) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         m.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, m.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, m.text.c_str(), &e);
  double x = m.pts[0].x;
  if (m.anchor == TV_MIDDLE) x -= e.x_advance / 2;
  if (m.anchor == TV_END) x -= e.x_advance;
  rd_colour(cr, m.fill);
  cairo_move_to(cr, x, m.pts[0].y);
  cairo_show_text(cr, m.text.c_str());
  cairo_new_path(cr);
}

void rd_mark(cairo_t *cr, const tv_mark &m) {
  if (m.pts.empty()) return;
  if (m.kind == TV_TEXT) return rd_text(cr, m);
  rd_outline(cr, m);
  if (m.filled) {
    rd_colour(cr, m.fill);
    if (m.stroked)
      cairo_fill_preserve(cr);
    else
      cairo_fill(cr);
  }
  if (m.stroked) {
    rd_colour(cr, m.stroke);
    cairo_set_line_width(cr, m.width);
    bool open = m.kind == TV_LINE || m.kind == TV_PATH;
    cairo_set_line_cap(cr, open ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    double dash[2] = {3 * m.width, 2 * m.width};
    cairo_set_dash(cr, dash, m.dashed ? 2 : 0, 0);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

void rd_paint(cairo_t *cr, const tv_drawing &d) {
  rd_colour(cr, d.background);
  cairo_paint(cr);
  for (const tv_mark &m : d.marks) rd_mark(cr, m);
}

cairo_status_t rd_append(void *closure, const unsigned char *data, unsigned int length) {
  static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

bool rd_status(cairo_status_t st, const char *what, std::string *err) {
  if (st == CAIRO_STATUS_SUCCESS) return true;
  *err = std::string("cannot draw the ") + what + ": " + cairo_status_to_string(st);
  return false;
}

}  // namespace

bool tv_png(const tv_drawing &d, std::string *bytes, std::string *err) {
  int w = static_cast<int>(std::ceil(d.w)), h = static_cast<int>(std::ceil(d.h));
  cairo_surface_t *sf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t *cr = cairo_create(sf);
  rd_paint(cr, d);
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  bytes->clear();
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_write_to_png_stream(sf, rd_append, bytes);
  cairo_surface_destroy(sf);
  return rd_status(st, "PNG picture", err);
}

bool tv_pdf(const tv_drawing &d, std::string *bytes, std::string *err) {
  bytes->clear();
  cairo_surface_t *sf = cairo_pdf_surface_create_for_stream(rd_append, bytes, d.w, d.h);
  cairo_pdf_surface_set_metadata(sf, CAIRO_PDF_METADATA_TITLE, d.title.c_str());
  cairo_pdf_surface_set_metadata(sf, CAIRO_PDF_METADATA_CREATE_DATE, "2000-01-01T00:00:00Z");
  cairo_t *cr = cairo_create(sf);
  rd_paint(cr, d);
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(sf);
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_status(sf);
  cairo_surface_destroy(sf);
  return rd_status(st, "PDF picture", err);
}
