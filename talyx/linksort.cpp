// linksort.cpp: the sort of the link list, most used first.
//
// Exported functions:
//   sortlinks(in, out): writes the lines of the text file in to out in
//     descending byte order, each ending in CR LF; a line end of the input
//     may be CR LF or LF.  Returns 0; when a file cannot be read or created
//     it prints "sort: can't read %s" or "sort: can't write %s" and returns
//     -1, and the run goes on as after a failed outside sort.  A write to
//     out that fails once it is open (a full disk) is fatal: "Unable to
//     write %s" (status 2).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core.h"
#include "talyx.h"
#include "whole.h"

namespace {

bool rdlines(const char *in, std::vector<std::string> *lines) {
  FILE *f = fopen(in, "rb");
  if (!f) return false;
  std::string line;
  for (int c; (c = fgetc(f)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
    line.clear();
  }
  if (!line.empty()) lines->push_back(line);
  fclose(f);
  return true;
}

}  // namespace

int sortlinks(const char *in, const char *out) {
  std::vector<std::string> lines;
  if (!rdlines(in, &lines)) {
    printf("sort: can't read %s\n", in);
    return -1;
  }
  // std::string compares as unsigned bytes, as a text sort does.
  std::sort(lines.begin(), lines.end(),
            [](const std::string &a, const std::string &b) { return b < a; });
  FILE *f = whole_open(out);
  if (!f) {
    printf("sort: can't write %s\n", out);
    return -1;
  }
  for (const std::string &line : lines) txprintf(f, out, "%s\n", line.c_str());
  // A short list must not pass for the census: the list is whole or not there.
  if (whole_close(f) != 0) error("Unable to write %s", out);
  return 0;
}
