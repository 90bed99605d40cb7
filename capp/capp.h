// capp.h: printer capture.  A window of the graphics screen, read straight
// from video memory, becomes HP PCL raster or Epson ESC/P bit-image data in a
// capture file (or the printer file "PRN").  One file may hold several
// captures: a call in mode 1 opens it, calls in mode 3 append, a call in
// mode 2 appends the last and closes it.
#pragma once
#include <cstdint>
#include <cstdio>

// Copy the window (w1, w2)-(w3, w4), inclusive, of the graphics screen into
// capfil for printer prid (1 or 4 PCL, 2 ESC/P, 3 nothing), in file mode
// iomode (0 create and close, 1 create and keep open, 2 append and close,
// 3 or more append and keep open), at dpi dots per inch (PCL).  *pixels
// counts the PCL dots sent.  pause: wait for a key after the closing message.
void capp(const char *capfil, int prid, int w1, int w2, int w3, int w4, int iomode, int dpi,
          int32_t *pixels, int pause);

// ---- capture state: defined in capp.cpp ----
extern FILE *fcap;              // the capture file; open between calls after modes 1 and 3
extern const char *capname;     // name of the file being written, for messages
extern int16_t colum1, colum2;  // first and last byte column of the window
extern int16_t nchars;          // byte columns per row
extern int16_t nranks;          // bands of eight rows (ESC/P)
extern int16_t capw1, capw3;    // left and right pixel of the window

// ---- capvid.cpp: the screen's bytes ----
uint8_t cap_vbyte(int y, int c);  // one window byte, edges cleared, progress mark left

// ---- capout.cpp: checked output ----
void cap_write(const void *data, size_t n);
void cap_byte(int b);
void cap_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void cap_keytest();  // a key pressed ends the capture and the program

// ---- cappcl.cpp, capescp.cpp: the two printer languages ----
void cap_pcl(int w2, int w4, int iomode, int dpi, int32_t *pixels);
void cap_escp(int w2, int w4, int iomode);

// ---- capfin.cpp: the end of a call ----
void cap_finish(const char *capfil, int prid, int iomode, int pause);
