// files.cpp: file lists, the numbered table and file sizes.
//
// Exported functions:
//  flist4(templ, filz, filmax)  stores a new copy of the name of every plain
//      file matching templ (no directories, hidden, system or label entries)
//      in filz, sorted byte-wise; returns the count.  The caller frees them.
//      More than filmax matches: "Too many files match %s"; no memory:
//      "flist4: Out of memory reading filenames" for the first name,
//      "flist4: Out of memory searching for %s" for later ones (status 2).
//  cord(ptrz, nptr, cordwid, numflag, moreflag)  prints the nptr strings as a
//      column-major table between two rules, numbered from 1 when numflag is
//      set, pausing with "--More--" every 24 lines when moreflag is set
//      (and nopause is not).
//      Column width cordwid, or when 0 found from the strings; cells are cut
//      to the width and to 80 characters; widths count screen cells, so a
//      UTF-8 name shown as such keeps its column.  A line filling all 80
//      columns gets no line feed, the screen's wrap ending it; the transcript
//      still ends the line there.  Returns the number of table lines.
//  filsiz(filnam)  the file's size in bytes, -1 when it does not exist;
//      "filsiz: Cannot access %s" (status 2) when it exists but cannot be
//      opened, as a directory cannot be opened as a file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "conio.h"
#include "core.h"
#include "dos.h"
#include "screen.h"

namespace {

constexpr int CORDCELL = 80;             // longest cell, in screen cells
constexpr int CORDBYTES = 4 * CORDCELL;  // room for a cell of UTF-8 names
constexpr int CORDLINE = 4 * 99;         // longest table line

int cord_width(char **ptrz, int nptr, int cordwid, int numflag) {
  if (cordwid != 0) return cordwid;
  int width = 70;
  if (nptr > 10) {
    width = 0;
    for (int i = 0; i < nptr; ++i) {
      int n = static_cast<int>(scr_cells(ptrz[i], strlen(ptrz[i])));
      if (n > width) width = n;
    }
  }
  if (!numflag) return width + 1;
  return width + (nptr >= 100 ? 6 : 5);
}

// The cell of item n in column k of a table of nline lines.
void cord_cell(char *cell, char **ptrz, int n, int k, int nline, int numflag) {
  if (!numflag)
    snprintf(cell, CORDBYTES + 1, "%s", ptrz[n]);
  else if (k == 0)
    snprintf(cell, CORDBYTES + 1, "%2d) %s", n + 1, ptrz[n]);
  else if ((k + 1) * nline < 100)
    snprintf(cell, CORDBYTES + 1, " %2d) %s", n + 1, ptrz[n]);
  else
    snprintf(cell, CORDBYTES + 1, " %3d) %s", n + 1, ptrz[n]);
}

// The bytes a cell's text has beyond the screen cells it takes (UTF-8).
int cord_extra(const char *cell) {
  size_t n = strlen(cell);
  return static_cast<int>(n - scr_cells(cell, n));
}

}  // namespace

int flist4(const char *templ, char **filz, int filmax) {
  ffblk ff;
  if (findfirst(templ, &ff, 0xFF) != 0) return 0;
  int n = 0;
  bool first = true;
  do {
    if (strcmp(ff.ff_name, ".") == 0 || strcmp(ff.ff_name, "..") == 0) continue;
    if (ff.ff_attrib & (FA_HIDDEN | FA_SYSTEM | FA_LABEL | FA_DIREC)) continue;
    if (n >= filmax) error("Too many files match %s", templ);
    size_t len = strlen(ff.ff_name);
    char *copy = static_cast<char *>(malloc(len + 1));
    if (!copy) {
      if (first) error("flist4: Out of memory reading filenames");
      error("flist4: Out of memory searching for %s", templ);
    }
    memcpy(copy, ff.ff_name, len + 1);
    filz[n++] = copy;
    first = false;
  } while (findnext(&ff) == 0);
  if (n > 0) qsort(filz, n, sizeof filz[0], cpcomp);
  return n;
}

int cord(char **ptrz, int nptr, int cordwid, int numflag, int moreflag) {
  int width = cord_width(ptrz, nptr, cordwid, numflag);
  if (width < 1) width = 1;
  int ncord = 80 / width;
  if (ncord < 1) ncord = 1;
  if (width > CORDCELL) width = CORDCELL;
  int nline = (nptr + ncord - 1) / ncord;
  crep(0xC4, 79);
  for (int j = 0; j < nline; ++j) {
    char line[CORDLINE + 1] = "";
    for (int k = 0; k < ncord; ++k) {
      int n = j + k * nline;
      if (n >= nptr) continue;
      char cell[CORDBYTES + 1];
      cord_cell(cell, ptrz, n, k, nline, numflag);
      strpad(cell, width + cord_extra(cell));
      if (k == ncord - 1) strflat(cell);
      size_t used = strlen(line);
      snprintf(line + used, sizeof line - used, "%s", cell);
    }
    if (scr_cells(line, strlen(line)) < 80) {
      printf("%s\n", line);
    } else {
      printf("%s", line);  // the screen's wrap ends it; a line feed would leave a blank row
      fflush(stdout);
      scr_line_filled();
    }
    if (moreflag && !nopause && (j + 2) % 24 == 0 && j != nline - 1) {
      printf("--More--");
      fflush(stdout);
      getch();
      printf("\n");
    }
  }
  crep(0xC4, 79);
  return nline;
}

long filsiz(const char *filnam) {
  if (access(filnam, F_OK) != 0) return -1;
  int fd = open(filnam, O_RDONLY);
  if (fd < 0) error("filsiz: Cannot access %s", filnam);
  struct stat st;
  int got = fstat(fd, &st);
  close(fd);
  if (got != 0 || S_ISDIR(st.st_mode)) error("filsiz: Cannot access %s", filnam);
  return static_cast<long>(st.st_size);
}
