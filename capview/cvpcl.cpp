// cvpcl.cpp: HP PCL raster graphics read back.
//
// Exported functions:
//   cv_pcl(data): gathers the rows of every raster image of a PCL capture
//     into cv_rows.  Understood: ESC *t#R (resolution), ESC *r#A (start of
//     a raster), ESC *rB and ESC *rC (its end), ESC *b#W with # bytes of
//     dots, parameters chained in lower case (ESC *b8w...), and form feeds.
//     A row after the end of a raster starts the next image, as in a file
//     built by several captures.  Anything else, or a row cut short by the
//     end of the file, is refused (cv_reject).  Without a resolution command
//     the printer's 75 dots per inch hold.
#include "capview.h"

namespace {

bool cv_open = false;  // rows now belong to an image not yet ended

long cv_number(const std::vector<uint8_t> &d, size_t &p, bool &given) {
  bool neg = false;
  if (p < d.size() && (d[p] == '+' || d[p] == '-')) neg = d[p++] == '-';
  long v = 0;
  given = false;
  while (p < d.size() && d[p] >= '0' && d[p] <= '9') {
    given = true;
    if (v < 100000000) v = v * 10 + (d[p] - '0');
    ++p;
  }
  return neg ? -v : v;
}

void cv_row(const std::vector<uint8_t> &d, size_t &p, long n, bool given, size_t at) {
  if (!given || n < 0 || n > 65535) cv_reject("bad raster row length at offset %zu", at);
  if (d.size() - p < static_cast<size_t>(n))
    cv_reject("raster row at offset %zu wants %ld bytes, the file ends %zu bytes on", at, n,
              d.size() - p);
  if (!cv_open) ++cv_nimages;
  cv_open = true;
  cv_rows.emplace_back(d.begin() + static_cast<long>(p), d.begin() + static_cast<long>(p) + n);
  p += static_cast<size_t>(n);
}

// One parameter of the command at offset at; p stands after its letter.
void cv_param(const std::vector<uint8_t> &d, size_t &p, uint8_t group, uint8_t c, long v,
              bool given, size_t at) {
  if (group == 't' && c == 'R') {
    if (!given || v <= 0 || v > 2400) cv_reject("bad raster resolution at offset %zu", at);
    if (!cv_xdpi) cv_xdpi = cv_ydpi = static_cast<int>(v);
  } else if (group == 'r' && c == 'A') {
    if (!cv_open) ++cv_nimages;
    cv_open = true;
  } else if (group == 'r' && (c == 'B' || c == 'C')) {
    cv_open = false;
  } else if (group == 'b' && c == 'W') {
    cv_row(d, p, v, given, at);
  } else {
    cv_reject("unknown PCL command ESC *%c...%c at offset %zu", group, c, at);
  }
}

void cv_command(const std::vector<uint8_t> &d, size_t &p) {
  size_t at = p;
  if (d.size() - p < 3 || d[p + 1] != '*') cv_reject("unknown PCL command at offset %zu", at);
  uint8_t group = d[p + 2];
  p += 3;
  for (;;) {
    bool given;
    long v = cv_number(d, p, given);
    if (p >= d.size()) cv_reject("PCL command at offset %zu is cut short", at);
    uint8_t c = d[p++];
    bool last = c >= 'A' && c <= 'Z';
    if (!last && !(c >= 'a' && c <= 'z')) cv_reject("unknown PCL command at offset %zu", at);
    if (!last && group == 'b' && c == 'w') cv_reject("raster row at offset %zu not last", at);
    cv_param(d, p, group, static_cast<uint8_t>(last ? c : c - 'a' + 'A'), v, given, at);
    if (last) return;
  }
}

}  // namespace

void cv_pcl(const std::vector<uint8_t> &d) {
  size_t p = 0;
  while (p < d.size()) {
    if (d[p] == 12)
      ++p;
    else if (d[p] == 27)
      cv_command(d, p);
    else
      cv_reject("byte %u at offset %zu is not PCL raster data", d[p], p);
  }
  if (cv_rows.empty()) cv_reject("no raster rows in the capture");
  if (!cv_xdpi) cv_xdpi = cv_ydpi = 75;
}
