// text_test.cpp: the text layouts: DOS text lines read back as written,
// .VXY and .TOR round trips, and a cut and a damaged file each refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dostext.h"
#include "files.h"
#include "infile.h"
#include "tor.h"
#include "vxy.h"

namespace {

// Every dos_getline read of the bytes, with a buffer of size characters.
std::vector<std::string> lines_of(const std::string &bytes, int size) {
  FILE *f = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "rb");
  std::vector<std::string> out;
  std::vector<char> line(static_cast<size_t>(size));
  while (dos_getline(f, line.data(), size) > 0) out.push_back(line.data());
  fclose(f);
  return out;
}

TEST(DosText, LinesReadAsTheDosProgramsReadThem) {
  using L = std::vector<std::string>;
  struct text_case {
    std::string bytes;
    int size;
    L want;
  };
  const text_case cases[] = {
      {"a\r\nb\nc", 80, L{"a\n", "b\n", "c"}},
      {"a\rb\r\n", 80, L{"a\rb\n"}},  // a CR alone is kept
      {"a\r\n\x1a"
       "b\r\n",
       80, L{"a\n"}},  // 1Ah ends the text
      {"ab\x1a"
       "cd\r\nef\r\n",
       80, L{"ab"}},                             // wherever it stands
      {"abcdef\r\n", 4, L{"abc", "def", "\n"}},  // size-1 characters a read
      {"ab\r\x1a", 80, L{"ab\r"}},
      {"", 80, L{}},
  };
  for (const text_case &c : cases)
    EXPECT_EQ(lines_of(c.bytes, c.size), c.want) << testing::PrintToString(c.bytes);
}

TEST(DosText, WrittenTextReadsBack) {
  char *mem = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&mem, &len);
  EXPECT_EQ(dosfprintf(f, "%s %d\nsecond\n", "first", 1), 17);
  fclose(f);
  std::string bytes(mem, len);
  free(mem);
  EXPECT_EQ(bytes, "first 1\r\nsecond\r\n");
  EXPECT_EQ(lines_of(bytes, 80), (std::vector<std::string>{"first 1\n", "second\n"}));
}

const vxy_set TRI = {"TRI.MAT", {{0, 0, 0}, {120, 7, 0}, {-35, 4000, 0}}};

TEST(Vxy, CoordinatesRoundTrip) {
  std::string text = vxy_text("TRI.VXY", TRI);
  EXPECT_EQ(text,
            "TRI.VXY - Virtual XY coordinates for 3 cities.  See also TRI.MAT\r\n---\r\n"
            "  1       0       0\r\n  2     120       7\r\n  3     -35    4000\r\n");
  vxy_set back;
  std::string err;
  ASSERT_TRUE(vxy_read(text, "TRI.VXY", &back, &err)) << err;
  EXPECT_EQ(back.matfil, "TRI.MAT");
  ASSERT_EQ(back.pts.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.pts[i].x, TRI.pts[i].x);
    EXPECT_EQ(back.pts[i].y, TRI.pts[i].y);
  }
}

TEST(Vxy, CutAndDamagedFilesAreRefusedWithTheirReason) {
  const std::string text = vxy_text("TRI.VXY", TRI);
  std::string renumbered = text;
  renumbered.replace(text.find("  2 "), 4, "  7 ");
  struct bad {
    std::string text, reason;
  };
  const bad cases[] = {
      {text.substr(0, text.rfind("  3")), "TRI.VXY: the file ends after 2 of 3 cities"},
      {renumbered, "TRI.VXY line 4: city number \"7\" where 2 belongs"},
  };
  for (const bad &c : cases) {
    vxy_set v;
    std::string err;
    EXPECT_FALSE(vxy_read(c.text, "TRI.VXY", &v, &err));
    EXPECT_EQ(err, c.reason);
  }
}

TEST(Tsplib, CoordinatesRoundTripThroughAnInstance) {
  std::string text = vxy_tsptext(TRI, "TRI", "TRI.VXY");
  tsp_instance inst;
  std::string err, warn;
  ASSERT_TRUE(tsp_read(text, "TRI.tsp", &inst, &err, &warn)) << err;
  EXPECT_EQ(inst.name, "TRI");
  EXPECT_EQ(inst.wtype, W_EUC_2D);
  ASSERT_EQ(inst.n, 3);
  EXPECT_EQ(inst.pts[2].y, 4000);
  EXPECT_EQ(inst.dist[0 * 3 + 1], dist_euc2d(TRI.pts[0], TRI.pts[1]));
  EXPECT_EQ(inst.dist[1 * 3 + 0], 120);  // nint(sqrt(120^2 + 7^2)) = nint(120.2)
  EXPECT_EQ(inst.dist[2 * 3 + 2], 0);
  EXPECT_TRUE(warn.empty()) << warn;
}

TEST(Tsplib, CutAndDamagedInstancesAreRefused) {
  const std::string text = vxy_tsptext(TRI, "TRI", "TRI.VXY");
  std::string cut = text.substr(0, text.find("3 -35"));
  std::string twice = text;
  twice.replace(text.find("3 -35"), 1, "2");
  const std::pair<std::string, std::string> cases[] = {
      {cut, "TRI.tsp line 9: the file ends inside NODE_COORD_SECTION"},
      {twice, "TRI.tsp line 9: node 2 listed twice in NODE_COORD_SECTION"},
  };
  for (const auto &[bad, reason] : cases) {
    tsp_instance inst;
    std::string err, warn;
    EXPECT_FALSE(tsp_read(bad, "TRI.tsp", &inst, &err, &warn));
    EXPECT_EQ(err, reason);
  }
}

TEST(Tor, TourRoundTripsThroughTheTorText) {
  tsp_tour t{"T", 4, {3, 1, 4, 2}};
  std::string text = tor_text(t, "T.TOUR");
  scratch_dir dir;
  write_file(dir.file("T.TOR"), text);
  FILE *f = fopen(dir.file("T.TOR").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(tor_read(f, 4), (std::vector<long>{3, 1, 4, 2}));
  fclose(f);
  f = fopen(dir.file("T.TOR").c_str(), "rb");
  EXPECT_EQ(tor_read(f, 2), (std::vector<long>{3, 1}));  // no more than asked for
  fclose(f);
}

TEST(Tor, CityNumberIsTheSecondField) {
  struct city_case {
    const char *line;
    bool has;
    long n;
  };
  const city_case cases[] = {
      {"  1 17\r\n", true, 17}, {"1*,  -5,x\n", true, -5}, {"12\n", false, 0},
      {"3 x\n", true, 0},       {"4 9*2\n", true, 9},      {"", false, 0},
  };
  for (const city_case &c : cases) {
    long n = -99;
    EXPECT_EQ(tor_city(c.line, &n), c.has) << c.line;
    EXPECT_EQ(n, c.n) << c.line;
  }
}

TEST(InputFile, ReadWholeOrRefusedWithItsReason) {
  scratch_dir d;
  std::string text, err;
  write_file(d.file("A.tsp"), "NAME : a\n");
  write_file(d.file("BIG.tsp"), std::string(static_cast<size_t>(TB_MAXFILE) + 1, ' '));
  write_file(d.file("FULL.tsp"), std::string(static_cast<size_t>(TB_MAXFILE), ' '));
  EXPECT_TRUE(tb_slurp(d.file("A.tsp"), &text, &err)) << err;
  EXPECT_EQ(text, "NAME : a\n");
  EXPECT_TRUE(tb_slurp(d.file("FULL.tsp"), &text, &err)) << err;  // the most read
  EXPECT_EQ(text.size(), static_cast<size_t>(TB_MAXFILE));
  struct refusal {
    std::string path, err;
  } cases[] = {
      {d.file("NONE.tsp"), d.file("NONE.tsp") + ": cannot open: No such file or directory"},
      {d.file("BIG.tsp"), d.file("BIG.tsp") + ": larger than 16 MiB, not read"},
      {d.path(), d.path() + ": cannot read"},  // a folder opens, but reads fail
  };
  for (const refusal &c : cases) {
    EXPECT_FALSE(tb_slurp(c.path, &text, &err)) << c.path;
    EXPECT_EQ(err, c.err);
  }
}

}  // namespace
