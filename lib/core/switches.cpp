// switches.cpp: command-line switches and the on-line help.
//
// Exported functions:
//  getswi(&argc, argv, swiz, known)  moves the switch arguments after argv[0]
//      into swiz (lower case, at most SWIZSIZ-1 characters) and closes the
//      gaps they leave; every other argument is an operand and is left whole.
//      A switch argument begins with '/' and does not end in ".MAT" or
//      ".TOR" (any case); it is one switch when no other '/' follows ("/b",
//      "/bx"), or several run together when each is one of the program's
//      switches in known (blank-separated names, "h" and "?" always among
//      them; null takes every name), as "/r/b".  Any other argument with a
//      '/', a path such as "/home/me/X.MAT" or "sub/X.MAT", is an operand:
//      a file name never changes what the program does.  An argument "-h"
//      or "--help" is the switch "/h".  argv[0], the program's own path, is
//      never scanned.  Returns the number of '/' in swiz.
//  swihas(swiz, name)  1 when "/name" is one whole switch of swiz ("/b" in
//      "/r/b", not in "/bx"), else 0.
//  swiunknown(swiz, known)  the first switch of swiz (without its '/') that
//      is not in known, "h" and "?" being known; null when there is none.
//  help(arg0, swibuf)  returns unless swibuf holds "/h", "/help" or "/?"
//      as a whole switch ("/hit" is not help).  Otherwise
//      shows the program's .DOC file (its file name in upper case plus
//      ".DOC"), looked for in ../share/doc/<suite> from the program's folder
//      (an installed program finds its documents under any prefix), beside
//      the program, in the program folder's TDOC, then in docdir, and ends
//      the program with status 0.  On a terminal it pauses with balk after
//      every page of pieces of at most 98 characters, a page being three
//      lines less than the terminal's height (22 when it is not known);
//      into a file or a pipe the whole document goes out without a pause.
//      "\nNo .DOC file found\n" and status 0 when there is none;
//      "Unable to open %s" (status 2) when it cannot be opened as a file
//      (a directory of that name among them).
#include <cctype>
#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core.h"
#include "dos.h"
#include "suite_version.h"
#include "sys.h"

#ifndef SUITE_DOCDIR
#define SUITE_DOCDIR "/usr/local/share/doc/tspsuite"
#endif
const char *docdir = SUITE_DOCDIR;

namespace {

void swi_append(char *swiz, const char *text) {
  size_t n = strlen(swiz);
  snprintf(swiz + n, SWIZSIZ - n, "%s", text);
}

// The program's folder and file name: arg0 resolved when it names a folder,
// else the path the kernel knows the running program by.
void swi_progpath(const char *arg0, std::string *dir, std::string *name) {
  std::string path;
  if (strchr(arg0, '/')) {
    char *real = realpath(arg0, nullptr);
    path = real ? real : arg0;
    free(real);
  } else {
    path = dos_exepath();
    if (path.empty()) path = arg0;
  }
  size_t slash = path.rfind('/');
  *dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The document's name: the program's name without a ".exe", upper case.
std::string swi_docname(std::string name) {
  size_t n = name.size();
  if (n > 4 && strcasecmp(name.c_str() + n - 4, ".exe") == 0) name.resize(n - 4);
  for (char &c : name) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return name + ".DOC";
}

std::string swi_join(const std::string &dir, const std::string &name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Pieces shown between two pauses: 0 (no pause) when standard output is not
// a terminal; else the terminal's height less the pause line and two lines
// kept from the previous page, 22 on the PC's 25 rows.
int swi_pagelen() {
  if (!sys.isatty(1)) return 0;
  winsize ws = {};
  if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_row < 4) return 22;
  return ws.ws_row - 3;
}

}  // namespace

namespace {

// 1 when name (n bytes) is one of the blank-separated names of known.
bool swi_known(const char *known, const char *name, size_t n) {
  if (!known) return true;
  if (n == 1 && (name[0] == 'h' || name[0] == '?')) return true;
  for (const char *p = known; *p;) {
    while (*p == ' ') ++p;
    size_t len = strcspn(p, " ");
    if (len == n && strncasecmp(p, name, n) == 0) return true;
    p += len;
  }
  return false;
}

bool swi_fileext(const char *arg) {
  size_t n = strlen(arg);
  return n >= 4 && (strcasecmp(arg + n - 4, ".MAT") == 0 || strcasecmp(arg + n - 4, ".TOR") == 0);
}

// Whether the argument is switch text rather than an operand.
bool swi_isswitch(const char *arg, const char *known) {
  if (arg[0] != '/' || swi_fileext(arg)) return false;
  if (!strchr(arg + 1, '/')) return true;
  for (const char *p = arg + 1; *p;) {
    size_t len = strcspn(p, "/");
    if (len == 0 || !swi_known(known, p, len)) return false;
    p += len;
    if (*p == '/') ++p;
  }
  return arg[strlen(arg) - 1] != '/';
}

}  // namespace

int getswi(int *argc, char **argv, char *swiz, const char *known) {
  swiz[0] = '\0';
  for (int i = 1; i < *argc; ++i) {
    char *arg = argv[i];
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      swi_append(swiz, "/h");
      arg[0] = '\0';
      continue;
    }
    if (!swi_isswitch(arg, known)) continue;
    swi_append(swiz, arg);
    arg[0] = '\0';
  }
  for (char *p = swiz; *p; ++p) *p = static_cast<char>(tolower(static_cast<unsigned char>(*p)));
  if (!swiz[0]) return 0;
  int kept = 1;
  for (int i = 1; i < *argc; ++i)
    if (argv[i][0]) argv[kept++] = argv[i];
  for (int i = kept; i < *argc; ++i) argv[i] = nullptr;
  *argc = kept;
  int count = 0;
  for (const char *p = swiz; *p; ++p) count += *p == '/';
  return count;
}

int swihas(const char *swiz, const char *name) {
  size_t n = strlen(name);
  for (const char *p = strchr(swiz, '/'); p; p = strchr(p + 1, '/'))
    if (strncmp(p + 1, name, n) == 0 && (p[1 + n] == '\0' || p[1 + n] == '/')) return 1;
  return 0;
}

const char *swiunknown(const char *swiz, const char *known) {
  static char name[SWIZSIZ];
  for (const char *p = strchr(swiz, '/'); p; p = strchr(p + 1, '/')) {
    size_t n = strcspn(p + 1, "/");
    if (swi_known(known, p + 1, n)) continue;
    snprintf(name, sizeof name, "%.*s", static_cast<int>(n), p + 1);
    return name;
  }
  return nullptr;
}

void help(const char *arg0, const char *swibuf) {
  if (!swihas(swibuf, "h") && !swihas(swibuf, "help") && !swihas(swibuf, "?")) return;
  std::string dir, name;
  swi_progpath(arg0, &dir, &name);
  std::string doc = swi_docname(name);
  const std::string shared = swi_join(dir, "../share/doc/" SUITE_NAME);
  const std::string places[] = {swi_join(shared, doc), swi_join(dir, doc),
                                swi_join(swi_join(dir, "TDOC"), doc),
                                docdir && docdir[0] ? swi_join(docdir, doc) : std::string()};
  const std::string *found = nullptr;
  for (const std::string &p : places) {
    if (!p.empty() && access(p.c_str(), F_OK) == 0) {
      found = &p;
      break;
    }
  }
  if (!found) {
    printf("\nNo .DOC file found\n");
    exit(0);
  }
  FILE *f = fopen(found->c_str(), "r");
  struct stat st;
  if (!f || fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode))
    error("Unable to open %s", found->c_str());
  char piece[99];
  int pieces = 0, page = swi_pagelen();
  while (dos_getline(f, piece, 99) > 0) {  // a piece: 98 characters, through the line end
    printf("%s", piece);
    if (page > 0 && ++pieces % page == 0) balk();
  }
  fclose(f);
  exit(0);
}
