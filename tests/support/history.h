// history.h: TOURSET.BIN and TOURMAP.BIN images for test fixtures, built in
// memory, and readers that take such files apart field by field.
//
//   hist_registry reg;                       // ntourset follows blocks.size()
//   reg.ntourmap = 2;
//   reg.blocks.push_back({6, "SIX.MAT", 0, 0, {{1200, 1, 1}, {1300, 2, 0}}});
//   write_file(dir.file("TOURSET.BIN"), hist_tourset_bytes(reg));
//   write_file(dir.file("TOURMAP.BIN"), hist_tourmap_bytes({{0, 2, 4, 1, 3, 5},
//                                                           {0, 1, 2, 3, 4, 5}}));
//
//   hist_registry got = hist_parse_tourset(read_bytes(dir.file("TOURSET.BIN")));
//   std::vector<int16_t> ids = hist_record(read_bytes(dir.file("TOURMAP.BIN")), 1, 6);
//
// Blocks are written 744 bytes apart: every block but the last is padded
// with zeros to its full size, the last one ends after its index entries, as
// the programs leave the file. Block names are NUL-padded to 14 bytes; the six
// spare header bytes are zero. A TOURMAP.BIN record holds the given ids,
// padded with zeros to 402 entries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t HIST_BLOCK = 744;
inline constexpr size_t HIST_RECORD = 804;

struct hist_entry {
  int32_t totdist;
  int16_t nhit;
  int16_t mapid;
  bool operator==(const hist_entry &) const = default;
};

struct hist_block {
  int16_t ncity = 0;
  std::string matfil;
  int32_t bestpossible = 0;
  int16_t trip = 0;
  std::vector<hist_entry> maps;  // nmaps = maps.size(), rank order
};

struct hist_registry {
  int16_t ntourset = -1;  // -1: take blocks.size()
  int16_t ntourmap = 0;
  std::vector<hist_block> blocks;
};

inline void hist_put16(std::string &s, size_t off, int v) {
  if (s.size() < off + 2) s.resize(off + 2, '\0');
  s[off] = static_cast<char>(v & 0xff);
  s[off + 1] = static_cast<char>((v >> 8) & 0xff);
}

inline void hist_put32(std::string &s, size_t off, int32_t v) {
  hist_put16(s, off, static_cast<int>(v & 0xffff));
  hist_put16(s, off + 2, static_cast<int>((static_cast<uint32_t>(v) >> 16) & 0xffff));
}

inline std::string hist_tourset_bytes(const hist_registry &reg) {
  std::string s(10, '\0');
  hist_put16(s, 0, reg.ntourset >= 0 ? reg.ntourset : static_cast<int>(reg.blocks.size()));
  hist_put16(s, 2, reg.ntourmap);
  for (size_t b = 0; b < reg.blocks.size(); ++b) {
    const hist_block &k = reg.blocks[b];
    size_t at = 10 + HIST_BLOCK * b;
    s.resize(at + 24 + 8 * k.maps.size(), '\0');
    hist_put16(s, at, k.ncity);
    for (size_t i = 0; i < k.matfil.size() && i < 13; ++i) s[at + 2 + i] = k.matfil[i];
    hist_put32(s, at + 16, k.bestpossible);
    hist_put16(s, at + 20, static_cast<int>(k.maps.size()));
    hist_put16(s, at + 22, k.trip);
    for (size_t r = 0; r < k.maps.size(); ++r) {
      hist_put32(s, at + 24 + 8 * r, k.maps[r].totdist);
      hist_put16(s, at + 28 + 8 * r, k.maps[r].nhit);
      hist_put16(s, at + 30 + 8 * r, k.maps[r].mapid);
    }
    if (b + 1 < reg.blocks.size()) s.resize(at + HIST_BLOCK, '\0');
  }
  return s;
}

inline std::string hist_tourmap_bytes(const std::vector<std::vector<int16_t>> &records) {
  std::string s(HIST_RECORD * records.size(), '\0');
  for (size_t k = 0; k < records.size(); ++k)
    for (size_t j = 0; j < records[k].size() && j < 402; ++j)
      hist_put16(s, HIST_RECORD * k + 2 * j, records[k][j]);
  return s;
}

inline int hist_get16(const std::vector<uint8_t> &b, size_t off) {
  return static_cast<int16_t>(b.at(off) | (b.at(off + 1) << 8));
}

inline int32_t hist_get32(const std::vector<uint8_t> &b, size_t off) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(hist_get16(b, off))) |
                              static_cast<uint32_t>(static_cast<uint16_t>(hist_get16(b, off + 2)))
                                  << 16);
}

// The header words and every block with its index; throws std::out_of_range
// when the file is shorter than its header and block headers claim.
inline hist_registry hist_parse_tourset(const std::vector<uint8_t> &b) {
  hist_registry reg;
  reg.ntourset = static_cast<int16_t>(hist_get16(b, 0));
  reg.ntourmap = static_cast<int16_t>(hist_get16(b, 2));
  for (int s = 0; s < reg.ntourset; ++s) {
    size_t at = 10 + HIST_BLOCK * static_cast<size_t>(s);
    hist_block k;
    k.ncity = static_cast<int16_t>(hist_get16(b, at));
    for (size_t i = 0; i < 14 && b.at(at + 2 + i); ++i)
      k.matfil += static_cast<char>(b[at + 2 + i]);
    k.bestpossible = hist_get32(b, at + 16);
    int nmaps = hist_get16(b, at + 20);
    k.trip = static_cast<int16_t>(hist_get16(b, at + 22));
    for (int r = 0; r < nmaps; ++r)
      k.maps.push_back({hist_get32(b, at + 24 + 8 * static_cast<size_t>(r)),
                        static_cast<int16_t>(hist_get16(b, at + 28 + 8 * static_cast<size_t>(r))),
                        static_cast<int16_t>(hist_get16(b, at + 30 + 8 * static_cast<size_t>(r)))});
    reg.blocks.push_back(k);
  }
  return reg;
}

// The first n ids of record mapid; throws std::out_of_range past the end.
inline std::vector<int16_t> hist_record(const std::vector<uint8_t> &b, int mapid, int n) {
  std::vector<int16_t> ids;
  for (int j = 0; j < n; ++j)
    ids.push_back(static_cast<int16_t>(
        hist_get16(b, HIST_RECORD * static_cast<size_t>(mapid) + 2 * static_cast<size_t>(j))));
  return ids;
}
