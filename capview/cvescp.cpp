// cvescp.cpp: Epson ESC/P bit-image graphics read back.
//
// Exported functions:
//   cv_escp(data): gathers the bands of an ESC/P capture into cv_rows,
//     eight dot rows per line feed, at 90 dots per inch across and 72 down.
//     Understood: ESC @ (reset), ESC 3 24 (line spacing of one band),
//     ESC * 6 with a two-byte dot-column count and the columns (bit 7 the
//     top row), spaces (the left margin, not drawn), line feeds, carriage
//     returns and form feeds.  A line feed with no columns before it is a
//     band of blank rows.  Any other command, density or line spacing, or
//     columns cut short by the end of the file, is refused (cv_reject).  The
//     file does not tell where one image ends and the next begins, so the
//     images of a capture run on as one.
#include "capview.h"

namespace {

std::vector<uint8_t> cv_band;  // dot columns of the band being built
bool cv_started = false;

void cv_flushband() {
  size_t nbytes = (cv_band.size() + 7) / 8;
  for (int i = 0; i < 8; ++i) {
    std::vector<uint8_t> row(nbytes, 0);
    for (size_t x = 0; x < cv_band.size(); ++x)
      if (cv_band[x] & (0x80u >> i)) row[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    cv_rows.push_back(row);
  }
  cv_band.clear();
}

void cv_image(const std::vector<uint8_t> &d, size_t &p) {
  size_t at = p;
  if (d.size() - p < 5) cv_reject("bit-image command at offset %zu is cut short", at);
  if (d[p + 2] != 6) cv_reject("bit-image density %u at offset %zu is not supported", d[p + 2], at);
  size_t n = d[p + 3] + 256u * d[p + 4];
  p += 5;
  if (d.size() - p < n)
    cv_reject("bit image at offset %zu wants %zu columns, the file ends %zu bytes on", at, n,
              d.size() - p);
  cv_band.insert(cv_band.end(), d.begin() + static_cast<long>(p),
                 d.begin() + static_cast<long>(p + n));
  p += n;
  cv_started = true;
}

void cv_command(const std::vector<uint8_t> &d, size_t &p) {
  size_t at = p;
  if (d.size() - p < 2) cv_reject("command at offset %zu is cut short", at);
  uint8_t c = d[p + 1];
  if (c == '@') {
    p += 2;
  } else if (c == '3') {
    if (d.size() - p < 3) cv_reject("line spacing at offset %zu is cut short", at);
    if (d[p + 2] != 24)
      cv_reject("line spacing %u/216 inch at offset %zu is not supported", d[p + 2], at);
    p += 3;
  } else if (c == '*') {
    cv_image(d, p);
  } else {
    cv_reject("unknown ESC/P command ESC %u at offset %zu", c, at);
  }
}

}  // namespace

void cv_escp(const std::vector<uint8_t> &d) {
  size_t p = 0;
  while (p < d.size()) {
    uint8_t b = d[p];
    if (b == 27) {
      cv_command(d, p);
    } else if (b == 10) {
      cv_flushband();
      ++p;
    } else if (b == ' ' || b == 13 || b == 12) {
      ++p;
    } else {
      cv_reject("byte %u at offset %zu is not ESC/P bit-image data", b, p);
    }
  }
  if (!cv_band.empty()) cv_flushband();
  if (!cv_started) cv_reject("no bit image in the capture");
  cv_nimages = 1;
  cv_xdpi = 90;
  cv_ydpi = 72;
}
