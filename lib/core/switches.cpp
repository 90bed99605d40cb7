// switches.cpp: command-line switches and the on-line help.
//
// Exported functions:
//  getswi(&argc, argv, swiz)  moves every "/..." switch text of the arguments
//      after argv[0] into swiz (lower case, at most SWIZSIZ-1 characters), cuts
//      it from its argument and closes the gaps left by arguments that were
//      only switches.  An argument "-h" or "--help" is the switch "/h".
//      argv[0], the program's own path, is never scanned: a Linux path would
//      read as switches.  Returns the number of '/' in swiz.
//  swihas(swiz, name)  1 when "/name" is one whole switch of swiz ("/b" in
//      "/r/b", not in "/bx"), else 0.
//  help(arg0, swibuf)  returns unless swibuf holds "/h" or "/?".  Otherwise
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

int getswi(int *argc, char **argv, char *swiz) {
  swiz[0] = '\0';
  for (int i = 1; i < *argc; ++i) {
    char *arg = argv[i];
    if (strcmp(arg, "-h") == 0 || strcmp(arg, "--help") == 0) {
      swi_append(swiz, "/h");
      arg[0] = '\0';
      continue;
    }
    char *slash = strchr(arg, '/');
    if (!slash) continue;
    swi_append(swiz, slash);
    *slash = '\0';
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

void help(const char *arg0, const char *swibuf) {
  if (!strstr(swibuf, "/h") && !strstr(swibuf, "/?")) return;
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
