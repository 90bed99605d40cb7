// talyx_links.cpp: report 4 and report 5 kernels on 400 cities and 90
// former tours, each against the method it replaces.
//
// Exported functions: none; the benchmarks are
//   BM_CommonLinksLinear     every pair through one neighbour table per tour
//   BM_CommonLinksBothTables every pair from the neighbour tables of both tours
//   BM_CommonLinksBitsets    every pair as the popcount of two link bitsets
//   BM_CommonLinksPairwise   every pair by comparing each link with all links
//   BM_CensusInMemory        all links counted in a table, written once
//   BM_CensusFileCounters    each counter read and rewritten in the file
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "talyx.h"
#include "tourgen.h"

namespace {

constexpr int NCITY = 400;
constexpr int NTOUR = 90;

// Each tour is CITYSLOTS entries long, with the 400 cities first and zeros after them, so loops
// over a tour must stop at the city count and not at the vector's size.
struct tourset_fx {
  std::vector<std::vector<int16_t>> tours = near_tours(NCITY, NTOUR, CITYSLOTS);
};

// The tours are built once, on the first call, and shared by all four benchmarks. kcity is set on
// each call, because the kernels get no city count as an argument; call this before using them.
const tourset_fx &fx() {
  static tourset_fx f;
  kcity = NCITY;
  return f;
}

void BM_CommonLinksLinear(benchmark::State &st) {
  const tourset_fx &f = fx();
  // One table per tour, static so that 90 of them stay off the stack.
  static adjtype adjz[NTOUR];
  long total = 0;
  for (auto _ : st) {
    // All tables are built before the first pair is counted, since the pair loop reads adjz[j] for
    // later tours. Building them inside the timed loop makes their cost part of the result.
    for (int i = 0; i < NTOUR; ++i) adjmake(f.tours[static_cast<size_t>(i)].data(), &adjz[i]);
    for (int i = 0; i + 1 < NTOUR; ++i)
      for (int j = i + 1; j < NTOUR; ++j)
        total += adjcount(f.tours[static_cast<size_t>(i)].data(),
                          f.tours[static_cast<size_t>(j)].data(), &adjz[j]);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CommonLinksLinear)->Unit(benchmark::kMillisecond);

void BM_CommonLinksBothTables(benchmark::State &st) {
  const tourset_fx &f = fx();
  static adjtype adjz[NTOUR];
  long total = 0;
  for (auto _ : st) {
    for (int i = 0; i < NTOUR; ++i) adjmake(f.tours[static_cast<size_t>(i)].data(), &adjz[i]);
    for (int i = 0; i + 1 < NTOUR; ++i)
      for (int j = i + 1; j < NTOUR; ++j)
        total += adjpair(f.tours[static_cast<size_t>(i)].data(), &adjz[i],
                         f.tours[static_cast<size_t>(j)].data(), &adjz[j]);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CommonLinksBothTables)->Unit(benchmark::kMillisecond);

// The other way considered: one bit per possible link (a < b at a*n + b)
// for each tour, a pair's count the popcount of the two sets' "and".
void BM_CommonLinksBitsets(benchmark::State &st) {
  const tourset_fx &f = fx();
  const size_t words = (static_cast<size_t>(NCITY) * NCITY + 63) / 64;
  std::vector<std::vector<uint64_t>> sets(NTOUR, std::vector<uint64_t>(words));
  long total = 0;
  for (auto _ : st) {
    for (int i = 0; i < NTOUR; ++i) {
      std::vector<uint64_t> &b = sets[static_cast<size_t>(i)];
      std::fill(b.begin(), b.end(), 0);
      const std::vector<int16_t> &t = f.tours[static_cast<size_t>(i)];
      for (int k = 0; k < NCITY; ++k) {
        int a = t[static_cast<size_t>(k)], z = t[static_cast<size_t>(k + 1 < NCITY ? k + 1 : 0)];
        size_t bit =
            static_cast<size_t>(std::min(a, z)) * NCITY + static_cast<size_t>(std::max(a, z));
        b[bit / 64] |= uint64_t{1} << (bit % 64);
      }
    }
    for (int i = 0; i + 1 < NTOUR; ++i)
      for (int j = i + 1; j < NTOUR; ++j) {
        const uint64_t *a = sets[static_cast<size_t>(i)].data(),
                       *b = sets[static_cast<size_t>(j)].data();
        long n = 0;
        for (size_t w = 0; w < words; ++w) n += __builtin_popcountll(a[w] & b[w]);
        total += n;
      }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CommonLinksBitsets)->Unit(benchmark::kMillisecond);

void BM_CommonLinksPairwise(benchmark::State &st) {
  const tourset_fx &f = fx();
  long total = 0;
  for (auto _ : st) {
    // The same 90 * 89 / 2 = 4005 pairs as in the linear benchmark, so the two times compare
    // directly.
    for (int i = 0; i + 1 < NTOUR; ++i)
      for (int j = i + 1; j < NTOUR; ++j)
        total += countref(f.tours[static_cast<size_t>(i)].data(),
                          f.tours[static_cast<size_t>(j)].data());
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_CommonLinksPairwise)->Unit(benchmark::kMillisecond);

// An empty TMPDIR counts as unset and gives /tmp.
std::string scratch(const char *name) {
  const char *dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name;
}

void BM_CensusInMemory(benchmark::State &st) {
  const tourset_fx &f = fx();
  std::string path = scratch("talyx_bench_hist.bin");
  const long cells = static_cast<long>(NCITY) * NCITY;
  std::vector<int16_t> table(static_cast<size_t>(cells));
  std::vector<unsigned char> raw(static_cast<size_t>(2 * cells));
  long used = 0;
  for (auto _ : st) {
    FILE *hist = fopen(path.c_str(), "w+b");
    // The counts must start from zero in each iteration, or those of the previous one would be
    // added to.
    std::fill(table.begin(), table.end(), static_cast<int16_t>(0));
    for (int i = 0; i < NTOUR; ++i)
      linkadd(f.tours[static_cast<size_t>(i)].data(), i, table.data());
    // Cells go out low byte first, whatever the machine's byte order: a count of 90 becomes 5A 00.
    for (long k = 0; k < cells; ++k) {
      raw[static_cast<size_t>(2 * k)] = static_cast<uint8_t>(table[static_cast<size_t>(k)] & 0xff);
      raw[static_cast<size_t>(2 * k + 1)] =
          static_cast<uint8_t>(table[static_cast<size_t>(k)] >> 8);
    }
    fwrite(raw.data(), 1, raw.size(), hist);
    for (int a = 0; a + 1 < NCITY; ++a)
      for (int b = a + 1; b < NCITY; ++b) used += table[static_cast<size_t>(a * NCITY + b)] != 0;
    // Closing inside the loop puts the flush of buffered bytes into the measured time.
    fclose(hist);
    benchmark::DoNotOptimize(used);
  }
  remove(path.c_str());
}
BENCHMARK(BM_CensusInMemory)->Unit(benchmark::kMillisecond);

// off counts cells, not bytes, hence the doubling. A short read gives -1.
int16_t rdcount(FILE *f, long off) {
  unsigned char b[2] = {0, 0};
  fseek(f, 2 * off, SEEK_SET);
  if (fread(b, 1, 2, f) != 2) return -1;
  return static_cast<int16_t>(b[0] | (b[1] << 8));
}

void BM_CensusFileCounters(benchmark::State &st) {
  const tourset_fx &f = fx();
  std::string path = scratch("talyx_bench_hist.bin");
  const long cells = static_cast<long>(NCITY) * NCITY;
  std::vector<unsigned char> zeros(static_cast<size_t>(2 * cells), 0);
  long used = 0;
  for (auto _ : st) {
    FILE *hist = fopen(path.c_str(), "w+b");
    // The file is filled with zeros first, so that each later read finds a whole two-byte cell.
    fwrite(zeros.data(), 1, zeros.size(), hist);
    for (int i = 0; i < NTOUR; ++i) {
      const int16_t *ids = f.tours[static_cast<size_t>(i)].data();
      for (int p = 0; p < NCITY; ++p) {
        // After the last city the link wraps round to ids[0], closing the tour.
        int a1 = ids[p], a2 = ids[p + 1 < NCITY ? p + 1 : 0];
        // A link has no direction, so the smaller city picks the row: 7-3 and 3-7 both land in
        // cell 3 * 400 + 7 = 1207, at byte 2414.
        long off =
            a1 < a2 ? static_cast<long>(a1) * NCITY + a2 : static_cast<long>(a2) * NCITY + a1;
        int16_t c = static_cast<int16_t>(rdcount(hist, off) + 1);
        unsigned char b[2] = {static_cast<uint8_t>(c & 0xff), static_cast<uint8_t>(c >> 8)};
        // The read moved the position past the cell, so seek back to overwrite it. C also requires
        // a seek between reading and writing one update stream.
        fseek(hist, 2 * off, SEEK_SET);
        fwrite(b, 1, 2, hist);
      }
    }
    for (int a = 0; a + 1 < NCITY; ++a)
      for (int b = a + 1; b < NCITY; ++b)
        used += rdcount(hist, static_cast<long>(a) * NCITY + b) != 0;
    fclose(hist);
    benchmark::DoNotOptimize(used);
  }
  remove(path.c_str());
}
BENCHMARK(BM_CensusFileCounters)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
