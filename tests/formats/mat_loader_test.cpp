// mat_loader_test.cpp: the matrix codec against the loader that reads
// through it: what the codec gives a file is the network the loader builds
// from it (the sets list rising distances, which the loader keeps as read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../redmat/rmtest.h"
#include "files.h"
#include "history.h"
#include "mat.h"
#include "matfile.h"
#include "redmat.h"

namespace {

class MatLoader : public RmTest {
 protected:
  // The codec's lists and the loader's network of one file, compared.
  void same(const std::string &text, const std::string &keys_for_warnings = "") {
    mat_file m;
    mat_error e;
    ASSERT_TRUE(mat_parse(text.data(), text.size(), false, &m, &e)) << e.reason;
    write_file("T.MAT", text);
    hist_registry reg;
    reg.blocks.push_back({static_cast<int16_t>(m.n), "T.MAT", 0, 0, {}});
    write_file("TOURSET.BIN", hist_tourset_bytes(reg));
    keys(keys_for_warnings);
    redmat(0, 1);
    ASSERT_EQ(ncity, m.n);
    ASSERT_EQ(depth, m.depth);
    std::vector<int16_t> id, dist;
    for (int i = 0; i < ncity; ++i)
      for (int k = 0; k < depth; ++k) {
        id.push_back(citz[i]->nz[k]->cid);
        dist.push_back(diz[i][k]);
      }
    EXPECT_EQ(id, m.id);
    EXPECT_EQ(dist, m.dist);
  }
};

TEST_F(MatLoader, CodecGivesTheLoadersNetwork) {
  same(mat_ring(400, 32));
  same(mat_text(mat_lists(mat_ring_points(13), 12), 12, 5));  // lists over three lines
  std::string labelled = mat_ring(6, 3);
  for (int i = 6; i >= 1; --i) {
    std::string city = "City " + std::to_string(i) + "\r\n";
    labelled.replace(labelled.find(city), city.size(),
                     "city " + std::to_string(i) + " *Town " + std::to_string(i) + "\r\n");
  }
  same(labelled);
}

TEST_F(MatLoader, CodecGivesTheLoadersCutsAndWarnedRecords) {
  // 50 cities declaring 40 (ten a line): 32 pairs read, the rest of the
  // fourth line passed over; a City number out of place warns and its record
  // is read where it stands.
  std::string m = mat_text(mat_lists(mat_ring_points(50), 40), 40, 10);
  m.replace(m.find("City 7\r\n"), 8, "City 70\r\n");
  same(m, "  ");
  EXPECT_NE(out().find("Warning: Unexpected city index (70) -- should be 7 in T.MAT"),
            std::string::npos);
}

}  // namespace
