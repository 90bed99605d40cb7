// tsubsgfx.h: the tour services that draw, in the library tsubsgfx.  Only a
// target that links tsubsgfx has this folder on its include path, so a text
// program that calls one of these fails to compile rather than to link.
#pragma once
#include "coregfx.h"
#include "tsubs.h"

// ---- drawtour.cpp: drawtour, drawsubtour, link, drawrect, stamp, bigstamp, update ----
void drawtour(int edgecolor, int fillcolor);
void drawsubtour();
void link(citytype *c1, citytype *c2, int color);
void drawrect();
void stamp(citytype *cx, int color);
void bigstamp(citytype *cx, int color);
void update(int nswap, int tmethod, float drag, long *gain);
