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
#include <string_view>
#include <vector>

#include "core.h"
#include "talyx.h"
#include "whole.h"

namespace {

bool rdwhole(const char *in, std::string *text) {
  FILE *f = fopen(in, "rb");
  if (!f) return false;
  char chunk[65536];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) text->append(chunk, n);
  fclose(f);
  return true;
}

// The lines of text, where they lie: split at each line feed, a CR before it
// dropped, a last line without its line feed kept unless empty.
std::vector<std::string_view> rdlines(const std::string &text) {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
    std::string_view line = rest.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  if (!rest.empty()) lines.push_back(rest);
  return lines;
}

}  // namespace

int sortlinks(const char *in, const char *out) {
  std::string text;
  if (!rdwhole(in, &text)) {
    printf("sort: can't read %s\n", in);
    return -1;
  }
  std::vector<std::string_view> lines = rdlines(text);
  // string_view compares as unsigned bytes, as a text sort does.
  std::sort(lines.begin(), lines.end(),
            [](std::string_view a, std::string_view b) { return b < a; });
  FILE *f = whole_open(out);
  if (!f) {
    printf("sort: can't write %s\n", out);
    return -1;
  }
  std::string sorted;
  sorted.reserve(text.size() + 2 * lines.size());
  for (std::string_view line : lines) sorted.append(line).append("\r\n");
  txwrite(f, out, sorted.data(), sorted.size());
  // A short list must not pass for the census: the list is whole or not there.
  if (whole_close(f) != 0) error("Unable to write %s", out);
  return 0;
}
