/* pairly.c: the floor of pairly: TALYX.TMP read whole and parsed in place,
 * the report appended to TALYX4.LOG, the console line. */
#include "landscape.h"

static pairs p;

int main(void) {
  long len;
  const char *s = slurp("TALYX.TMP", &len), *end = s + len;
  while (s < end) {
    int i = (int)num(&s), j = (int)num(&s), c = (int)num(&s);
    long li = num(&s), lj = num(&s);
    nextline(&s);
    p.com[i][j] = c;
    p.len[i] = li;
    p.len[j] = lj;
    if (j > p.ntour) p.ntour = j;
    ++p.npair;
  }
  land_t l;
  landscape(&p, &l);
  buf b = {0};
  landreport(&b, &p, &l);
  bfile("TALYX4.LOG", &b, 1);
  buf o = {0};
  landline(&o, &p, &l);
  bwrite(1, &o);
  return 0;
}
