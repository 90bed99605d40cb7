// cvpng.cpp: the gathered rows as a PNG picture.
//
// Exported functions:
//   cv_writepng(out): writes cv_rows to the file out as a one-bit grey PNG,
//     black for a set dot, white elsewhere; rows shorter than the widest are
//     white to the right.  The picture's resolution is cv_xdpi by cv_ydpi.
//     A picture without a single dot column, or a file that cannot be
//     written, is refused (cv_reject).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>

#include "capview.h"
#include "whole.h"

namespace {

FILE *cv_out = nullptr;
std::string cv_outname;

// What was written goes; an earlier picture of the name stays as it was.
void cv_pngfail(png_structp, png_const_charp msg) {
  if (cv_out) whole_drop(cv_out);
  cv_out = nullptr;
  cv_reject("cannot write %s: %s", cv_outname.c_str(), msg);
}

png_uint_32 cv_perm(int dpi) { return static_cast<png_uint_32>(dpi / 0.0254 + 0.5); }

void cv_emit(png_structp png, png_infop info, size_t nbytes) {
  png_init_io(png, cv_out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(nbytes * 8),
               static_cast<png_uint_32>(cv_rows.size()), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, cv_perm(cv_xdpi), cv_perm(cv_ydpi), PNG_RESOLUTION_METER);
  png_write_info(png, info);
  std::vector<uint8_t> line(nbytes);
  for (const auto &r : cv_rows) {
    for (size_t i = 0; i < nbytes; ++i) line[i] = static_cast<uint8_t>(~(i < r.size() ? r[i] : 0));
    png_write_row(png, line.data());
  }
  png_write_end(png, info);
}

}  // namespace

void cv_writepng(const std::string &out) {
  size_t nbytes = 0;
  for (const auto &r : cv_rows) nbytes = r.size() > nbytes ? r.size() : nbytes;
  if (!nbytes) cv_reject("the capture's images have no dot columns");
  cv_outname = out;
  cv_out = whole_open(out.c_str());
  if (!cv_out) cv_reject("cannot create %s: %s", out.c_str(), strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, cv_pngfail, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) cv_pngfail(png, "out of memory");
  cv_emit(png, info, nbytes);
  png_destroy_write_struct(&png, &info);
  if (whole_close(cv_out)) {
    cv_out = nullptr;
    cv_pngfail(nullptr, "write failed");
  }
  cv_out = nullptr;
}
