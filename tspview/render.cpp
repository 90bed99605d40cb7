// render.cpp: a drawing painted by Cairo into PNG or PDF bytes.  Each mark
// is painted as the SVG writer describes it (the same colours, widths,
// dashes, round line caps and text anchors), so the formats show one
// picture.  Texts use the DejaVu Sans face, found through fontconfig.
//
// The PDF's creation date is set to a fixed one, as Cairo would otherwise
// write the time of the run and no two files would be alike.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <cmath>
#include <cstring>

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

// Strokes the current path as m is stroked.
void rd_stroke(cairo_t *cr, const tv_mark &m) {
  rd_colour(cr, m.stroke);
  cairo_set_line_width(cr, m.width);
  // Round caps join a tour's links at the cities; a thin line (the
  // neighbour links) needs none, and its thousands are quicker without.
  bool open = m.kind == TV_LINE || m.kind == TV_PATH;
  cairo_set_line_cap(cr, open && m.width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  double dash[2] = {3 * m.width, 2 * m.width};
  cairo_set_dash(cr, dash, m.dashed ? 2 : 0, 0);
  cairo_stroke(cr);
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
  if (m.stroked) rd_stroke(cr, m);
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

void rd_pngwrite(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<char *>(data), length);
}

void rd_pngflush(png_structp) {}

// The painted pixels (Cairo's RGB24: 32-bit words 0x00RRGGBB) as an 8-bit
// RGB PNG.  Encoded here rather than by Cairo's writer for speed: with one
// filter (Up) and zlib level 2 a 400-city map with its links takes a third
// of the time Cairo's writer takes (its adaptive filters and default level
// were half the run), and the file is no larger.
bool rd_encode(const unsigned char *data, int stride, int w, int h, std::string *bytes,
               std::string *err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *err = "cannot draw the PNG picture: out of memory";
    return false;
  }
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *err = "cannot draw the PNG picture: the encoder failed";
    return false;
  }
  png_set_write_fn(png, bytes, rd_pngwrite, rd_pngflush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 2);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const unsigned char *src = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < w; ++x) {
      uint32_t v;
      memcpy(&v, src + 4 * x, 4);
      row[static_cast<size_t>(3 * x)] = static_cast<unsigned char>(v >> 16);
      row[static_cast<size_t>(3 * x + 1)] = static_cast<unsigned char>(v >> 8);
      row[static_cast<size_t>(3 * x + 2)] = static_cast<unsigned char>(v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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
  bool ok = rd_status(st, "PNG picture", err);
  if (ok) {
    cairo_surface_flush(sf);
    ok = rd_encode(cairo_image_surface_get_data(sf), cairo_image_surface_get_stride(sf), w, h,
                   bytes, err);
  }
  cairo_surface_destroy(sf);
  return ok;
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

void tv_release() {
  cairo_debug_reset_static_data();
  FcFini();
}
