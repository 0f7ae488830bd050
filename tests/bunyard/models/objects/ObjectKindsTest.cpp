// The object kinds as a room makes them: the class behind each kind number, its clip and where
// the clip stands, its state at creation, its first frame and its depth key.

#include "bunyard/models/objects/ObjectsFixture.h"

namespace bunyard::test {
namespace {

// One row of the table below is one whole test: what to create on tile (4, 4), and everything
// expected of it before any frame has run. The test builds the object from type and params and
// compares the rest, so a new kind or starting state needs only a new row.
struct KindCase {
    const char* name;
    double type;
    std::vector<double> params;  // the list the object receives (from the minimum difficulty on); none if empty
    const char* clip;
    // Measured from the centre at 162: -18 and 18 put the clip at (144, 180), the lower left
    // corner of the tile, while the planks with 0 and 0 sit on the centre.
    double offsetX, offsetY;     // of the clip from the tile centre
    int state;                   // 1 active, -1 inactive, 0 neither
    int frame;                   // shown after placement
    // Most standing pieces have 4 + 4 * 1000 = 4004, and several lowered ones 4 + 4 * 100 = 404,
    // which sorts them below.
    double depth;                // on tile (4, 4)
};

// ObjectsTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class ObjectKindTest : public ObjectsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ObjectKindTest, IsMadeByNumberPlacedAndKeyed) {
    const KindCase& c = GetParam();
    RoomSpec spec;
    spec.rows = std::vector<std::string>(14, "..........");
    // The gates come from the room, never from a level row.
    const bool gate = c.type == 1 || c.type == 2;
    if (!gate) {
        // Builds the row as a level would hold it: the raised spike trap becomes "4,4,4,0,1,1",
        // its kind, tile and a 0, followed by its own list.
        spec.objects = platform::numToString(c.type) + ",4,4,0";
        for (double p : c.params) spec.objects += "," + platform::numToString(p);
    }
    auto room = buildRoom(spec);
    // An empty list is passed as a default PieceParams, so that the gate without a list differs
    // from one whose list has values.
    if (gate) room->addObject(4, 4, c.type, 9, c.params.empty() ? PieceParams{} : PieceParams{c.params});
    GameObject* o = nullptr;
    // Searches by tile because the room also holds its own two gates, so a position in the list
    // would not be a sure guide.
    for (const auto& candidate : room->objects)
        if (candidate->xtile == 4 && candidate->ytile == 4) o = candidate.get();
    ASSERT_NE(o, nullptr) << c.name << ": not made";
    EXPECT_EQ(o->type, c.type) << c.name;
    EXPECT_EQ(o->clipName, c.clip) << c.name;
    ASSERT_TRUE(o->clip) << c.name;
    EXPECT_EQ(o->clip->symbolName(), c.clip) << c.name;
    EXPECT_EQ(o->clip->parent(), room->holder.get()) << c.name;
    EXPECT_EQ(o->x, 162);
    EXPECT_EQ(o->y, 162);
    const DataManager& data = *game->dataManager;
    EXPECT_EQ(o->clip->x(), data.alignOffsetX + 162 + c.offsetX) << c.name;
    EXPECT_EQ(o->clip->y(), data.alignOffsetY + 162 + c.offsetY) << c.name;
    // The two flags are checked apart, so state 0 demands that both be false, as for the cracker
    // block and the club switch.
    EXPECT_EQ(o->isActivated, c.state == 1) << c.name;
    EXPECT_EQ(o->isDeactivated, c.state == -1) << c.name;
    EXPECT_FALSE(o->isActivating || o->isDeactivating) << c.name;
    EXPECT_FALSE(o->clip->isPlaying()) << c.name;
    EXPECT_EQ(o->clip->currentFrame(), c.frame) << c.name;
    EXPECT_EQ(o->getDepthPos(), c.depth) << c.name;
    room->destroy();
}

// The resting frame does not follow from the state alone: a side gate shows 1 when active and 8
// when inactive, the club block the reverse. A missing p1 also differs by kind, leaving the spike
// trap in neither state but the club block raised.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ObjectKindTest,
    ::testing::Values(
        KindCase{"side gate raised, moved left", 1, {1, 1}, "object_starting_gate_side", -24, 18, 1, 1, 4004},
        KindCase{"side gate down", 1, {0}, "object_starting_gate_side", -18, 18, -1, 8, 4},
        KindCase{"top entrance gate", 2, {1, 1, 0}, "object_starting_gate", -18, 18, 1, 1, 5004},
        KindCase{"bottom entrance gate", 2, {0, 1}, "object_starting_gate", -18, 24, -1, 8, 4},
        KindCase{"inner bottom gate", 2, {1}, "object_starting_gate", -18, 18, 1, 1, 4004},
        KindCase{"gate without a list", 2, {}, "object_starting_gate", -18, 18, 0, 1, 4004},
        KindCase{"planks", 3, {1}, "object_planks", 0, 0, 1, 1, 404},
        KindCase{"spike trap raised", 4, {1, 1}, "object_spikes", -18, 18, 1, 6, 4004},
        KindCase{"spike trap lowered", 4, {1, 0}, "object_spikes", -18, 18, -1, 1, 404},
        KindCase{"spike trap without p1", 4, {1}, "object_spikes", -18, 18, 0, 1, 4004},
        KindCase{"corner top left", 5, {1}, "object_cornerbouncer_topleft", -18, -18, 1, 1, 3999},
        KindCase{"corner top right", 6, {1}, "object_cornerbouncer_topright", -18, -18, 1, 1, 3999},
        KindCase{"corner bottom left", 7, {1}, "object_cornerbouncer_bottomleft", -18, -18, 1, 1, 4205},
        KindCase{"corner bottom right", 8, {1}, "object_cornerbouncer_bottomright", -18, -18, 1, 1, 4205},
        KindCase{"box bouncer", 9, {1}, "object_boxbouncer", -18, 18, 1, 1, 4004},
        KindCase{"ramp blocking left", 10, {1}, "object_onewaydoor_left", -18, 18, 1, 1, 3704},
        KindCase{"ramp blocking right", 11, {1}, "object_onewaydoor_right", -18, 18, 1, 1, 3704},
        KindCase{"ramp blocking down", 12, {1}, "object_onewaydoor_bottom", -18, 18, 1, 1, 3704},
        KindCase{"ramp blocking up", 13, {1}, "object_onewaydoor_top", -18, 18, 1, 1, 3704},
        KindCase{"diamond block", 14, {1}, "object_diamondblock", -18, 18, -1, 1, 404},
        KindCase{"spade block", 15, {1}, "object_spadeblock", -18, 18, 1, 8, 4004},
        KindCase{"heart block", 16, {1}, "object_heartblock", -18, 18, -1, 1, 404},
        KindCase{"cracker block", 17, {1}, "object_crackerblock", -18, 18, 0, 1, 4004},
        KindCase{"club block raised", 29, {1, 1}, "object_clubblock", -18, 18, 1, 8, 4004},
        KindCase{"club block lowered", 29, {1, 0}, "object_clubblock", -18, 18, -1, 1, 404},
        KindCase{"club block without p1", 29, {1}, "object_clubblock", -18, 18, 1, 8, 4004},
        KindCase{"club switch", 30, {1}, "object_clubswitch", -18, 18, 0, 1, 4004}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        std::string n;
        // Test names may hold only letters, digits and underscores, so "side gate down" becomes
        // "side_gate_down". Names must still differ after this. The cast is needed because
        // isalnum() is undefined for negative char values.
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST_F(ObjectsTest, RowParametersAreLoggedByTheClubBlock) {
    RoomSpec spec;
    // The closing 0 is p1, which starts the block lowered, hence the false and true in the second
    // message.
    spec.objects = "29,4,4,0,1,0";
    auto room = buildRoom(spec);
    EXPECT_TRUE(logged("Club active at start?: 0"));
    EXPECT_TRUE(logged("(Activated = false, Deactivated = true)"));
    room->destroy();
}

TEST_F(ObjectsTest, DestroyTakesTheClipOutOfTheRoom) {
    RoomSpec spec;
    spec.objects = "10,4,4,0,1";
    auto room = buildRoom(spec);
    auto& ramp = *room->objects[0];
    // A copy of the pointer keeps the clip alive after the room has destroyed the ramp, so its
    // parent can still be read. The ramp reference itself must not be used after removeObject().
    const platform::ClipPtr clip = ramp.clip;
    ASSERT_EQ(clip->parent(), room->holder.get());
    room->removeObject(ramp.id);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_TRUE(room->objects.size() == 2u);  // the two gates remain
    room->destroy();
}

}  // namespace
}  // namespace bunyard::test
