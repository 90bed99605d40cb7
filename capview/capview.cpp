// capview.cpp: capview, the capture viewer.  Turns a capture file written
// for an HP PCL or Epson ESC/P printer into a PNG picture, so that a plot
// can be looked at without the printer.
//
// Exported functions:
//   main: capview CAPFILE [OUT.png]; the picture goes to OUT.png, or to
//     CAPFILE with ".png" added.  Status 0 when the picture is written, 1
//     when the capture cannot be read or understood (message on standard
//     error, "capview: " first), 2 for a wrong command line (usage text).
//   cv_reject(fmt, ...): that message and status 1.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "capview.h"
#include "suite_version.h"

std::vector<std::vector<uint8_t>> cv_rows;
int cv_xdpi = 0, cv_ydpi = 0;
int cv_nimages = 0;

static const char *cv_usage =
    "usage: capview CAPFILE [OUT.png]\n"
    "\n"
    "Turns a printer capture file (HP PCL raster graphics, as written for\n"
    "PRINTER=HP or HP3, or Epson ESC/P bit-image graphics, for PRINTER=EP)\n"
    "into a PNG picture: black dots on white, one picture dot per printer dot,\n"
    "at the capture's resolution (PCL: the resolution of its first image;\n"
    "ESC/P: 90 dots per inch across, 72 down).  PCL rows keep their left\n"
    "margin of blank dots; the ESC/P margin of spaces is left out.\n"
    "\n"
    "A capture holding several images becomes one tall picture: the images\n"
    "stand one below the other, left aligned, in the order of the file, and\n"
    "the picture is as wide as the widest row.\n"
    "\n"
    "The picture is written to OUT.png, or to CAPFILE with \".png\" added.\n"
    "Anything that is not such a capture is refused with a message (status 1).\n";

void cv_reject(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fputs("capview: ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  va_end(ap);
  exit(1);
}

static std::vector<uint8_t> cv_load(const char *name) {
  FILE *f = fopen(name, "rb");
  if (!f) cv_reject("cannot open %s: %s", name, strerror(errno));
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
  bool bad = ferror(f);
  fclose(f);
  if (bad) cv_reject("cannot read %s", name);
  return data;
}

int main(int argc, char **argv) {
  suite_version(argc, argv, "capview");
  if (argc == 2 && (!strcmp(argv[1], "-h") || !strcmp(argv[1], "--help"))) {
    fputs(cv_usage, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    fputs(cv_usage, stderr);
    return 2;
  }
  std::vector<uint8_t> data = cv_load(argv[1]);
  if (data.empty()) cv_reject("%s is empty: no image in it", argv[1]);
  if (data.size() >= 2 && data[0] == 27 && data[1] == '*') cv_pcl(data);
  else if (data.size() >= 2 && data[0] == 27 && data[1] == '@') cv_escp(data);
  else cv_reject("%s is not a PCL raster or ESC/P bit-image capture", argv[1]);
  std::string out = argc == 3 ? argv[2] : std::string(argv[1]) + ".png";
  cv_writepng(out);
  size_t width = 0;
  for (const auto &r : cv_rows) width = r.size() > width ? r.size() : width;
  printf("capview: %s: %zu x %zu dots, %d image%s\n", out.c_str(), width * 8, cv_rows.size(),
         cv_nimages, cv_nimages == 1 ? "" : "s");
  return 0;
}
