// canvas.cpp: scaffolding until the graphics screen is written: graphics
// mode never starts, so every program stays in text mode.
#include "gfx.h"

const bgi_driver EGAVGA_driver = {"EGAVGA", VGA};
const bgi_driver Herc_driver = {"HERC", HERCMONO};
const bgi_font small_font = {"SMALL", SMALL_FONT};
static int result = grOk;
int registerbgidriver(const bgi_driver *d) { return d->driver; }
int registerbgifont(const bgi_font *f) { return f->font; }
void initgraph(int *, int *, const char *) { result = grNotDetected; }
int graphresult() { int r = result; result = grOk; return r; }
void closegraph() {}
int getgraphmode() { return -1; }
int getmaxx() { return 639; }
int getmaxy() { return 479; }
void setcolor(int) {}
int getcolor() { return 15; }
void setfillstyle(int, int) {}
void putpixel(int, int, int) {}
int getpixel(int, int) { return 0; }
void line(int, int, int, int) {}
void moveto(int, int) {}
void lineto(int, int) {}
int getx() { return 0; }
int gety() { return 0; }
void rectangle(int, int, int, int) {}
void fillellipse(int, int, int, int) {}
void floodfill(int, int, int) {}
void settextstyle(int, int, int) {}
void settextjustify(int, int) {}
void outtextxy(int, int, const char *) {}
void outtext(const char *) {}
int textwidth(const char *t) { int n = 0; while (t[n]) ++n; return 8 * n; }
int textheight(const char *) { return 8; }
void setviewport(int, int, int, int, int) {}
void getviewsettings(viewporttype *vp) { *vp = {0, 0, 639, 479, 1}; }
void clearviewport() {}
void cleardevice() {}
void gfx_set_title(const char *) {}
void gfx_present() {}
void gfx_echo_line(const char *) {}
