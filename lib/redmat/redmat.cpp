// redmat.cpp: the problem-set loader.
//
// Exported functions:
//   redmat(dump, updatebin): loads matfil into the city network and binds the
//       run to the set's TOURSET.BIN entry (registry.cpp).  Needs matfil,
//       setbin, mapbin and toursetblk set.  With updatebin the registry may
//       gain the set and the entry's city count follows the matrix; with 0 a
//       set without an entry, or with another city count, is fatal.  With
//       dump the network also goes to the .DEB file (debdump.cpp).  Prints
//       "\n%d cities, %d former maps\n" and "Min dist %d, max dist %d, in
//       sparse %d-depth neighborhoods\n"; "Flipped negative distances to
//       positive", "Neighbor distances not in nearest distance order." and
//       "Inverted all neighbor distances, by d' = %d - d\n" when it
//       normalises; warns "Warning - only %d close neighbors will be used per
//       city, not %d" with the pause.  Fatal (status 2): "%s not found", a
//       name longer than the registry's 12 bytes (UTF-8 counts its bytes), "Out of memory
//       allocating %d cities at city %d", "Out of memory allocating stargate
//       city %d", and those of the reader and the registry.  Distances that
//       are in neither order end the run with status 255 after "Neighbor
//       distances not all in in monotonic increasing or decreasing order",
//       "Terminating at city %d, neighbor %d" and "Please revise distance
//       matrix file %s" (status 2 in a batch run, where nopause is set).
//   pairsort(a, b): qsort order of pointers to pairtype, by dist, then cid.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "core.h"
#include "redmat.h"

int pairsort(const void *a, const void *b) {
  const pairtype *pa = *static_cast<const pairtype *const *>(a);
  const pairtype *pb = *static_cast<const pairtype *const *>(b);
  if (pa->dist != pb->dist) return pa->dist - pb->dist;
  return pa->cid - pb->cid;
}

namespace {

// The city records allocated for the set loaded last.  Those still in citz
// when the next set is loaded are freed then; a caller that takes a record
// out of citz owns it (TALYX frees the records after each pass).
citytype *owned[CITYSLOTS];

// Every slot is cleared, so nothing of a set loaded earlier in the run
// lingers in the places this set does not use.
void rm_clear() {
  for (int i = 0; i < CITYSLOTS; ++i) {
    if (owned[i] && citz[i] == owned[i]) free(owned[i]);
    owned[i] = nullptr;
  }
  memset(diz, 0, sizeof diz);
  for (auto &c : citz) c = nullptr;
  stargate = nullptr;
  invert = 0;
  dstmin = dstmax = 0;
  bestpossible = 0;
}

// The neighbour count, cut to what the set can hold.
void rm_depth(long nbrs) {
  long most = ncity - 1 < MAXDEPTH ? ncity - 1 : MAXDEPTH;
  if (nbrs > most) {
    depth = static_cast<int16_t>(most);
    rsay("Warning - only %d close neighbors will be used per city, not %ld", depth, nbrs);
    balk();
  } else {
    depth = static_cast<int16_t>(nbrs < INT16_MIN ? INT16_MIN : nbrs);  // 0 or less stays as read
  }
}

// The city records, allocated one by one.
void rm_alloc() {
  for (int i = 0; i < ncity; ++i) {
    citz[i] = owned[i] = static_cast<citytype *>(calloc(1, sizeof(citytype)));
    if (!citz[i]) error("Out of memory allocating %d cities at city %d", ncity, i + 1);
    citz[i]->cid = static_cast<int16_t>(i);
  }
}

// Negative distances are made positive: only the first city's last listed
// distance decides whether they all are.
void rm_signs() {
  if (depth < 1 || diz[0][depth - 1] >= 0) return;
  for (int i = 0; i < ncity; ++i)
    for (int k = 0; k < depth; ++k) diz[i][k] = static_cast<int16_t>(-diz[i][k]);
  printf("Flipped negative distances to positive\n");
}

// The smallest and largest listed distance.
void rm_range() {
  if (depth < 1) return;
  dstmin = dstmax = diz[0][0];
  for (int i = 0; i < ncity; ++i)
    for (int k = 0; k < depth; ++k) {
      if (diz[i][k] < dstmin) dstmin = diz[i][k];
      if (diz[i][k] > dstmax) dstmax = diz[i][k];
    }
}

// The first place, in file order, where a list's distance drops; 0 if none.
int rm_drop(int *ci, int *ck) {
  for (int i = 0; i < ncity; ++i)
    for (int k = 0; k + 1 < depth; ++k)
      if (diz[i][k + 1] < diz[i][k]) {
        *ci = i;
        *ck = k;
        return 1;
      }
  return 0;
}

// Lists that fall are taken for closeness values and inverted.
void rm_order() {
  int i, k;
  invert = static_cast<int16_t>(rm_drop(&i, &k));
  if (!invert) return;
  printf("Neighbor distances not in nearest distance order.\n");
  int16_t kk = static_cast<int16_t>(dstmax + dstmin);
  for (i = 0; i < ncity; ++i)
    for (k = 0; k < depth; ++k) diz[i][k] = static_cast<int16_t>(kk - diz[i][k]);
  printf("Inverted all neighbor distances, by d' = %d - d\n", kk);
}

// After the inversion every list must rise.
void rm_monotonic() {
  int i, k;
  if (!rm_drop(&i, &k)) return;
  rsay("Neighbor distances not all in in monotonic increasing or decreasing order");
  printf("Terminating at city %d, neighbor %d\n", i + 1, k + 1);
  printf("Please revise distance matrix file %s\n", matfil);
  exit(nopause ? 2 : 255);  // a batch run ends every failure with status 2
}

// A trip set's stargate, at distance 0 from every city, becomes each city's
// nearest neighbour; the farthest one drops out.
void rm_stargate() {
  kcity = static_cast<int16_t>(ncity + 1);
  stargate = owned[ncity] = static_cast<citytype *>(calloc(1, sizeof(citytype)));
  if (!stargate) error("Out of memory allocating stargate city %d", ncity + 1);
  citz[ncity] = stargate;
  stargate->cid = ncity;
  dx[ncity] = dy[ncity] = 0;
  memset(diz[ncity], 0, sizeof diz[ncity]);
  for (int i = 0; i < ncity; ++i) {
    citytype *c = citz[i];
    for (int k = depth - 1; k >= 1; --k) {
      c->nz[k] = c->nz[k - 1];
      diz[i][k] = diz[i][k - 1];
    }
    c->nz[0] = stargate;
    diz[i][0] = 0;
  }
}

// The lower bound: every city's two tour links are at least its two shortest
// listed distances, and every link counts at both its ends.
void rm_bound() {
  long long sum = 0;
  for (int i = 0; i < ncity; ++i) {
    if (depth > 0) sum += diz[i][0];
    if (depth > 1) sum += diz[i][1];
  }
  bestpossible = static_cast<int32_t>(sum / 2);
}

// The best former tour's score against the bound, at most 100 percent.
void rm_score() {
  if (nmaps <= 0 || !mapz[0]) return;
  double t = mapz[0]->totdist, b = bestpossible;
  if (t == 0 || b == 0) {
    bestscore = t == b ? 100.0f : 0.0f;
    return;
  }
  double s = 100.0 * b / t;
  if (s > 100) s = 100.0 * t / b;
  bestscore = static_cast<float>(s);
}

}  // namespace

void redmat(int dump, int updatebin) {
  if (access(matfil, F_OK) != 0) error("%s not found", matfil);
  bestscore = 0;
  if (strlen(matfil) > 12) error("redmat: names over 12 bytes cannot go in %s: %s", setbin, matfil);
  rm_clear();
  reg_lookup(updatebin);
  long count, nbrs;
  mat_open();
  mat_row1(&count, &nbrs);
  ncity = kcity = static_cast<int16_t>(count);
  rm_depth(nbrs);
  printf("\n%d cities, %d former maps\n", ncity, nmaps);
  reg_store(updatebin);
  rm_alloc();
  for (int i = 0; i < ncity; ++i) mat_city(i);
  mat_close();
  rm_signs();
  rm_range();
  rm_order();
  rm_monotonic();
  if (trip) rm_stargate();
  rm_bound();
  reg_bound();
  rm_score();
  printf("Min dist %d, max dist %d, in sparse %d-depth neighborhoods\n", dstmin, dstmax, depth);
  if (dump) deb_write();
}

void tripcheck() {
  if (tripans >= 0 && trip != tripans)
    error("%s is registered as a %s: /%s does not apply", matfil, tword, tripans ? "trip" : "tour");
}
