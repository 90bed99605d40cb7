// gfx.h: the graphics screen, as the suite's code uses it.  A 16-colour
// screen model (640 x 480 VGA by default; EGA 640 x 350 or Hercules 720 x 348
// monochrome by the TSP_VIDEO setting; a CGA cannot start) with the drawing
// operations, text in the built-in fonts, viewports with clipping, and the
// byte view of video memory that the printer capture reads through peekb.
// The picture lives in canvas.cpp; a backend (a window, or headless) only
// shows finished frames and delivers the keys typed in its window.
#pragma once

// ---- drivers, modes, results ----
inline constexpr int DETECT = 0;
inline constexpr int CGA = 1;
inline constexpr int EGA = 3;
inline constexpr int HERCMONO = 7;
inline constexpr int VGA = 9;
inline constexpr int EGAHI = 1;
inline constexpr int HERCMONOHI = 0;
inline constexpr int VGAHI = 2;
inline constexpr int grOk = 0;
inline constexpr int grNotDetected = -2;
inline constexpr int grFileNotFound = -3;  // driver neither registered nor on disk
inline constexpr int grInvalidDriver = -4;
inline constexpr int grFontNotFound = -8;
inline constexpr int grInvalidMode = -10;
inline constexpr int grError = -11;  // bad viewport or fill pattern
inline constexpr int grInvalidFont = -13;

// Drivers and the stroked font are linked into the program; registering them
// makes them available to initgraph without files on disk.
struct bgi_driver {
  const char *name;
  int driver;
};
struct bgi_font {
  const char *name;
  int font;
};
extern const bgi_driver EGAVGA_driver;
extern const bgi_driver Herc_driver;
extern const bgi_font small_font;
int registerbgidriver(const bgi_driver *driver);  // driver number, or < 0
int registerbgifont(const bgi_font *font);        // font number, or < 0

void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
int graphresult();  // the last result, then grOk again
void closegraph();
int getgraphmode();  // -1 when graphics mode is not on
int getmaxx();
int getmaxy();

// ---- colours and fills ----
enum bgi_colors {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};
inline constexpr int EMPTY_FILL = 0;
inline constexpr int SOLID_FILL = 1;
inline constexpr int WIDE_DOT_FILL = 10;
void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);

// ---- drawing (viewport-relative, clipped when the viewport clips) ----
void putpixel(int x, int y, int color);
int getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void rectangle(int left, int top, int right, int bottom);
void fillellipse(int x, int y, int xradius, int yradius);
void floodfill(int x, int y, int border);

// ---- text ----
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int SMALL_FONT = 2;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int VERT_DIR = 1;
inline constexpr int LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0, TOP_TEXT = 2;  // CENTER_TEXT centres either way
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void outtextxy(int x, int y, const char *text);
void outtext(const char *text);
int textwidth(const char *text);
int textheight(const char *text);

// ---- viewports and clearing ----
struct viewporttype {
  int left, top, right, bottom, clip;
};
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype *vp);
void clearviewport();
void cleardevice();

// ---- the display around the picture (not in the original library) ----
// The window's title, naming the program and the problem set; until it is
// set the title is the program's name.  May be called before initgraph.
void gfx_set_title(const char *title);
// Show the current frame now if the backend shows frames (called at every
// key wait; drawing itself presents at most about 60 times a second).
void gfx_present();
// A line drawn on the graphics screen's message line.  Headless, nobody sees
// the screen, so the text is also printed once on standard output as a line;
// with a window it does nothing.
void gfx_echo_line(const char *text);
// Where the cities stand (viewport-relative, drawn r pixels round the centre,
// in colour; round for a disc, else a box), so that a display of coarse
// cells, the terminal's symbols, shows each city as one glyph in its cell
// rather than as pieces of dot patterns.  cleardevice clears them too.
void gfx_marks_clear();
void gfx_mark(int x, int y, int r, int color, int round);
// on: nothing drawn from now on is looked at (no screen shows it, no picture
// is saved, no plot is made of it), so lines, shapes, text and clearing leave
// the pixels as they are; everything else (positions, settings, message
// lines) goes on as before.  off: drawing draws again.
void gfx_unseen(int on);
