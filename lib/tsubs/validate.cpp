// validate.cpp: measuring and checking the tour ring.
//
// Exported functions:
//   span(c1, c2)  the distance between two cities as the sparse matrix knows
//                 it: c1's list is searched nearest first, then c2's list
//                 farthest first; 0 when either is the stargate of a trip
//                 set; -1 when neither lists the other.  Never fails.
//   ckedges(msg)  checks the whole ring of kcity cities (from-links, each city
//                 once, every dist equal to span, the walk back at firstcity);
//                 uses mapped[] as its marker table.  Each fault ends the
//                 program through errorg (status 2) with a message that
//                 begins with msg:
//                   "%s - Bad from-link (%d) on city %d: expected %d" (0-based)
//                   "%s city %d mapped twice", "%s tour broken",
//                   "%s bad distance (%d) between cities %d-%d (span %d)".
//   howgood()     totals the ring from firstcity into totdist and scores it
//                 against bestpossible into score (percent, at most 100; 0
//                 for a ring of total 0).  A negative link ends the program,
//                 first naming the pair the matrix does not list (1-based):
//                   "City %d -> %d is not a listed link of %s (%d neighbours)"
//                   "Unexpected distance (%d) passed to howgood()" (status 2).
#include <cstdio>

#include "core.h"
#include "display.h"
#include "tsubs.h"

int span(citytype *c1, citytype *c2) {
  if (trip && (c1 == stargate || c2 == stargate)) return 0;
  for (int k = 0; k < depth; ++k)
    if (c1->nz[k] == c2) return diz[c1->cid][k];
  // The neighbour relation is not symmetric, so the other list is asked too.
  for (int k = depth - 1; k >= 0; --k)
    if (c2->nz[k] == c1) return diz[c2->cid][k];
  return -1;
}

namespace {

void ck_links(const char *msg) {
  for (int n = 0; n < kcity; ++n) {
    citytype *post = citz[n]->to;
    if (!post || !post->from) errorg("%s tour broken", msg);
    citytype *pre = post->from;
    if (pre != citz[n])
      errorg("%s - Bad from-link (%d) on city %d: expected %d", msg, pre->cid, post->cid,
             citz[n]->cid);
  }
}

// The pair is named on a text line of its own, so graphics mode is left
// before it is written.
[[noreturn]] void hg_unlisted(const citytype *c) {
  if (display_gfx) graceful(0);
  printf("\nCity %d -> %d is not a listed link of %s (%d neighbours)\n", c->cid + 1, c->to->cid + 1,
         matfil, depth);
  errorg("Unexpected distance (%d) passed to howgood()", c->dist);
}

}  // namespace

void ckedges(const char *msg) {
  ck_links(msg);
  for (int n = 0; n < kcity; ++n) mapped[n] = 0;
  citytype *c = firstcity;
  for (int step = 0; step < kcity; ++step) {
    if (!c || c->cid < 0 || c->cid >= kcity) errorg("%s tour broken", msg);
    if (mapped[c->cid]) errorg("%s city %d mapped twice", msg, c->cid + 1);
    mapped[c->cid] = 1;
    int sp = span(c, c->to);
    if (sp != c->dist)
      errorg("%s bad distance (%d) between cities %d-%d (span %d)", msg, c->dist, c->cid + 1,
             c->to->cid + 1, sp);
    c = c->to;
  }
  if (c != firstcity) errorg("%s tour broken", msg);
}

void howgood() {
  totdist = 0;
  citytype *c = firstcity;
  for (int step = 0; step < kcity; ++step) {
    if (c->dist < 0) hg_unlisted(c);
    totdist += c->dist;
    c = c->to;
  }
  // A ring of total 0 has no ratio to the bound; it scores 0.
  if (totdist == 0) {
    score = 0;
    return;
  }
  score = static_cast<float>(100.0 * bestpossible / totdist);
  if (score > 100) score = static_cast<float>(100.0 * totdist / bestpossible);
}
