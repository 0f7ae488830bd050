// The collectible items in a live room with the slider: what each kind awards when the sliding
// slider meets it, the overlap that collects, the point star's frame and bob, and the balloon's
// blows, swell and pop.

#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/items/GameItem2.h"
#include "bunyard/models/items/GameItem5.h"

namespace bunyard::test {
namespace {

// Builds rooms holding a few items and checks what becomes of them through the score, coins, badge
// tally, effects and sounds left behind. In the collecting tests roomWith builds the room and
// slideUntilCollected carries the slider right along row 7 into the item. The star and balloon
// tests advance the item alone or the room frame by frame, and read timers, scales and positions.
// Tallies are read before the slide and compared afterward, since the award falls in the frame
// that ends it.
class GameItemTest : public PieceTest {
protected:
    // A room with the item rows, the slider on its start tile (1, 7).
    Room& roomWith(const std::string& items) {
        RoomSpec spec;
        spec.rows[7] = "#........#";
        spec.items = items;
        return playRoom(spec);
    }
    // Slides the slider right until the frame in which it collects (at most 20 frames).
    void slideUntilCollected(Room& room) {
        const size_t count = room.items.size();
        const double score = user().todayScore;
        ASSERT_TRUE(slider().startSliding(1, 0));
        // Watching the item count alone would miss a captured snipe, which stays in the list; its
        // 10 points end the loop instead. The frame in which either value changes is the last one
        // run.
        for (int i = 0; i < 20 && room.items.size() == count && user().todayScore == score; ++i) step();
    }
    double tally(double badge) const { return game->challengeManager->getBadgeTally(badge); }
};

struct CollectCase {
    double type;
    double points, coins;
    std::string badgeType;
    double badgeItem;
    const char* effect;  // "" for none
    double effectRise;
    const char* sound;  // "" for a star sound
};

class CollectTest : public GameItemTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, TheSlidingSliderCollectsAndTheItemAwards) {
    const CollectCase& c = GetParam();
    const double badge = badgeOf(c.badgeType, c.badgeItem);
    ASSERT_GE(badge, 0);
    user().activeBadge = badge;
    const double score = user().todayScore, coins = user().todayCoins, ticks = tally(badge);
    Room& room = roomWith(platform::numToString(c.type) + ",4,7");
    ASSERT_EQ(room.items.size(), 1u);
    EXPECT_EQ(room.items[0]->type, c.type);
    clearSounds();
    // The snipe of the fourth case looks right and the slider comes up from behind it, so it does
    // not hide and can be caught; 20 frames are also too few for its first turn.
    slideUntilCollected(room);
    // The gummy snipe stays on its tile, captured.
    EXPECT_EQ(room.items.size(), c.type == 4 ? 1u : 0u);
    if (!room.items.empty()) {
        EXPECT_FALSE(room.items[0]->canCollectItem());
    }
    EXPECT_EQ(user().todayScore - score, c.points);
    EXPECT_EQ(user().todayCoins - coins, c.coins);
    EXPECT_EQ(tally(badge) - ticks, 1);
    if (*c.effect) {
        ASSERT_EQ(effectsOf(room, c.effect).size(), 1u);
        const Effect& e = *effectsOf(room, c.effect)[0];
        EXPECT_EQ(e.x, 4 * 36 + 18);
        EXPECT_EQ(e.y, 7 * 36 + 18 - c.effectRise);
    } else {
        EXPECT_TRUE(room.effects.empty());
    }
    if (*c.sound) {
        EXPECT_EQ(timesPlayed(c.sound), 1);
    } else {
        int stars = 0;
        for (int n = 1; n <= 4; ++n) stars += timesPlayed("star" + std::to_string(n) + ".wav");
        EXPECT_EQ(stars, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CollectTest,
    ::testing::Values(CollectCase{1, 10, 1, Challenge::COIN, 0, "GetCoin", 6, "getcoin.wav"},
                      CollectCase{2, 1, 0, Challenge::STAR, 0, "", 0, ""},
                      CollectCase{3, 10, 0, Challenge::ITEM, 3, "GetItem", 6, "skinstar.wav"},
                      CollectCase{4, 10, 0, Challenge::ITEM, 4, "GetItem", 6, "skinstar.wav"},
                      CollectCase{5, 10, 0, Challenge::ITEM, 5, "GetItem", 10, "skinstar.wav"}),
    [](const ::testing::TestParamInfo<CollectCase>& info) { return "Type" + platform::numToString(info.param.type); });

TEST_F(GameItemTest, OnlyTheMatchingBadgeCounts) {
    struct Case {
        const char* row;
        std::string badgeType;
        double badgeItem;
    };
    // The last two cases pair an item with the badge of another item type: the kind of badge is
    // not enough, the type has to agree as well.
    for (const Case& c : {Case{"1,4,7", Challenge::STAR, 0}, Case{"2,4,7", Challenge::COIN, 0},
                          Case{"3,4,7", Challenge::ITEM, 4}, Case{"5,4,7", Challenge::ITEM, 3}}) {
        const double badge = badgeOf(c.badgeType, c.badgeItem);
        ASSERT_GE(badge, 0);
        user().activeBadge = badge;
        const double ticks = tally(badge);
        Room& room = roomWith(c.row);
        slideUntilCollected(room);
        EXPECT_TRUE(room.items.empty()) << c.row;
        EXPECT_EQ(tally(badge), ticks) << c.row;
    }
}

TEST_F(GameItemTest, BoxesCollectOnlyWhenTheyOverlap) {
    Room& room = roomWith("1,4,7|1,4,2");
    GameItem& coin = *room.items[0];
    // The item's 24-unit box and the slider's 36-unit box overlap while the centres lie less
    // than 30 units apart on both axes.
    for (double apart : {30.0, 29.0}) {
        // Both axes are set off by the same amount. At 30 the edges only touch, as 12 + 18 = 30;
        // at 29 the boxes share one unit each way, and the coin goes.
        slider().x = coin.x - apart;
        slider().y = coin.y + apart;
        slider().checkForCollectingItems();
    }
    ASSERT_EQ(room.items.size(), 1u);
    EXPECT_EQ(room.items[0]->ytile, 2);
}

TEST_F(GameItemTest, ARestingSliderCollectsNothing) {
    Room& room = roomWith("1,2,7");
    placeSlider(2, 7);
    step(5);
    EXPECT_EQ(room.items.size(), 1u);
    EXPECT_EQ(user().todayScore, 0);
}

TEST_F(GameItemTest, TwoItemsUnderTheSliderAreCollectedInOneFrameTheLaterFirst) {
    Room& room = roomWith("1,4,7|3,4,7");
    slideUntilCollected(room);
    ASSERT_EQ(room.effects.size(), 2u);
    EXPECT_EQ(room.effects[0]->typeName, "GetItem");
    EXPECT_EQ(room.effects[1]->typeName, "GetCoin");
    EXPECT_EQ(user().todayScore, 20);
}

TEST_F(GameItemTest, ItemsSortBehindTheirRowAndStandOnTheirTile) {
    Room& room = roomWith("1,4,7|2,5,3|3,6,9|4,7,10|5,2,2");
    // The point star's clip sits 4 units above the tile's centre; the other clips are set at the
    // lower left corner of the tile, half of 36 away on each axis.
    const double offsets[][2] = {{-18, 18}, {0, -4}, {-18, 18}, {-18, 18}, {-18, 18}};
    for (size_t i = 0; i < room.items.size(); ++i) {
        const GameItem& item = *room.items[i];
        // For (4, 7) this is 4 + 7000 - 200 = 6804, which falls between the plain values of row 6,
        // from 6000 up, and those of row 7.
        EXPECT_EQ(item.getDepthPos(), item.xtile + item.ytile * 1000 - 200);
        EXPECT_EQ(item.x, item.xtile * 36 + 18);
        EXPECT_EQ(item.clip->x(), game->dataManager->alignOffsetX + item.x + offsets[i][0]);
        EXPECT_EQ(item.clip->y(), game->dataManager->alignOffsetY + item.y + offsets[i][1]);
        EXPECT_EQ(item.collRect, (platform::Rect{-12, -12, 24, 24}));
        EXPECT_EQ(item.id, static_cast<double>(i + 1));
    }
}

TEST_F(GameItemTest, ThePointStarShowsARandomStillFrame) {
    // The frame is drawn from the random source as the star is placed.
    platform::Random preview = platform::current().random();
    const int expected = 1 + static_cast<int>(preview.next() * STAR_FRAMES);
    Room& room = roomWith("2,4,3");
    EXPECT_EQ(room.items[0]->clip->currentFrame(), expected);
    EXPECT_FALSE(room.items[0]->clip->isPlaying());
}

TEST_F(GameItemTest, ThePointStarBobsOnEvenFrames) {
    Room& room = roomWith("2,4,3");
    auto& star = dynamic_cast<GameItem2&>(*room.items[0]);
    const double rest = star.clip->y();
    // Each update draws once while the star is still: a draw above 0.98 starts a bob.
    for (int i = 0; i < 400; ++i) {
        platform::Random preview = platform::current().random();
        const bool starts = preview.next() > 0.98;
        // An odd timer keeps the clip still, so the draw is tested apart from the movement; the
        // flag is cleared below so that the next pass draws again.
        game->controls->gameplayTimer = 1;
        star.updateObject();
        ASSERT_EQ(star.isBopping, starts);
        ASSERT_EQ(star.clip->y(), rest);
        star.isBopping = false;
    }
    star.isBopping = true;
    std::vector<double> lifts;
    // The lift changes at 10, 12, 14 and 16 and holds on the odd frames between: up 1, up 2, back
    // to 1, back to 0, where the bob ends.
    for (double frame = 10; frame <= 17; ++frame) {
        game->controls->gameplayTimer = frame;
        star.updateObject();
        lifts.push_back(rest - star.clip->y());
    }
    EXPECT_EQ(lifts, (std::vector<double>{1, 1, 2, 2, 1, 1, 0, 0}));
    EXPECT_FALSE(star.isBopping);
}

TEST_F(GameItemTest, TheBalloonIsBlownUpEveryThirtyUpdatesAndPopsAtTheEnd) {
    Room& room = roomWith("5,4,3");
    auto& balloon = dynamic_cast<GameItem5&>(*room.items[0]);
    platform::DisplayObject* body = balloon.clip->getChildByName("inside");
    platform::DisplayObject* shadow = balloon.clip->getChildByName("shadow");
    ASSERT_TRUE(body && shadow);
    clearSounds();
    std::vector<std::pair<int, double>> blows;
    for (int update = 1; update <= 154; ++update) {
        const size_t before = plays().size();
        roomFrames(room, 1);
        for (size_t i = before; i < plays().size(); ++i)
            if (plays()[i].name == "blow_balloon.wav") blows.emplace_back(update, plays()[i].volume);
        // The first blow swells the body on updates 30 to 39 and lets it settle on 40 to 49.
        if (update == 38) {
            // The first blow sets the target to 1.1 but swells the body 0.1 past it, to 1.2, by
            // update 39; ten steps of 0.01 then bring it back to 1.1 on update 49.
            EXPECT_LT(balloon.currentScale, 1.2);
        }
        if (update == 39) {
            EXPECT_DOUBLE_EQ(balloon.currentScale, 1.2);
        }
        if (update == 48) {
            EXPECT_GT(balloon.currentScale, 1.1);
        }
        if (update == 49) {
            EXPECT_DOUBLE_EQ(balloon.currentScale, 1.1);
        }
        if (update == 45) {
            // The body rides on the scale of the update before, 0.01 larger while it settles.
            EXPECT_NEAR(body->y(), -31 + 3 * std::sin(45.0 / 12) - 10 * (balloon.currentScale + 0.01 - 1), 1e-9);
            EXPECT_DOUBLE_EQ(body->scaleX(), balloon.currentScale);
            EXPECT_DOUBLE_EQ(shadow->scaleY(), balloon.currentScale);
            // The shadow narrows as the body rises: on update 45 the body is about 3.2 units above
            // -31, so the width factor is near 0.84 before the scale is applied.
            EXPECT_DOUBLE_EQ(shadow->scaleX(), (1 + (body->y() + 31) / 20) * balloon.currentScale);
        }
    }
    ASSERT_EQ(blows.size(), 5u);
    for (size_t i = 0; i < blows.size(); ++i) {
        EXPECT_EQ(blows[i].first, 30 * static_cast<int>(i + 1));
        EXPECT_NEAR(blows[i].second, 0.6 + 0.1 * static_cast<double>(i), 1e-9);
    }
    EXPECT_DOUBLE_EQ(balloon.targetScale, 1.5);
    ASSERT_EQ(room.items.size(), 1u);
    // The pop comes five updates after the fifth blow and pays nothing; its effect lies 15 above
    // the centre, at 126 - 15 = 111.
    roomFrames(room, 1);  // update 155
    EXPECT_TRUE(room.items.empty());
    ASSERT_EQ(effectsOf(room, "Impact").size(), 1u);
    EXPECT_EQ(effectsOf(room, "Impact")[0]->y, 3 * 36 + 18 - 15);
    EXPECT_EQ(timesPlayed("pop_balloon.wav"), 1);
    EXPECT_EQ(user().todayScore, 0);
}

TEST_F(GameItemTest, ABalloonCaughtOnItsLastUpdateStillPays) {
    Room& room = roomWith("5,4,7");
    roomFrames(room, 154);
    ASSERT_EQ(room.items.size(), 1u);
    // Update 154 is the last with the balloon whole. Caught here, it takes the collecting path
    // alone, so the points come and the pop's effect does not.
    room.items[0]->collectItem();
    EXPECT_TRUE(room.items.empty());
    EXPECT_EQ(user().todayScore, 10);
    EXPECT_TRUE(effectsOf(room, "Impact").empty());
}

TEST_F(GameItemTest, AMutedBalloonBlowsSilently) {
    Room& room = roomWith("5,4,3");
    game->soundManager->isMute = true;
    clearSounds();
    roomFrames(room, 60);
    EXPECT_EQ(timesPlayed("blow_balloon.wav"), 0);
    // Two blows fall within 60 updates, each adding 0.1 to the target: muting silences the sound
    // and leaves the swelling as it was.
    EXPECT_DOUBLE_EQ(dynamic_cast<GameItem5&>(*room.items[0]).targetScale, 1.2);
}

TEST_F(GameItemTest, ItemsOfASlidingRoomWait) {
    Room& room = roomWith("5,4,3");
    auto& balloon = dynamic_cast<GameItem5&>(*room.items[0]);
    room.leaveRoom(1, 0);
    roomFrames(room, 1);
    // Once the room is leaving, a frame no longer updates its items, so both timers still stand at
    // zero.
    EXPECT_EQ(balloon.waveTimer, 0);
    EXPECT_EQ(balloon.scaleTimer, 0);
}

}  // namespace
}  // namespace bunyard::test
