// tourmap.cpp: the TOURMAP.BIN record codec (tourmap.h).
#include <unistd.h>

#include "le.h"
#include "tourmap.h"

void tm_encode(unsigned char raw[MAPRECSIZ], const int16_t rec[CITYSLOTS]) {
  for (int j = 0; j < CITYSLOTS; ++j) le_put16(raw + 2 * j, rec[j]);
}

void tm_decode(const unsigned char raw[MAPRECSIZ], int16_t rec[CITYSLOTS]) {
  for (int j = 0; j < CITYSLOTS; ++j) rec[j] = le_get16(raw + 2 * j);
}

bool tm_read(int fd, int mapid, int16_t rec[CITYSLOTS]) {
  if (mapid < 0) return false;
  unsigned char raw[MAPRECSIZ];
  size_t got = 0;
  while (got < sizeof raw) {
    ssize_t k = pread(fd, raw + got, sizeof raw - got, static_cast<off_t>(tm_recpos(mapid) + got));
    if (k <= 0) return false;
    got += static_cast<size_t>(k);
  }
  tm_decode(raw, rec);
  return true;
}

tm_status tm_check(const int16_t rec[CITYSLOTS], int kcity, int *at) {
  for (int j = 0; j < kcity; ++j)
    if (rec[j] < 0 || rec[j] >= kcity) {
      *at = j;
      return TM_ID_RANGE;
    }
  bool seen[CITYSLOTS] = {};
  for (int j = 0; j < kcity; ++j) {
    if (seen[rec[j]]) {
      *at = j;
      return TM_ID_REPEATED;
    }
    seen[rec[j]] = true;
  }
  return TM_OK;
}
