// countcom.cpp: common links of two tours of kcity city ids.
//
// Exported functions:
//   countref(p, q): for each link of p (its last city links back to its
//     first), 1 when some link of q joins the same two cities in either
//     order.  Work grows with kcity squared; kept as the measure of the
//     counts and for tours that are not permutations.
//   adjmake(q, adj): the two tour neighbours of every city of q; adj->perm
//     is 1 only when q holds each id 0 to kcity-1 exactly once.
//   adjcount(p, q, adj): the count of countref(p, q), in time linear in
//     kcity when adj->perm is set (adj made from q), else by countref.
//   adjpair(p, padj, q, qadj): the same count from the tables of both
//     tours (each made by adjmake from its tour): with both permutations, one
//     pass over the cities comparing arrays, which the compiler vectorises;
//     otherwise adjcount.
//   countcom(p, q): adjmake and adjcount in one call.
// Results lie in 0 to kcity.
#include "talyx.h"

int countref(const int16_t *p, const int16_t *q) {
  int n = 0;
  for (int i = 0; i < kcity; ++i) {
    int a = p[i], b = p[i + 1 < kcity ? i + 1 : 0];
    for (int j = 0; j < kcity; ++j) {
      int x = q[j], y = q[j + 1 < kcity ? j + 1 : 0];
      if ((a == x && b == y) || (a == y && b == x)) {
        ++n;
        break;
      }
    }
  }
  return n;
}

void adjmake(const int16_t *q, adjtype *adj) {
  static int16_t seen[CITYSLOTS];
  adj->perm = 0;
  if (kcity < 1 || kcity > CITYSLOTS) return;
  for (int c = 0; c < kcity; ++c) seen[c] = 0;
  for (int j = 0; j < kcity; ++j) {
    int c = q[j];
    if (c < 0 || c >= kcity || seen[c]) return;
    seen[c] = 1;
    adj->pred[c] = q[j > 0 ? j - 1 : kcity - 1];
    adj->succ[c] = q[j + 1 < kcity ? j + 1 : 0];
  }
  adj->perm = 1;
}

// With q a permutation, a link (a, b) is a link of q exactly when b is the
// successor or the predecessor of a in q; this holds for tours of one and
// two cities as well, whose links join a city to itself or are the same
// link twice.
int adjcount(const int16_t *p, const int16_t *q, const adjtype *adj) {
  if (!adj->perm) return countref(p, q);
  const int k = kcity;
  int n = 0;
  for (int i = 0; i < k; ++i) {
    int a = p[i], b = p[i + 1 < k ? i + 1 : 0];
    if (a < 0 || a >= k) continue;
    n += (adj->pred[a] == b) | (adj->succ[a] == b);
  }
  return n;
}

// With p a permutation too, its links are (c, p's successor of c) for every
// city c, so the positions of p need not be walked.  The "or" counts a link
// once where q's two neighbours of c are the same city (tours of one and two
// cities), as adjcount does.
int adjpair(const int16_t *p, const adjtype *padj, const int16_t *q, const adjtype *qadj) {
  if (!padj->perm || !qadj->perm) return adjcount(p, q, qadj);
  const int16_t *succ = padj->succ, *qpred = qadj->pred, *qsucc = qadj->succ;
  // Counted in 16 bits (a count is at most CITYSLOTS), lane by lane as the
  // ids are, so that the loop runs on whole vectors.
  uint16_t n = 0;
  for (int c = 0; c < kcity; ++c)
    n = static_cast<uint16_t>(n + ((qpred[c] == succ[c]) | (qsucc[c] == succ[c])));
  return n;
}

int countcom(const int16_t *p, const int16_t *q) {
  static adjtype adj;
  adjmake(q, &adj);
  return adjcount(p, q, &adj);
}
