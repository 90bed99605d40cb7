// core.h: the common services of every program of the suite: fatal and
// highlighted reports, status messages, pauses, switches and help, file lists
// and numbered choice, keyboard input, text-mode video access, graphics
// start-up, printer choice and plane geometry.  Each section lists what one
// source file exports; the contract of each routine is at the top of its file.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "dostext.h"  // the DOS text files and the data files' integers
#include "le.h"

// ---- globals: screen (defined in globals.cpp) ----
// Filled by vidinit; 0 until then.  The bottom 10 pixel rows of the graphics
// screen, from maxy-10 to maxy, form the message line.
extern int maxx;   // largest pixel column of the graphics screen
extern int maxy;   // largest pixel row of the graphics screen
extern int gdriv;  // graphics driver chosen by initgraph (0 asks for detection)
extern int gmode;  // graphics mode chosen by initgraph

// The text screen's description, filled by vidstruc (video.cpp).
struct vidpac_t {
  uint16_t vidseg;  // segment of text video memory: B000h in mode 7, else B800h
  uint8_t adapter;  // display adapter code of vidtype
  uint8_t nrow;     // text rows: 25, 43, 50 or 60
  uint8_t ncol;     // text columns
  uint8_t charhit;  // character cell height (not filled)
  uint8_t charwid;  // character cell width (not filled)
  uint8_t mono;     // 1 in text mode 7
  uint8_t mapattr;  // 1 when attributes are mapped for a monochrome screen
  uint8_t cgasnow;  // CGA snow flag, 0, not consulted
  uint8_t usebios;  // 1: charat writes through the video BIOS
  uint8_t dvcheck;  // set by a caller to ask for the DESQview check
  uint8_t dvexist;  // 1 when DESQview was found
};
extern vidpac_t vidpac;

// ---- globals: pauses (defined in globals.cpp) ----
// Set by a program's batch switch: balk, a pausing message and cord's paging
// show no "--More--" and wait for no key, and graphics starts and ends
// without its delay.
extern int nopause;
// Set by a batch run: a question that would wait for an answer ends the run
// instead with "A batch run cannot answer this question" (status 2).
extern int noask;

// ---- report.cpp: error, errorg, graceful, message, balk, rsay, revattr, revsattr ----
[[noreturn]] void error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void errorg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void graceful(int exitcode);
int message(const char *msg, int pause);
int balk();
void rsay(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void revattr(int count);
// "NAME: reason" on standard error, the reason the system gave for the last
// failed call (errno), so that a fatal "Cannot open NAME" says why.
void sysreason(const char *name);
int revsattr(int attr);

// ---- switches.cpp: getswi, help ----
inline constexpr int SWIZSIZ = 200;  // room of the switch buffer the programs pass
// known: the program's switches, blank-separated ("b r tour trip"); null
// takes every name as known.
int getswi(int *argc, char **argv, char *swiz, const char *known = nullptr);
// 1 when swiz holds the switch "/name" whole (name in lower case), not merely
// a switch that begins with it.
int swihas(const char *swiz, const char *name);
// The first switch of swiz not in known ("h" and "?" always known), without
// its '/'; null when every one is known.
const char *swiunknown(const char *swiz, const char *known);
void help(const char *arg0, const char *swibuf);
// The installed documentation folder, help's last place to look for a .DOC
// file; the build sets it to the install location.  A program may point it
// elsewhere before calling help.
extern const char *docdir;

// ---- operand.cpp: fileop ----
// The file named by the first argument ending in ext (letter case ignored);
// 1 found, 0 no such argument; fatal "%s not found".  A .MAT file in another
// folder makes that folder the working directory.
int fileop(int argc, char **argv, const char *ext, char *name, size_t size);
// The folder of a .MAT operand entered early (before other files are opened).
void opfolder(int argc, char **argv);
// A batch run's command line checked: unknown switches, operands of no
// extension in exts (blank-separated), a second operand of one extension.
void opcheck(int argc, char **argv, const char *swiz, const char *known, const char *exts);

// ---- files.cpp: flist4, cord, filsiz ----
int flist4(const char *templ, char **filz, int filmax);
int cord(char **ptrz, int nptr, int cordwid, int numflag, int moreflag);
long filsiz(const char *filnam);

// ---- strings.cpp: strflat, strpad, lastch, crep, stristr, cpcomp ----
int strflat(char *s);
char *strpad(char *str, int newlen);
char *lastch(char *s);
void crep(int ch, int count);
const char *stristr(const char *full, const char *partial);
int cpcomp(const void *a, const void *b);

// ---- input.cpp: redint, getyn, iround, irand, redlin ----
int redint(int defval);
int getyn(int yes1);
int iround(double fx);  // the library's "round": halves away from zero, 16 bits
int irand(int imin, int imax);
// Read a line typed at the console into buf (echoed, Backspace honoured, the
// line end not stored); Ctrl-C or ended input ends the program through
// error("Program aborted").
void redlin(char *buf, int size);

// ---- strint.cpp: strint ----
int strint(char *buf, int *az, int limit);

// ---- timehed.cpp: timehed ----
extern char timbuf[25];
char *timehed();

// ---- video.cpp: vidstruc, vidtype, vidmode, mapattr, charat, putchat, box ----
int vidstruc();
int vidtype();
int vidmode();
int mapattr(int attr);
void charat(int x, int y, int ch, int attr);
void putchat(int ch, int attr);
void box(int left, int top, int rite, int bot, int style, int attr);

// The services that draw (vidinit, erase, getprid, redstrg) are declared in
// coregfx.h, which only the programs that link coregfx can include.

// ---- geom.cpp: xcir2, ftopol ----
int xcir2(float x1, float y1, float r1, float x2, float y2, float r2, float *s1, float *s2,
          float *s3, float *s4);
void ftopol(float ox, float oy, float x, float y, float *r, double *ang);
