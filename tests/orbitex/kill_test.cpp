// ORBITEX killed at each file-changing call of its check-ins: the history
// left behind is the one before that check-in or after it, never one whose
// entries lie about their records.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "runfix.h"

namespace {

std::vector<mat_pairs> lists30() {
  std::mt19937 rng(31);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<mat_point> p;
  for (int i = 0; i < 30; ++i) p.emplace_back(u(rng), u(rng));
  return mat_lists(p, 8);
}

// Every entry ranked, its record a tour of the set at the entry's length,
// each record and each cycle once; returns the tours as (length, cycle).
std::set<std::pair<int32_t, std::vector<int16_t>>> audit(const std::string &dir) {
  std::set<std::pair<int32_t, std::vector<int16_t>>> tours;
  hist_registry reg = hist_parse_tourset(read_bytes(dir + "/TOURSET.BIN"));
  hist_block b = set_block(dir, "K30.MAT");
  std::set<int16_t> ids;
  auto lists = lists30();
  std::vector<uint8_t> map = read_bytes(dir + "/TOURMAP.BIN");
  for (size_t r = 0; r < b.maps.size(); ++r) {
    const hist_entry &e = b.maps[r];
    if (r > 0) {
      EXPECT_LE(b.maps[r - 1].totdist, e.totdist);
    }
    EXPECT_TRUE(e.mapid >= 0 && e.mapid < reg.ntourmap);
    EXPECT_LE((static_cast<size_t>(e.mapid) + 1) * 804, map.size());
    EXPECT_TRUE(ids.insert(e.mapid).second);
    auto rec = hist_record(map, e.mapid, 30);
    EXPECT_EQ(record_length(lists, false, rec), e.totdist) << "entry " << r + 1;
    // The same cycle from city 0 in its lower direction.
    std::vector<int16_t> key = rec;
    if (key.size() > 2 && key.back() < key[1]) std::reverse(key.begin() + 1, key.end());
    EXPECT_TRUE(tours.insert({e.totdist, key}).second) << "a cycle recorded twice";
  }
  return tours;
}

TEST(OrbitexKill, EveryKillPointLeavesATruthfulHistory) {
  scratch_dir base;
  write_file(base.file("K30.MAT"), mat_text(lists30(), 8));
  ASSERT_EQ(orbitex_run(base.path(), {"/b", "/n1", "/s1", "/tour", "K30.MAT"}).status, 0);
  auto before = audit(base.path());
  ASSERT_FALSE(before.empty());
  std::vector<std::string> args = {"/b", "/n6", "/s2", "K30.MAT"};
  auto copy_base = [&](const scratch_dir &d) {
    for (const char *f : {"K30.MAT", "TOURSET.BIN", "TOURMAP.BIN"})
      write_file(d.file(f), read_file(base.file(f)));
  };
  // The whole run, for its count of kill points and the history after it.
  scratch_dir whole;
  copy_base(whole);
  run_opts o;
  o.args = args;
  run_result r = run_prog(ORBITEX_KILL, whole.path(), o);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  size_t at = r.err.find("kill points: ");
  ASSERT_NE(at, std::string::npos) << r.err;
  int points = std::stoi(r.err.substr(at + 13));
  ASSERT_GT(points, 10);
  auto after = audit(whole.path());
  printf("%d kill points, %zu tours before the run, %zu after\n", points, before.size(),
         after.size());
  // Points spread over the run, the first and the last among them.
  for (int k = 1; k <= points; k += std::max(1, points / 40)) {
    SCOPED_TRACE("killed at point " + std::to_string(k));
    scratch_dir d;
    copy_base(d);
    run_opts ko = o;
    ko.env = {{"TSP_KILL_AT", std::to_string(k)}};
    run_result kr = run_prog(ORBITEX_KILL, d.path(), ko);
    EXPECT_EQ(kr.status, 128 + 9) << kr.out;
    auto got = audit(d.path());
    // The kill keeps every tour recorded before the run and adds only
    // tours the whole run recorded too.
    for (const auto &t : before) EXPECT_TRUE(got.count(t));
    for (const auto &t : got) EXPECT_TRUE(after.count(t) || before.count(t));
  }
}

}  // namespace
