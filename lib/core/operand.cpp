// operand.cpp: file names given on the command line.
//
// Exported functions:
//   fileop(argc, argv, ext, name, size)  looks for the first argument after
//       argv[0] whose name ends in ext (letter case ignored, e.g. ".MAT") and
//       finds the plain file of the current directory it names: the name as
//       typed when such a file exists, else the first name in byte order
//       that differs from it only in letter case.  The name as it stands in
//       the directory goes to name (size bytes).  Returns 1 when found, 0
//       when no argument has the extension; a name that matches no file ends
//       the program with "%s not found" (the name as typed, status 2).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "core.h"
#include "dos.h"

namespace {

bool op_hasext(const char *arg, const char *ext) {
  size_t n = strlen(arg), e = strlen(ext);
  return n > e && strcasecmp(arg + n - e, ext) == 0;
}

bool op_plainfile(const char *name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// The directory's plain files whose names equal arg but for letter case.
// The directory search already matches letters without regard to case; the
// names are compared again so that a '*' or '?' typed in arg stands for
// itself.  The search is run to its end, which frees it.
std::vector<std::string> op_casematches(const char *arg) {
  std::vector<std::string> found;
  ffblk ff;
  for (int r = findfirst(arg, &ff, FA_HIDDEN); r == 0; r = findnext(&ff))
    if (strcasecmp(ff.ff_name, arg) == 0) found.emplace_back(ff.ff_name);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int fileop(int argc, char **argv, const char *ext, char *name, size_t size) {
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    if (!arg || !op_hasext(arg, ext)) continue;
    if (op_plainfile(arg)) {
      snprintf(name, size, "%s", arg);
      return 1;
    }
    std::vector<std::string> found = op_casematches(arg);
    if (found.empty()) error("%s not found", arg);
    snprintf(name, size, "%s", found.front().c_str());
    return 1;
  }
  return 0;
}
