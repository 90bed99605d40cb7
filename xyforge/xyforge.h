// xyforge.h: the virtual-coordinate mapper.  Its own span, score and mapped
// mean other things than the tour library's globals of the same names
// (tsubs.h), so they live in the namespace xyforge: a program may link both,
// to draw a recorded tour on a mapped set, and a file that sees both names
// unqualified fails to compile instead of mixing them.  The mapper's files
// take the three with "using namespace xyforge".
#pragma once
#include <cstdint>
#include "redmat.h"

inline constexpr int NTRI = 50;  // candidate records
inline constexpr int NGOT = 15;  // cities gathered per step

struct tritype {
  float eratio;      // triangle ratio of the candidate's triangle
  float xcep, ycep;  // one candidate position
};

// ---- driver and survey: defined in survey.cpp ----
extern char vxyfil[FILNAMAX];  // name of the coordinate file (.VXY or .MXY)
extern tritype *triz[NTRI];    // candidate records, allocated at start-up
extern float basesum;          // sum of the longest sides of the tested triangles
extern float sidesum;          // sum of their two shorter sides
extern float peakratio;        // largest triangle ratio seen
extern int batch;              // 1 with /b: no pauses, no dialogue, no plot
extern int16_t refswi;         // 1 with /r: the map is refined after the placement

// ---- placement: defined in place.cpp ----
extern int16_t denz[CITYSLOTS];      // placed cities keeping city j among their neighbours
extern int16_t clusradz[CITYSLOTS];  // distance to the farthest kept neighbour
extern int16_t nmapped;              // placed cities
extern citytype *cx;                 // the city being placed
extern int16_t cid;                  // its id
extern citytype *gotz[NGOT];         // candidate cities, then the chosen city's placed neighbours
extern int16_t ngot;
extern int16_t nset;  // filled candidate records
namespace xyforge {
extern float score;  // map error in percent (Success is 100 - score)
}
extern float truerad, radius;  // matrix and map distance of the pair being measured
extern int16_t firstz[3];      // the first three cities placed, in order

// ---- map drawing: defined in draw.cpp ----
extern float vx[CITYSLOTS], vy[CITYSLOTS];  // virtual coordinates, matrix units
namespace xyforge {
extern int16_t mapped[CITYSLOTS];  // 1 once the city is placed
}
extern int16_t lastdx[CITYSLOTS], lastdy[CITYSLOTS];  // where each city was drawn last
extern int16_t xmin, xmax, ymin, ymax;                // truncated bounding box of the map
extern double xf, yf;                                 // pixels per map unit
extern int16_t lastchosen;                            // city highlighted by the last redraw

// ---- rotation: defined in rotate.cpp ----
extern double ang;      // polar scratch values
extern double angstep;  // one degree in radians

// ---- survey.cpp: the driver's steps up to the pause ----
namespace xyforge {
int span(citytype *c1, citytype *c2);
}
float tritest(float d12, float d23, float d31, float *base, float *sides);
void choosemat();  // the .MAT file choice into matfil
void cknetwork();  // the network checks
void survey();     // the triangle survey and its verdict
void vxyname();    // the coordinate file's name
float atr();       // Average Triangle Ratio, 0 when no triangle was tested

// ---- place.cpp: the placement ----
void upden(citytype *c);
int trisort(const void *a, const void *b);
void getscore();
void score_start();              // the score kept from here on by score_placed
void score_placed(citytype *c);  // after c was placed: getscore's figure, kept up to date
void placeall();                 // every city, the first three in text mode, then graphics
// placeall's steps, also driven one by one by the mapper's tests and benchmark
void place_first3();             // initial state and the first three cities (text mode)
void place_gfxstart();           // graphics mode, viewport, colour, window title
void place_loop();               // every further city
citytype *place_choose();        // the next city, null when every one is blocked
void place_gather(citytype *c);  // c's placed neighbours into gotz
void place_candidates();         // candidate records into triz, count in nset
int place_average();             // mean of the best records into vx/vy[cid]
int place_step(citytype *c);     // one step with the chosen city: placed 1, blocked 0

// ---- draw.cpp: the map ----
void minmax();
int vdx(float v);
int vdy(float v);
void newdxy(int chosencid);

// ---- rotate.cpp: the rotation dialogue and the coordinate file ----
void rtopol(float ox, float oy, float x, float y, float *r, double *a);
void rotation();
void rot_turn(double step);  // one turn of the map, radians
void writevxy();
// The Success the written file scores: the map's score over its coordinates
// as the file holds them (whole units); score itself is left as it was.
float filescore();

// ---- refmap.cpp: the refined map (/r) ----
void refmap();        // after the placement: refine, place every city, redraw
void refmap_units();  // before the coordinate file: whole units fitted to the matrix

// ---- plot.cpp: the plot and the starbursts ----
void ray(int c1, int c2, int rank, int color, int color2);
void plotphase();
void burstphase();  // never returns
