// pngsave.cpp: pictures of the graphics screen for looking at a run later.
// The one place that both backends share: the setting TSP_PNG=<prefix> saves
// the screen as <prefix>-0001.png, <prefix>-0002.png, ... in the colours the
// screen shows (a Hercules screen in black and white).
//
// Exported functions:
//   gfx_pngsave(): when TSP_PNG is set and not empty and the picture has
//     changed since the last one saved (or none was saved yet), writes the
//     next numbered file; a new prefix is numbered from 0001 again.  A file that cannot be written
//     is reported once on standard error ("TSP_PNG: cannot write %s") and the run goes on. Nothing
//     when the build has no libpng.
#include <cstdio>
#include <string>
#include <vector>

#include "gfx_sys.h"
#include "screen.h"
#include "sys.h"
#include "whole.h"
#ifdef SUITE_HAVE_PNG
#include <png.h>
#endif

namespace {

int png_count;
unsigned long png_gen;
int png_warned;
std::string png_prefix;  // numbering starts again for a new prefix

int png_write(const char *path) {
#ifdef SUITE_HAVE_PNG
  const int w = canvas.width, h = canvas.height;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  uint8_t pal[16][3];
  for (int c = 0; c < 16; ++c) canvas_rgb(c, pal[c]);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t *p = pal[canvas.pix[y][x] & 15];
      uint8_t *q = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      q[0] = p[0], q[1] = p[1], q[2] = p[2];
    }
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGB;
  FILE *f = whole_open(path);  // a picture stands whole or not at all
  int ok = f && png_image_write_to_stdio(&img, f, 0, rgb.data(), 0, nullptr);
  png_image_free(&img);
  if (f && ok) return whole_close(f) == 0;
  if (f) whole_drop(f);
  return 0;
#else
  (void)path;
  return 1;
#endif
}

}  // namespace

void gfx_pngsave() {
  const char *prefix = sys.getenv("TSP_PNG");
  if (!prefix || !*prefix) return;
  if (png_prefix != prefix) png_prefix = prefix, png_count = 0;
  if (png_count > 0 && canvas.gen == png_gen) return;
  char num[24];
  snprintf(num, sizeof num, "-%04d.png", ++png_count);
  std::string path = std::string(prefix) + num;
  png_gen = canvas.gen;
  if (!png_write(path.c_str()) && !png_warned) {
    png_warned = 1;
    scr_flush();
    fprintf(stderr, "TSP_PNG: cannot write %s\n", path.c_str());
  }
}
