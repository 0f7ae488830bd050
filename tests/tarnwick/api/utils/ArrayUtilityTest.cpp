/*
 * Checks deep copying of nested value lists and the conversion of a double into a list slot. The
 * copy is altered at two depths before the source is inspected, and the slot cases run from a
 * table of index, list length and expected result.
 */
#include "tarnwick/api/utils/ArrayUtility.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Value;
using platform::ValueList;
using tarnwick::ArrayUtility;

TEST(ArrayUtilityTest, NoneAndNonListsGiveAnEmptyList) {
    EXPECT_TRUE(ArrayUtility::copyMultiArray(Value()).empty());
    EXPECT_TRUE(ArrayUtility::copyMultiArray(Value(3.0)).empty());
}

TEST(ArrayUtilityTest, InnerListsOfTheCopyAreIndependentOfTheSource) {
    // [sku, pieces, placed] entries as the profile keeps its furniture, and a deeper list.
    const ValueList source{ValueList{"furni_chair", 2.0, 1.0}, ValueList{"furni_lamp", 0.0, ValueList{ValueList{}}},
                           Value(true), Value()};
    ValueList copy = ArrayUtility::copyMultiArray(Value(source));
    ASSERT_EQ(copy, source);

    // Both writes go below the top level, because a copy of the outer list alone would pass the
    // equality check and still share these inner lists.
    copy[0].list()[1] = Value(9.0);
    copy[1].list()[2].list()[0].list().push_back(Value(4.0));
    EXPECT_EQ(source[0].asList()[1].asNumber(), 2.0);
    EXPECT_TRUE(source[1].asList()[2].asList()[0].asList().empty());
    EXPECT_NE(copy, source);
}

TEST(ArrayUtilityTest, ASlotIsAWholeNumberInsideTheList) {
    // -1 means no slot. With 3 entries, 2 is the last valid index and 3 is already outside;
    // fractions, NaN and infinity are refused too, while -0.0 counts as 0.
    const struct {
        double index;
        size_t count;
        int slot;
    } cases[] = {
        {0, 3, 0},  {2, 3, 2},  {3, 3, -1}, {-1, 3, -1}, {1.5, 3, -1}, {-0.0, 3, 0},
        {0, 0, -1}, {std::nan(""), 3, -1},  {INFINITY, 3, -1},         {1e300, 3, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ArrayUtility::slot(c.index, c.count), c.slot) << c.index << " of " << c.count;
}
