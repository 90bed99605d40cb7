// operand.cpp: file names given on the command line.
//
// Exported functions:
//   fileop(argc, argv, ext, name, size)  looks for the first argument after
//       argv[0] whose name ends in ext (letter case ignored, e.g. ".MAT") and
//       finds the plain file it names: the name as typed when such a file
//       exists, else the first name in byte order of the same folder that
//       differs from it only in letter case (the folder part as typed).
//       Returns 1 when found, 0 when no argument has the extension; a name
//       that matches no file ends the program with "%s not found" (the name
//       as typed, status 2).  A ".MAT" name with a folder part runs the
//       program in that folder, as if it had been started there: the
//       working directory becomes the folder, the other relative operands
//       are turned into paths that still name their files, and name gets
//       the file's name alone.  Any other name goes to name (size bytes)
//       with its folder part.  A folder that cannot be entered: "Cannot
//       enter %s" with the system's reason (status 2).
//   opfolder(argc, argv)  what fileop does for a .MAT operand in another
//       folder, done early: when it names a file, the folder is entered
//       and the operand becomes the file's name alone; else nothing, and
//       fileop reports it later.  For a program that opens files of the
//       folder before it looks at its operands.
//   opcheck(argc, argv, swiz, known, exts)  a batch run's command line: an
//       unknown switch ("Unknown switch /%s"), a second operand of one
//       extension ("%s: a second %s file; give one"), or an operand ending in
//       none of the blank-separated extensions exts ("%s is not a %s file",
//       the extensions joined by " or ") ends the run with status 2.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core.h"
#include "dos.h"

namespace {

bool op_hasext(const char *arg, const char *ext) {
  size_t n = strlen(arg), e = strlen(ext);
  return n > e && strcasecmp(arg + n - e, ext) == 0;
}

bool op_plainfile(const std::string &name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder part of a path, through its last '/' ("" for none).
std::string op_folder(const char *arg) {
  const char *slash = strrchr(arg, '/');
  return slash ? std::string(arg, static_cast<size_t>(slash - arg + 1)) : std::string();
}

// The folder's plain files whose names equal the path's last part but for
// letter case, as paths with the folder part as typed.  The directory search
// already matches letters without regard to case; the names are compared
// again so that a '*' or '?' typed in arg stands for itself.  The search is
// run to its end, which frees it.
std::vector<std::string> op_casematches(const char *arg) {
  std::string folder = op_folder(arg);
  const char *base = arg + folder.size();
  std::vector<std::string> found;
  ffblk ff;
  for (int r = findfirst(arg, &ff, FA_HIDDEN); r == 0; r = findnext(&ff))
    if (strcasecmp(ff.ff_name, base) == 0 && op_plainfile(folder + ff.ff_name))
      found.push_back(folder + ff.ff_name);
  std::sort(found.begin(), found.end());
  return found;
}

// Relative operands after the move into another folder name their files
// from the folder the run started in.
std::deque<std::string> op_moved;  // push_back keeps the earlier strings in place

void op_rebase(int argc, char **argv, int except, const std::string &from) {
  for (int i = 1; i < argc; ++i) {
    if (i == except || !argv[i] || !argv[i][0] || argv[i][0] == '/') continue;
    op_moved.push_back(from + "/" + argv[i]);
    argv[i] = op_moved.back().data();
  }
}

void op_enter(int argc, char **argv, int at, const std::string &folder) {
  char here[PATH_MAX];
  if (!getcwd(here, sizeof here)) here[0] = '\0';
  if (chdir(folder.c_str()) != 0) {
    sysreason(folder.c_str());
    error("Cannot enter %s", folder.c_str());
  }
  if (here[0]) op_rebase(argc, argv, at, here);
}

// The file an operand names: as typed, else its first letter-case match;
// "" when there is none.
std::string op_resolve(const char *arg) {
  if (op_plainfile(arg)) return arg;
  std::vector<std::string> found = op_casematches(arg);
  return found.empty() ? "" : found.front();
}

}  // namespace

void opfolder(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || !op_hasext(argv[i], ".MAT")) continue;
    std::string path = op_resolve(argv[i]);
    std::string folder = op_folder(path.c_str());
    if (path.empty() || folder.empty()) return;
    op_enter(argc, argv, i, folder);
    op_moved.push_back(path.substr(folder.size()));
    argv[i] = op_moved.back().data();
    return;
  }
}

int fileop(int argc, char **argv, const char *ext, char *name, size_t size) {
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    if (!arg || !op_hasext(arg, ext)) continue;
    std::string path = op_resolve(arg);
    if (path.empty()) error("%s not found", arg);
    std::string folder = op_folder(path.c_str());
    if (!folder.empty() && strcasecmp(ext, ".MAT") == 0) {
      op_enter(argc, argv, i, folder);
      path.erase(0, folder.size());
    }
    snprintf(name, size, "%s", path.c_str());
    return 1;
  }
  return 0;
}

void opcheck(int argc, char **argv, const char *swiz, const char *known, const char *exts) {
  const char *bad = swiunknown(swiz, known);
  if (bad) error("Unknown switch /%s", bad);
  std::vector<std::string> kinds;
  for (const char *p = exts; *p;) {
    while (*p == ' ') ++p;
    size_t n = strcspn(p, " ");
    if (n) kinds.emplace_back(p, n);
    p += n;
  }
  std::vector<int> seen(kinds.size(), 0);
  for (int i = 1; i < argc; ++i) {
    if (!argv[i] || !argv[i][0]) continue;
    size_t k = 0;
    while (k < kinds.size() && !op_hasext(argv[i], kinds[k].c_str())) ++k;
    if (k == kinds.size()) {
      std::string all;
      for (const std::string &e : kinds) all += (all.empty() ? "" : " or ") + e;
      error("%s is not a %s file", argv[i], all.c_str());
    }
    if (seen[k]++) error("%s: a second %s file; give one", argv[i], kinds[k].c_str());
  }
}
