// Effects made by key in a live room: their clips and placement, the frame-per-update tick and
// self-removal, the delayed starburst, the rising prizes with their holds, the furniture prize's
// fitting and centring, the hurt burst that follows the slider, and rooms that hold them still.

#include "bunyard/models/effects/Effect_PrizeFurni.h"
#include "bunyard/models/effects/Effect_Starburst.h"
#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/screens/GameScreen.h"

namespace bunyard::test {
namespace {

// Fixture for the effect tests. Each test starts with a new room built from a default RoomSpec.
// The base SetUp has to run first, because it boots the game that playRoom works with.
class EffectTest : public PieceTest {
protected:
    Room* room = nullptr;
    void SetUp() override {
        PieceTest::SetUp();
        room = &playRoom(RoomSpec{});
    }
    double alignX() const { return game->dataManager->alignOffsetX; }
    double alignY() const { return game->dataManager->alignOffsetY; }
    // The newest effect, as new ones go to the back of the list. The room must hold at least one.
    Effect& last() { return *room->effects.back(); }
};

// A row of the table below: offsetY is what the effect adds to the y it was asked for.
// SmokeRingPit, added at 120 with offset 12, has its clip at alignY + 132.
struct PlainCase {
    const char* key;
    const char* clip;
    double offsetY;
};

class PlainEffectTest : public EffectTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainEffectTest, ShowsEachFrameOnceThenRemovesItself) {
    const PlainCase& c = GetParam();
    room->addEffect(100, 120, c.key);
    ASSERT_EQ(room->effects.size(), 1u) << c.key;
    Effect& e = last();
    EXPECT_EQ(e.clip->symbolName(), c.clip);
    EXPECT_EQ(e.typeName, c.key);
    // The counter still holds the id just given out, so this holds only until the next effect is
    // added.
    EXPECT_EQ(e.id, room->effectCounter);
    EXPECT_EQ(e.clip->x(), alignX() + 100);
    EXPECT_EQ(e.clip->y(), alignY() + 120 + c.offsetY);
    // Stopped on frame 1, above the foreground and every piece.
    EXPECT_EQ(e.clip->currentFrame(), 1);
    EXPECT_FALSE(e.clip->isPlaying());
    EXPECT_EQ(room->clip->getChildIndex(e.clip.get()), room->clip->numChildren() - 1);
    // With five frames, updates 1 to 4 bring up frames 2 to 5, and the fifth update removes the
    // effect instead of wrapping to frame 1.
    for (int k = 1; k < EFFECT_FRAMES; ++k) {
        roomFrames(*room, 1);
        ASSERT_EQ(room->effects.size(), 1u) << c.key << " update " << k;
        EXPECT_EQ(room->effects[0]->clip->currentFrame(), k + 1) << c.key;
    }
    // Keeps the clip reachable after its effect has left the room, so that its parent can still be
    // checked.
    platform::ClipPtr clip = room->effects[0]->clip;
    roomFrames(*room, 1);
    EXPECT_TRUE(room->effects.empty()) << c.key << " is gone on its last update";
    EXPECT_EQ(clip->parent(), nullptr);
}

// The key doubles as the test's name, so keys must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlainEffectTest,
    ::testing::Values(PlainCase{"SmokeRing", "effect_smokering", 0}, PlainCase{"SmokeRingPit", "effect_smokeringpit", 12},
                      PlainCase{"GetHurt", "effect_gethurt", 0}, PlainCase{"GetCoin", "effect_getcoin", 0},
                      PlainCase{"GetItem", "effect_getitem", 0}, PlainCase{"Impact", "effect_impact", 0},
                      PlainCase{"ImpactSide", "effect_impact_side", 0}, PlainCase{"ImpactTop", "effect_impact_top", 0},
                      PlainCase{"SplatMustard", "effect_splat_mustard", 0},
                      PlainCase{"SplatKetchup", "effect_splat_ketchup", 0}, PlainCase{"SplatBBQ", "effect_splat_bbq", 0},
                      PlainCase{"SplatRanch", "effect_splat_ranch", 0}, PlainCase{"SplatGuac", "effect_splat_guac", 0},
                      PlainCase{"SplatCannonball", "effect_splat_cannonball", 0},
                      PlainCase{"BreakCracker", "effect_breakcracker", 0}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.key); });

TEST_F(EffectTest, EveryKeyOfTheTableIsMade) {
    for (const std::string& key : PieceRegistry::effectKeys()) {
        room->addEffect(50, 50, key);
        ASSERT_FALSE(room->effects.empty()) << key;
        // Catches a key that made nothing: the previous effect would still be last, under another
        // name.
        EXPECT_EQ(last().typeName, key);
    }
    // No update runs in the loop, so no effect has had the chance to remove itself and the counts
    // must agree.
    EXPECT_EQ(room->effects.size(), PieceRegistry::effectKeys().size());
    EXPECT_FALSE(logged("Error with adding effect"));
}

TEST_F(EffectTest, TheStarburstWaitsOutItsDelayHidden) {
    room->addEffect(40, 60, "Starburst", std::vector<double>{8});
    Effect& burst = last();
    for (int update = 1; update <= 7; ++update) {
        roomFrames(*room, 1);
        EXPECT_FALSE(burst.clip->visible()) << "update " << update;
    }
    // The update that ends the delay shows frame 1 without advancing it. With a delay of 8 and
    // four frames, frame 1 shows on update 8, frame 4 on update 11, and the burst goes on update
    // 12.
    for (int k = 1; k <= STARBURST_FRAMES; ++k) {
        roomFrames(*room, 1);  // update 7 + k
        ASSERT_EQ(room->effects.size(), 1u);
        EXPECT_TRUE(burst.clip->visible());
        EXPECT_EQ(burst.clip->currentFrame(), k);
    }
    roomFrames(*room, 1);  // update 8 + N
    EXPECT_TRUE(room->effects.empty());
}

TEST_F(EffectTest, TheStarburstDelayComesFromItsParameter) {
    struct Case {
        PieceParams params;
        int shownAt;
    };
    // No parameter means a delay of 8, while 0 means visible as soon as it is added, before any
    // update.
    for (const Case& c : {Case{std::nullopt, 8}, Case{std::vector<double>{3}, 3}, Case{std::vector<double>{0}, 0}}) {
        room->addEffect(40, 60, "Starburst", c.params);
        auto& burst = dynamic_cast<Effect_Starburst&>(last());
        // Zero skips the loop for a burst that is already visible; -1 keeps it running and stays
        // as the failing answer if nothing appears within 20 updates.
        int shown = burst.clip->visible() ? 0 : -1;
        for (int update = 1; shown < 0 && update <= 20; ++update) {
            room->effects.back()->updateEffect();
            if (burst.clip->visible()) shown = update;
        }
        EXPECT_EQ(shown, c.shownAt);
        EXPECT_EQ(burst.clip->currentFrame(), 1);
        room->removeEffect(burst.id);
    }
}

TEST_F(EffectTest, ThePrizeCoinsRiseTwentyUnitsHoldAndGo) {
    room->addEffect(100, 200, "PrizeCoins");
    Effect& prize = last();
    roomFrames(*room, 7);
    EXPECT_FALSE(prize.clip->visible());
    roomFrames(*room, 1);  // update 8
    EXPECT_TRUE(prize.clip->visible());
    // The update that reveals the prize does not move it yet; the rise begins on the next one.
    EXPECT_EQ(prize.clip->y(), alignY() + 200);
    double before = prize.y;
    for (int update = 9; update <= 19; ++update) {
        roomFrames(*room, 1);
        EXPECT_LT(prize.y, before) << "update " << update;
        // Strict on purpose: the prize nears 180 without reaching it, and only update 20 puts it
        // there exactly.
        EXPECT_GT(prize.y, 180) << "update " << update;
        before = prize.y;
    }
    roomFrames(*room, 1);  // update 20: the snap
    EXPECT_EQ(prize.y, 180);
    EXPECT_EQ(prize.clip->y(), alignY() + 180);
    EXPECT_EQ(prize.clip->x(), alignX() + 100);
    roomFrames(*room, 18);  // update 38
    ASSERT_EQ(room->effects.size(), 1u);
    EXPECT_EQ(prize.clip->currentFrame(), 1);
    roomFrames(*room, 1);  // update 39
    EXPECT_TRUE(room->effects.empty());
    EXPECT_TRUE(logged("REMOVE!"));
}

// The prize is still at its top after update 58 and goes on 59, twenty updates later than the
// coins, which go on 39.
TEST_F(EffectTest, TheFurniturePrizeHoldsForty) {
    room->addEffect(100, 200, "PrizeFurni", Effect_PrizeFurni::paramsFor(game->furniData.get(), game->furniData->furni[1].sku));
    roomFrames(*room, 58);
    ASSERT_EQ(room->effects.size(), 1u);
    EXPECT_EQ(last().y, 180);
    roomFrames(*room, 1);
    EXPECT_TRUE(room->effects.empty());
}

TEST_F(EffectTest, TheFurniturePrizeIsFittedAndCentredOnItsPoint) {
    struct Case {
        size_t row;
        // Row 0 is 92 wide and halved to 46. Its middle, (49, -21) unscaled, becomes (24.5,
        // -10.5), so the offsets -24.5 and 10.5 round up to -24 and 11. Row 1 stays at full size
        // with its middle at (26, -21), giving -26 and 21.
        double width, scale, offsetX, offsetY;
    };
    // The art is a w by 40 box at (3, -41) of the clip's origin; the offsets put its middle on
    // the point, rounded with halves upward.
    for (const Case& c : {Case{0, 46, 0.5, -24, 11}, Case{1, 46, 1, -26, 21}, Case{2, 30, 1, -18, 21}}) {
        // The case's row picks an entry of testFurniRows, which in turn gives the catalogue row.
        const std::string sku = game->furniData->furni[testFurniRows()[c.row]].sku;
        room->addEffect(100, 200, "PrizeFurni", Effect_PrizeFurni::paramsFor(game->furniData.get(), sku));
        auto& prize = dynamic_cast<Effect_PrizeFurni&>(last());
        EXPECT_EQ(prize.furniSKU, sku);
        EXPECT_EQ(prize.clip->symbolName(), "furni_" + sku);
        EXPECT_DOUBLE_EQ(prize.clip->width(), c.width) << sku;
        EXPECT_DOUBLE_EQ(prize.clip->scaleX(), c.scale) << sku;
        EXPECT_DOUBLE_EQ(prize.clip->scaleY(), c.scale) << sku;
        EXPECT_EQ(prize.spriteOffsetX, c.offsetX) << sku;
        EXPECT_EQ(prize.spriteOffsetY, c.offsetY) << sku;
        EXPECT_EQ(prize.clip->x(), alignX() + 100 + c.offsetX);
        // Scale and offsets are settled at creation, while the prize is still waiting out its
        // delay unseen.
        EXPECT_FALSE(prize.clip->visible());
        room->removeEffect(prize.id);
    }
}

TEST_F(EffectTest, AFurniturePrizeWithoutAPieceShowsNothingOnTheSameTiming) {
    EXPECT_EQ(Effect_PrizeFurni::paramsFor(game->furniData.get(), "no_such_piece"), std::nullopt);
    // No parameters, an empty list, a number past the catalogue, a negative one and a fraction
    // must all end as a prize without a piece.
    for (const PieceParams& params : {PieceParams{}, PieceParams{std::vector<double>{}}, PieceParams{std::vector<double>{1e6}},
                                      PieceParams{std::vector<double>{-1}}, PieceParams{std::vector<double>{1.5}}}) {
        room->addEffect(100, 200, "PrizeFurni", params);
        auto& prize = dynamic_cast<Effect_PrizeFurni&>(last());
        EXPECT_TRUE(prize.furniSKU.empty());
        EXPECT_EQ(prize.clip->numChildren(), 0);
        EXPECT_EQ(prize.spriteOffsetX, 0);
        // Updates go straight to the effect. As with a real piece, it lasts through 58 and removes
        // itself on the 59th.
        for (int update = 1; update <= 58; ++update) prize.updateEffect();
        ASSERT_FALSE(room->effects.empty());
        EXPECT_EQ(&last(), &prize);
        prize.updateEffect();
        EXPECT_TRUE(room->effects.empty());
        stage().releaseDeferred();
    }
}

TEST_F(EffectTest, TheHurtBurstFollowsTheSlidersClip) {
    room->addEffect(slider().x, slider().y, "GetHurt");
    Effect& burst = last();
    // Only the clip is moved, not the slider's own x and y, which shows that the burst copies the
    // clip's position. That is why no align offset is added to the expected values.
    slider().clip->setPosition(123, 234);
    roomFrames(*room, 1);
    EXPECT_EQ(burst.clip->x(), 123);
    EXPECT_EQ(burst.clip->y(), 234);
    EXPECT_EQ(burst.clip->currentFrame(), 2);
}

TEST_F(EffectTest, PausedOrSlidingRoomsHoldTheirEffects) {
    room->addEffect(100, 200, "Impact");
    room->addEffect(100, 200, "Starburst", std::vector<double>{8});
    Effect& impact = *room->effects[0];
    auto& burst = dynamic_cast<Effect_Starburst&>(*room->effects[1]);
    step(2);
    EXPECT_EQ(impact.clip->currentFrame(), 3);
    EXPECT_EQ(burst.delayTimer, 2);

    game->isPaused = true;
    // Had these three steps counted, Impact would have reached its fifth update and been removed,
    // and the timer would read 5.
    step(3);
    EXPECT_EQ(impact.clip->currentFrame(), 3);
    EXPECT_EQ(burst.delayTimer, 2);
    game->isPaused = false;

    // Sliding out, the room carries its effects with its clip and does not update them.
    room->leaveRoom(1, 0);
    // The pause has been lifted and the room is updated directly, so it is the slide alone that
    // holds the effects here.
    room->updateRoom();
    EXPECT_EQ(impact.clip->currentFrame(), 3);
    EXPECT_EQ(burst.delayTimer, 2);
    EXPECT_EQ(impact.clip->parent(), room->clip.get());
}

}  // namespace
}  // namespace bunyard::test
