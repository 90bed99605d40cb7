// pngread.h: a PNG picture read back as one grey byte per dot, for checking
// what capview made.
#pragma once
#include <png.h>

#include <string>
#include <vector>

struct png_gray {
  int width = 0, height = 0;
  std::vector<uint8_t> px;  // row by row, 0 black .. 255 white
  bool black(int x, int y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] < 128;
  }
};

inline bool png_load(const std::string &path, png_gray *out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_GRAY;
  out->width = static_cast<int>(img.width);
  out->height = static_cast<int>(img.height);
  out->px.assign(PNG_IMAGE_SIZE(img), 0);
  bool ok = png_image_finish_read(&img, nullptr, out->px.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}
