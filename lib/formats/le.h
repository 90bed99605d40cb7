// le.h: the data files' integers: little-endian, two's complement.  One
// helper for every file layout (TOURSET.BIN, TOURMAP.BIN, LINKHIST.BIN).
#pragma once
#include <cstdint>

inline int16_t le_get16(const unsigned char *p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
inline int32_t le_get32(const unsigned char *p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}
inline void le_put16(unsigned char *p, int v) {
  p[0] = static_cast<unsigned char>(v & 0xff);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}
inline void le_put32(unsigned char *p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int b = 0; b < 4; ++b) p[b] = static_cast<unsigned char>(u >> (8 * b));
}
