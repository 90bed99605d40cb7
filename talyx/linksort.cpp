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
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <string_view>
#include <vector>

#include "core.h"
#include "dostext.h"
#include "talyx.h"
#include "whole.h"

namespace {

// A line with its first sixteen bytes as two big-endian numbers, zeros past
// its end: unequal keys order two lines as their bytes do, so the byte
// compare is left for lines alike that far (the list's lines are shorter).
struct keyed {
  uint64_t hi, lo;
  std::string_view line;
};

uint64_t bytekey(std::string_view line, size_t from) {
  uint64_t k = 0;
  for (size_t i = from; i < from + 8; ++i)
    k = k << 8 | (i < line.size() ? static_cast<unsigned char>(line[i]) : 0u);
  return k;
}

// The lines of text, where they lie, with their keys: split at each line
// feed, a CR before it dropped, a last line without its line feed kept
// unless empty.
std::vector<keyed> rdlines(std::string_view text) {
  std::vector<keyed> lines;
  lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  auto add = [&lines](std::string_view line) {
    lines.push_back({bytekey(line, 0), bytekey(line, 8), line});
  };
  std::string_view rest = text;
  for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
    std::string_view line = rest.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    add(line);
  }
  if (!rest.empty()) add(rest);
  return lines;
}

}  // namespace

int sortlinks(const char *in, const char *out) {
  dos_file file;
  bool cutshort = false;
  if (!dos_slurp(in, &file, &cutshort) || cutshort) {
    printf("sort: can't read %s\n", in);
    return -1;
  }
  std::string_view text(file.bytes.get(), file.size);
  std::vector<keyed> lines = rdlines(text);
  std::sort(lines.begin(), lines.end(), [](const keyed &a, const keyed &b) {
    if (a.hi != b.hi) return a.hi > b.hi;
    if (a.lo != b.lo) return a.lo > b.lo;
    return b.line < a.line;  // string_view compares as unsigned bytes
  });
  FILE *f = whole_open(out);
  if (!f) {
    printf("sort: can't write %s\n", out);
    return -1;
  }
  setvbuf(f, nullptr, _IONBF, 0);  // the sorted list is written in one piece
  std::string sorted;
  sorted.reserve(text.size() + 2 * lines.size());
  for (const keyed &k : lines) sorted.append(k.line).append("\r\n");
  txwrite(f, out, sorted.data(), sorted.size());
  // A short list must not pass for the census: the list is whole or not there.
  if (whole_close(f) != 0) error("Unable to write %s", out);
  return 0;
}
