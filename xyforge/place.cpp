// place.cpp: gives every city a position in the plane, one at a time, so
// that map distances to its kept neighbours come close to matrix distances.
//
// Exported functions:
//   placeall()       the whole placement: the first three cities in text
//                    mode, then graphics mode (vidinit, whole-screen clipped
//                    viewport, white) and every further city, the map redrawn
//                    and "City %d, %d of %d, %.3f%% Success" shown after each.
//   place_first3()   initial state and the exact first triangle.  Ends the
//                    run with "Unable to map first three cities" (status 2)
//                    when no neighbour of the first city qualifies as the
//                    third, and for a set without neighbours (one city); for
//                    a trip set the line "A trip set's stargate (city %d) is
//                    at distance 0 from every city: register the set as a
//                    tour to map it" comes first.
//   place_gfxstart() graphics mode and the window title.
//   place_loop()     places the rest.  A city without a usable pair shows
//                    "Blocked!  Skipping ahead to try next city.  Press key",
//                    waits for a key (Ctrl-C ends the run, status 1) and loses
//                    one of its count; in a batch run the line lacks "  Press
//                    key" and nothing waits.  When every unplaced city is blocked
//                    the run ends through errorg with "Unable to place %d of
//                    %d cities: every remaining city is blocked" (status 2),
//                    after the line "XYFORGE /r maps such a set: its
//                    refinement places the blocked cities too",
//                    unless refswi is set: then it returns, and the
//                    refinement places them.
//   place_choose()   the next city to place, or null when every one is blocked.
//   place_gather(c)  c's placed neighbours into gotz, nearest first, at most 15.
//   place_candidates() one candidate record per usable pair of gotz, into triz;
//                    at the 50th record the best 10 are kept and filling goes on.
//   place_average()  the mean of the best records into vx[cid], vy[cid];
//                    returns how many were taken.
//   upden(c)         marks c placed and raises its neighbours' counts.
//   trisort(a, b)    ascending eratio over triz entries, for qsort.
//   getscore()       map error in percent over the placed neighbour pairs;
//                    0 when their matrix distances sum to 0.
//   score_start()    the score of the cities placed so far, kept from now on
//                    by score_placed.
//   score_placed(c)  after c was placed (upden): the score getscore would
//                    give, the same float to the last bit, from the pairs c
//                    adds and sums over the errors kept for the others.
//   place_step(c)    one step with the chosen city: placed (1) or blocked (0).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core.h"
#include "coregfx.h"
#include "gfx.h"
#include "xyforge.h"

using namespace xyforge;

int16_t denz[CITYSLOTS], clusradz[CITYSLOTS];
int16_t nmapped, cid, ngot, nset;
int16_t firstz[3];
citytype *cx, *gotz[NGOT];
float truerad, radius;
namespace xyforge {
float score;
}

inline constexpr int KEEPBEST = 10;  // records kept when the table fills

namespace {

float place_dist(float x1, float y1, float x2, float y2) {
  double ddx = x2 - x1, ddy = y2 - y1;
  return static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
}

bool place_lists(const citytype *c, const citytype *n) {
  for (int k = 0; k < depth; k++)
    if (c->nz[k] == n) return true;
  return false;
}

}  // namespace

void upden(citytype *c) {
  cid = c->cid;
  mapped[cid] = 1;
  nmapped++;
  for (int k = 0; k < depth; k++)
    if (c->nz[k]) denz[c->nz[k]->cid]++;
}

// A ratio that is not a number (a triangle of zero sides) sorts last, so the
// comparison stays a consistent order for qsort.
int trisort(const void *a, const void *b) {
  float ea = (*static_cast<tritype *const *>(a))->eratio;
  float eb = (*static_cast<tritype *const *>(b))->eratio;
  if (ea < eb) return -1;
  if (ea > eb) return 1;
  if (ea == eb) return 0;
  return std::isnan(ea) - std::isnan(eb);
}

void getscore() {
  float truesum = 0, errsum = 0;
  for (int j = 0; j < ncity; j++) {
    if (!mapped[j]) continue;
    for (int k = 0; k < depth; k++) {
      const citytype *n = citz[j]->nz[k];
      if (!n || !mapped[n->cid]) continue;
      truerad = diz[j][k];
      radius = place_dist(vx[j], vy[j], vx[n->cid], vy[n->cid]);
      truesum += truerad;
      errsum += std::fabs(radius - truerad);
    }
  }
  score = truesum != 0 ? 100 * errsum / truesum : 0;
}

// ---- the score kept step by step ----

namespace {

// The matrix distance and the error of every pair of placed cities,
// measured once as getscore measures them (a placed city stays where it is
// while the placement runs), 0 for the pairs getscore passes over, and the
// sums as they stand at the start of each city's row.  A new city adds pairs
// to its own row and to the rows of the cities that list it, so the sums are
// taken again only from the first of those rows on, over the kept figures
// and in getscore's order: the same additions, and adding a 0 to a sum of
// figures of 0 and above leaves it as it is, so the same float.
float pairtrue[CITYSLOTS][MAXDEPTH], pairerr[CITYSLOTS][MAXDEPTH];
float rowtrue[CITYSLOTS + 1], rowerr[CITYSLOTS + 1];
// Where each city is listed: the (row, slot) pairs of the rows below ncity.
int16_t listfirst[CITYSLOTS + 2];
int16_t listrow[CITYSLOTS * MAXDEPTH], listslot[CITYSLOTS * MAXDEPTH];

void score_pair(int j, int k) {
  const citytype *n = citz[j]->nz[k];
  truerad = diz[j][k];
  radius = place_dist(vx[j], vy[j], vx[n->cid], vy[n->cid]);
  pairtrue[j][k] = truerad;
  pairerr[j][k] = std::fabs(radius - truerad);
}

bool score_counts(int j, int k) {
  const citytype *n = citz[j]->nz[k];
  return n && mapped[n->cid];
}

void score_listers() {
  for (int16_t &f : listfirst) f = 0;
  for (int j = 0; j < ncity; j++)
    for (int k = 0; k < depth; k++)
      if (citz[j]->nz[k]) ++listfirst[citz[j]->nz[k]->cid + 1];
  for (int c = 0; c <= CITYSLOTS; ++c)
    listfirst[c + 1] = static_cast<int16_t>(listfirst[c + 1] + listfirst[c]);
  int16_t fill[CITYSLOTS + 1];
  for (int c = 0; c <= CITYSLOTS; ++c) fill[c] = listfirst[c];
  for (int j = 0; j < ncity; j++)
    for (int k = 0; k < depth; k++)
      if (const citytype *n = citz[j]->nz[k]) {
        listrow[fill[n->cid]] = static_cast<int16_t>(j);
        listslot[fill[n->cid]++] = static_cast<int16_t>(k);
      }
}

// The sums from row `from` on, and the score from them.
void score_resum(int from) {
  float truesum = rowtrue[from], errsum = rowerr[from];
  for (int j = from; j < ncity; j++) {
    rowtrue[j] = truesum;
    rowerr[j] = errsum;
    if (!mapped[j]) continue;
    for (int k = 0; k < depth; k++) {
      truesum += pairtrue[j][k];
      errsum += pairerr[j][k];
    }
  }
  rowtrue[ncity] = truesum;
  rowerr[ncity] = errsum;
  score = truesum != 0 ? 100 * errsum / truesum : 0;
}

}  // namespace

void score_start() {
  score_listers();
  for (int j = 0; j < ncity; j++)
    for (int k = 0; k < MAXDEPTH; k++) pairtrue[j][k] = pairerr[j][k] = 0;
  for (int j = 0; j < ncity; j++)
    for (int k = 0; k < depth; k++)
      if (mapped[j] && score_counts(j, k)) score_pair(j, k);
  rowtrue[0] = rowerr[0] = 0;
  score_resum(0);
}

void score_placed(citytype *c) {
  int from = c->cid < ncity ? c->cid : ncity;
  if (c->cid < ncity)
    for (int k = 0; k < depth; k++)
      if (score_counts(c->cid, k)) score_pair(c->cid, k);
  for (int at = listfirst[c->cid]; at < listfirst[c->cid + 1]; ++at) {
    int j = listrow[at];
    if (!mapped[j]) continue;
    score_pair(j, listslot[at]);
    if (j < from) from = j;
  }
  score_resum(from);
}

namespace {

// The third city: a neighbour of the first (slots 1 on) that c2 keeps too,
// whose triangle is well shaped, and whose two circles cross.
bool place_third(citytype *first, citytype *c2, citytype *c3, int d12) {
  if (!c3 || c3 == first || c3 == c2 || !place_lists(c2, c3)) return false;
  int d31 = span(first, c3);
  int d23 = span(c2, c3);
  float base, sides;
  if (!(tritest(d12, d23, d31, &base, &sides) < 0.99)) return false;
  float s1, s2, s3, s4;
  if (xcir2(0, 0, d31, d12, 0, d23, &s1, &s2, &s3, &s4) != 2) return false;
  vx[c3->cid] = s1;
  vy[c3->cid] = s2;
  return true;
}

}  // namespace

namespace {

// Every city lies at distance 0 from a trip set's stargate, so no first
// triangle can be made; the user is told once why, before the fatal line.
[[noreturn]] void place_nofirst3() {
  if (trip)
    printf(
        "A trip set's stargate (city %d) is at distance 0 from every city: register the set "
        "as a tour to map it\n",
        ncity + 1);
  error("Unable to map first three cities");
}

}  // namespace

void place_first3() {
  if (depth < 1) place_nofirst3();
  for (int j = 0; j < ncity; j++) {
    mapped[j] = 0;
    denz[j] = 0;
    vx[j] = vy[j] = 0;
    clusradz[j] = diz[j][depth - 1];
  }
  nmapped = 0;
  score = 0;
  citytype *first = citz[0];
  int16_t least = 32767;
  for (int j = 0; j < ncity; j++)
    if (clusradz[j] < least) {
      least = clusradz[j];
      first = citz[j];
    }
  upden(first);
  firstz[0] = first->cid;
  firstz[1] = firstz[2] = -1;
  citytype *c2 = first->nz[0];
  if (!c2 || c2 == first) place_nofirst3();
  int d12 = span(first, c2);
  vx[c2->cid] = static_cast<float>(d12);
  vy[c2->cid] = 0;
  upden(c2);
  firstz[1] = c2->cid;
  for (int k = 1; k < depth; k++)
    if (place_third(first, c2, first->nz[k], d12)) {
      upden(first->nz[k]);
      firstz[2] = first->nz[k]->cid;
      return;
    }
  place_nofirst3();
}

void place_gfxstart() {
  vidinit();
  setviewport(0, 0, maxx, maxy, 1);
  setcolor(WHITE);
  char title[FILNAMAX + 16];
  snprintf(title, sizeof title, "XYFORGE - %s", matfil);
  gfx_set_title(title);
}

citytype *place_choose() {
  int16_t most = 0;
  for (int j = 0; j < ncity; j++)
    if (!mapped[j] && denz[j] > most) most = denz[j];
  ngot = 0;
  for (int j = 0; j < ncity && ngot < NGOT; j++)
    if (!mapped[j] && denz[j] == most) gotz[ngot++] = citz[j];
  if (ngot == 0) return nullptr;
  citytype *pick = gotz[0];
  for (int i = 1; i < ngot; i++)
    if (clusradz[gotz[i]->cid] < clusradz[pick->cid]) pick = gotz[i];
  return pick;
}

void place_gather(citytype *c) {
  ngot = 0;
  for (int k = 0; k < depth && ngot < NGOT; k++) {
    citytype *n = c->nz[k];
    if (n && mapped[n->cid]) gotz[ngot++] = n;
  }
}

namespace {

// The referee settles the mirror ambiguity of the pair (j, k): the first
// other placed neighbour that lies measurably nearer one point than the
// other picks the point whose distance to it best matches the matrix.
bool place_referee(int j, int k, float p1x, float p1y, float p2x, float p2y, float *px, float *py) {
  for (int i = 0; i < ngot; i++) {
    if (i == j || i == k) continue;
    const citytype *c3 = gotz[i];
    float roda = place_dist(p1x, p1y, vx[c3->cid], vy[c3->cid]);
    float rodb = place_dist(p2x, p2y, vx[c3->cid], vy[c3->cid]);
    if (std::fabs(roda - rodb) < 1) continue;
    float dref = static_cast<float>(span(cx, gotz[i]));
    bool first = std::fabs(roda - dref) < std::fabs(rodb - dref);
    *px = first ? p1x : p2x;
    *py = first ? p1y : p2y;
    return true;
  }
  return false;
}

// One pair's record, or false when the pair gives no usable position.
bool place_pair(int j, int k, tritype *t) {
  citytype *c1 = gotz[j], *c2 = gotz[k];
  int d23 = span(c1, c2);
  if (d23 < 0) return false;
  int d12 = span(cx, c1);
  int d31 = span(cx, c2);
  float s1, s2, s3, s4;
  if (xcir2(vx[c1->cid], vy[c1->cid], d12, vx[c2->cid], vy[c2->cid], d31, &s1, &s2, &s3, &s4) != 2)
    return false;
  if (place_dist(s1, s2, s3, s4) < d23 / 10.0f) return false;
  float px, py;
  if (!place_referee(j, k, s1, s2, s3, s4, &px, &py)) return false;
  float base, sides;
  t->eratio = tritest(d12, d23, d31, &base, &sides);
  t->xcep = px;
  t->ycep = py;
  return true;
}

}  // namespace

void place_candidates() {
  nset = 0;
  for (int j = 0; j < ngot; j++)
    for (int k = j + 1; k < ngot; k++) {
      if (!place_pair(j, k, triz[nset])) continue;
      if (++nset == NTRI) {
        qsort(triz, NTRI, sizeof *triz, trisort);
        nset = KEEPBEST;
      }
    }
}

int place_average() {
  qsort(triz, nset, sizeof *triz, trisort);
  int limit = nset < KEEPBEST ? nset : KEEPBEST;
  int taken = 0;
  float sumx = 0, sumy = 0;
  for (int i = 0; i < limit; i++) {
    if (taken >= 3 && triz[i]->eratio > 0.9) break;
    sumx += triz[i]->xcep;
    sumy += triz[i]->ycep;
    taken++;
  }
  if (taken > 0) {
    vx[cid] = sumx / taken;
    vy[cid] = sumy / taken;
  }
  return taken;
}

// One step with the chosen city: placed (1) or blocked (0).
int place_step(citytype *c) {
  cx = c;
  cid = c->cid;
  place_gather(c);
  place_candidates();
  if (nset == 0) {
    // A batch run waits for no key, so it asks for none.
    message(batch ? "Blocked!  Skipping ahead to try next city."
                  : "Blocked!  Skipping ahead to try next city.  Press key",
            1);
    denz[cid]--;
    return 0;
  }
  place_average();
  upden(cx);
  score_placed(cx);
  cleardevice();
  newdxy(cid);
  snprintf(buf, sizeof buf, "City %d, %d of %d, %.3f%% Success", cid + 1, nmapped, ncity,
           100 - score);
  message(buf, 0);
  return 1;
}

void place_loop() {
  score_start();
  while (nmapped < ncity) {
    citytype *c = place_choose();
    if (!c && refswi) return;  // the refinement places the rest
    if (!c) {
      graceful(0);  // the hint is a text line
      printf("\nXYFORGE /r maps such a set: its refinement places the blocked cities too\n");
      errorg("Unable to place %d of %d cities: every remaining city is blocked", ncity - nmapped,
             ncity);
    }
    place_step(c);
  }
}

void placeall() {
  place_first3();
  place_gfxstart();
  place_loop();
}
