/*
 * Checks the furniture table three ways: its overall shape, a sample of rows against known values,
 * and the random pick. The table is 40 single pieces followed by 15 colour sets of 16 kinds, 40 +
 * 15 * 16 = 280 rows. Lookups by name and by row number have to agree, so inserting or moving a
 * row breaks these tests.
 */
#include "bunyard/data/FurniData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/HeadlessTest.h"

namespace bunyard {
namespace {

TEST(FurniDataTest, TableHas280UniquePiecesIn40SinglesAndFifteenColourSets) {
    FurniData data;
    ASSERT_EQ(data.furni.size(), 280u);
    std::set<std::string> skus;
    int seats = 0;
    for (const FurniDataItem& f : data.furni) {
        skus.insert(f.sku);
        // The flag counts as one or zero. Pieces that are no seat must keep zero offsets and a
        // single cell, as checked below.
        seats += f.sliderCanStandHere;
        if (!f.sliderCanStandHere) {
            EXPECT_EQ(f.sliderXoffset, 0);
            EXPECT_EQ(f.sliderYoffset, 0);
            EXPECT_EQ(f.numSliderTiles, 1);
        }
    }
    EXPECT_EQ(skus.size(), 280u);
    EXPECT_EQ(seats, 77);
    // Row 40 + 16c + k is kind k in colour c: every set has the same kinds in the same order.
    for (int c = 1; c < 15; ++c) {
        for (int k = 0; k < 16; ++k) {
            const FurniDataItem& first = data.furni[40 + k];
            const FurniDataItem& other = data.furni[40 + 16 * c + k];
            EXPECT_EQ(other.title, first.title);
            EXPECT_EQ(other.tilesWide, first.tilesWide);
            EXPECT_EQ(other.tilesHigh, first.tilesHigh);
            EXPECT_EQ(other.sliderYoffset, first.sliderYoffset);
        }
    }
}

TEST(FurniDataTest, SampleRowsMatchTheCatalogue) {
    struct Row {
        size_t row;
        const char* sku;
        const char* title;
        double wide, high;
        bool seat;
        double x, y, cells;
    };
    // Rows from 40 on follow the same sum: 61 is 40 + 16 * 1 + 5, kind 5 in colour 1, a sofa; 50
    // is kind 10 in colour 0, a bar stool.
    const Row rows[] = {
        {0, "toilet_white", "White Toilet", 2, 1, true, 18, -6, 1},
        {1, "tub_white", "White Bathtub", 3, 1, false, 0, 0, 1},
        {27, "tv_stand", "Flat Screen TV", 2, 1, false, 0, 0, 1},
        {36, "plant_07", "Potted Pine", 2, 2, false, 0, 0, 1},
        {39, "plant_10", "Large Tree", 3, 1, false, 0, 0, 1},
        {40, "armchair_greenbrown", "Armchair", 2, 1, true, 18, -6, 1},
        {44, "woodchair_greenbrown", "Wood Chair", 1, 1, true, 0, -8, 1},
        {61, "sofa_midnight", "Sofa", 3, 1, true, 18, -6, 2},
        {50, "barstool_greenbrown", "Bar Stool", 1, 1, true, 0, -29, 1},
        {40 + 16 * 7 + 5, "sofa_tealwhite", "Sofa", 3, 1, true, 18, -6, 2},
        {40 + 16 * 4 + 10, "barstool_redblack", "Bar Stool", 1, 1, true, 0, -29, 1},
        {279, "hightoptable_brownblackwhite", "High Top Table", 2, 2, false, 0, 0, 1},
    };
    FurniData data;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sku);
        ASSERT_EQ(data.furni[r.row].sku, r.sku);
        const FurniDataItem* f = data.getFurniData(r.sku);
        ASSERT_NE(f, nullptr);
        // The lookup returns a pointer into the table itself, not to a copy, so it is good only as
        // long as data lives.
        EXPECT_EQ(f, &data.furni[r.row]);
        EXPECT_EQ(data.getFurniTitle(r.sku), r.title);
        EXPECT_EQ(f->tilesWide, r.wide);
        EXPECT_EQ(f->tilesHigh, r.high);
        EXPECT_EQ(f->sliderCanStandHere, r.seat);
        EXPECT_EQ(f->sliderXoffset, r.x);
        EXPECT_EQ(f->sliderYoffset, r.y);
        EXPECT_EQ(f->numSliderTiles, r.cells);
    }
    // An unknown name is no error: the title comes back empty and the row as a null pointer, which
    // callers have to check.
    EXPECT_EQ(data.getFurniTitle("sofa_white"), "");
    EXPECT_EQ(data.getFurniData("sofa_white"), nullptr);
    EXPECT_EQ(data.getFurniData(""), nullptr);
}

class FurniDataRandomTest : public HeadlessTest {
protected:
    FurniDataRandomTest() {
        useArtLibrary = false;
        // A fixed seed makes the draws below the same on each run, so the count limits cannot fail
        // by chance now and then.
        options.seed = 7;
    }
};

TEST_F(FurniDataRandomTest, RandomSkuCoversTheWholeTable) {
    FurniData data;
    std::map<std::string, int> seen;
    // 28000 draws over 280 pieces average 100 each. With an even pick the spread is about 10, so
    // limits of 40 and 180 leave wide room and still catch a piece that is strongly favoured or
    // neglected.
    for (int i = 0; i < 28000; ++i) seen[data.getRandomFurniSKU()] += 1;
    EXPECT_EQ(seen.size(), 280u);
    for (const auto& [sku, n] : seen) {
        EXPECT_NE(data.getFurniData(sku), nullptr) << sku;
        EXPECT_GT(n, 40) << sku;
        EXPECT_LT(n, 180) << sku;
    }
}

}  // namespace
}  // namespace bunyard
