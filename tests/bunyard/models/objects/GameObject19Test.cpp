// Bubblegum patches: the tiles they make sticky when the room starts, at the grid's edges and in
// mirrored rooms, their clip and depth, and the slider stopping on them.

#include "bunyard/models/effects/PieceArtFixture.h"
#include "bunyard/models/objects/GameObject19.h"

namespace bunyard::test {
namespace {

using Tiles = std::vector<std::pair<int, int>>;

// The tiles of the grid that hold bubblegum.
Tiles stickyTiles(const LevelData& grid) {
    Tiles out;
    for (int r = 0; r < LevelData::GRID_ROWS; ++r)
        for (int c = 0; c < LevelData::GRID_COLUMNS; ++c)
            if (grid.getTile(c, r) == LevelData::stickyTile) out.emplace_back(c, r);
    return out;
}

class GameObject19Test : public PieceTest {};

TEST_F(GameObject19Test, APatchMakesItsTilesStickyWhenTheRoomStarts) {
    struct Case {
        const char* row;
        bool flipX, flipY;
        Tiles covered;
    };
    const std::vector<Case> cases = {
        {"19,4,4,0,1", false, false, {{4, 4}}},
        {"22,3,4,0,1", false, false, {{3, 4}, {4, 4}, {3, 5}, {4, 5}}},
        {"21,6,2,0,1", false, false, {{6, 2}, {6, 3}}},
        // Over a pit, and over the wall of the grid's edge: the tile becomes bubblegum.
        {"19,4,10,0,1", false, false, {{4, 10}}},
        {"20,9,3,0,1", false, false, {{9, 3}}},
        {"21,2,13,0,1", false, false, {{2, 13}}},
        // Mirrored, the row's tile is again the patch's top-left tile.
        {"20,2,6,0,1", true, false, {{6, 6}, {7, 6}}},
        {"21,2,6,0,1", false, true, {{2, 6}, {2, 7}}},
        {"22,2,6,0,1", true, true, {{6, 6}, {7, 6}, {6, 7}, {7, 7}}},
    };
    for (const Case& c : cases) {
        RoomSpec spec;
        spec.rows = walledRows();
        spec.rows[10][4] = 'o';
        spec.objects = c.row;
        auto room = buildRoom(game.get(), spec, c.flipX, c.flipY);
        EXPECT_TRUE(stickyTiles(*room->levelData).empty()) << c.row << ": nothing before the room starts";
        room->startupEnemies();
        EXPECT_EQ(stickyTiles(*room->levelData), c.covered) << c.row;
        room->destroy();
    }
}

TEST_F(GameObject19Test, TheClipSitsOnThePatchsLowerLeftCorner) {
    RoomSpec spec;
    spec.objects = "19,2,3,0,1|20,4,3,0,1|21,2,9,0,1|22,5,9,0,1";
    Room& room = playRoom(spec);
    const double below[] = {18, 18, 54, 54};
    for (size_t i = 0; i < 4; ++i) {
        const GameObject& patch = *room.objects[i];
        EXPECT_EQ(patch.type, 19 + static_cast<double>(i));
        EXPECT_EQ(patch.clip->x(), game->dataManager->alignOffsetX + patch.x - 18);
        EXPECT_EQ(patch.clip->y(), game->dataManager->alignOffsetY + patch.y + below[i]);
        EXPECT_EQ(patch.getDepthPos(), patch.ytile * 50 + patch.xtile);
        EXPECT_EQ(patch.clip->currentFrame(), 1);
        EXPECT_FALSE(patch.isTurnBased);
    }
}

TEST_F(GameObject19Test, TheSliderStopsOnThePatch) {
    RoomSpec spec;
    spec.rows[7] = "#........#";
    spec.objects = "19,5,7,0,1";
    playRoom(spec);
    ASSERT_TRUE(slider().startSliding(1, 0));
    for (int i = 0; i < 20 && slider().isMoving; ++i) step();
    EXPECT_FALSE(slider().isMoving);
    EXPECT_EQ(slider().xtile, 5);
    EXPECT_EQ(timesPlayed("bubblegum.wav"), 1);
}

}  // namespace
}  // namespace bunyard::test
