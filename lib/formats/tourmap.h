// tourmap.h: the tour history TOURMAP.BIN: record mapid at 804*mapid holds
// 402 little-endian int16 city ids: the tour from city 0 along its ring
// (kcity ids: the cities, and a trip set's stargate), the rest zero.
#pragma once
#include <cstdint>

#include "tourset.h"

inline constexpr int MAPRECSIZ = 2 * CITYSLOTS;  // 804, bytes of one record

inline long tm_recpos(int mapid) { return static_cast<long>(MAPRECSIZ) * mapid; }
void tm_encode(unsigned char raw[MAPRECSIZ], const int16_t rec[CITYSLOTS]);
void tm_decode(const unsigned char raw[MAPRECSIZ], int16_t rec[CITYSLOTS]);

// Reads record mapid from the open descriptor fd (pread: the file offset and
// any stream buffer are left alone).  False when the record does not lie
// whole in the file (or mapid < 0).
bool tm_read(int fd, int mapid, int16_t rec[CITYSLOTS]);

// Why a record is not a tour of kcity ids.
enum tm_status { TM_OK, TM_ID_RANGE, TM_ID_REPEATED };
// The first fault of rec[0..kcity-1]: an id outside 0..kcity-1, then an id
// given twice; *at its place.
tm_status tm_check(const int16_t rec[CITYSLOTS], int kcity, int *at);
