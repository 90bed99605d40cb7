// capview.cpp: capview, the capture viewer.  Turns a capture file written
// for an HP PCL or Epson ESC/P printer into a PNG picture, so that a plot
// can be looked at without the printer.
//
// Exported functions:
//   main: capview CAPFILE [OUT.png]; the picture goes to OUT.png, or to
//     CAPFILE with its extension replaced by ".png" (".png" added to a name
//     without one).  "/h", "/?", "-h" or "--help" alone prints the help
//     document (status 0), "--version" the version.  Status 0 when the
//     picture is written, 1 when the capture cannot be read or understood
//     (message on standard error, "capview: " first), 2 for a wrong command
//     line (the usage line).
//   cv_reject(fmt, ...): that message and status 1.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "capview.h"
#include "cvdoc.h"
#include "suite_version.h"

std::vector<std::vector<uint8_t>> cv_rows;
int cv_xdpi = 0, cv_ydpi = 0;
int cv_nimages = 0;

namespace {

const char *cv_usage = "usage: capview CAPFILE [OUT.png]\n(capview /h shows the help)\n";

}  // namespace

void cv_reject(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fputs("capview: ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  va_end(ap);
  exit(1);
}

namespace {

// The help switches of every program of the suite.
bool cv_helparg(const char *arg) {
  return !strcmp(arg, "-h") || !strcmp(arg, "--help") || !strcasecmp(arg, "/h") ||
         !strcmp(arg, "/?");
}

// The capture's name with its extension (if any) replaced by ".png".
std::string cv_pngname(const std::string &cap) {
  size_t slash = cap.rfind('/');
  size_t dot = cap.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1))
    return cap + ".png";
  return cap.substr(0, dot) + ".png";
}

std::vector<uint8_t> cv_load(const char *name) {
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

}  // namespace

int main(int argc, char **argv) {
  suite_version(argc, argv, "capview");
  if (argc == 2 && cv_helparg(argv[1])) {
    fputs(cv_doc, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    fputs(cv_usage, stderr);
    return 2;
  }
  std::vector<uint8_t> data = cv_load(argv[1]);
  if (data.empty()) cv_reject("%s is empty: no image in it", argv[1]);
  if (data.size() >= 2 && data[0] == 27 && data[1] == '*')
    cv_pcl(data);
  else if (data.size() >= 2 && data[0] == 27 && data[1] == '@')
    cv_escp(data);
  else
    cv_reject("%s is not a PCL raster or ESC/P bit-image capture", argv[1]);
  std::string out = argc == 3 ? argv[2] : cv_pngname(argv[1]);
  cv_writepng(out);
  size_t width = 0;
  for (const auto &r : cv_rows) width = r.size() > width ? r.size() : width;
  printf("capview: %s: %zu x %zu dots, %d image%s\n", out.c_str(), width * 8, cv_rows.size(),
         cv_nimages, cv_nimages == 1 ? "" : "s");
  return 0;
}
