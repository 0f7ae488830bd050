// The index of pieces by tile: what it answers equals a scan of the pieces' own tiles, in the
// order they were added, through moves (also by +=), removals, pieces freed while indexed, tiles
// that are not numbers, and the index going before its pieces.

#include "bunyard/models/TileIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bunyard/models/GameSprite.h"

namespace bunyard {
namespace {

using Sprites = std::vector<std::unique_ptr<GameSprite>>;

// What a scan gives: the live sprites of the index on (x, y), first added first.
std::vector<GameSprite*> scan(const Sprites& all, const TileIndex& index, double x, double y) {
    std::vector<GameSprite*> out;
    for (const auto& s : all)
        if (s && s->tileIndex() == &index && s->xtile == x && s->ytile == y) out.push_back(s.get());
    return out;
}

TEST(TileIndexTest, AnswersAsAScanWhilePiecesMoveComeAndGo) {
    std::mt19937 random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    TileIndex index;
    Sprites all;  // in the order added
    for (int step = 0; step < 4000; ++step) {
        const int what = pick(10);
        if (what < 3 || all.empty()) {
            auto s = std::make_unique<GameSprite>(nullptr);
            s->xtile = pick(4);
            s->ytile = pick(3);
            index.add(*s);
            all.push_back(std::move(s));
        } else if (what < 7) {
            GameSprite& s = *all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            if (pick(2)) s.xtile = pick(4);
            else s.ytile += pick(3) - 1;
        } else if (what < 8) {
            all[static_cast<size_t>(pick(static_cast<int>(all.size())))]->xtile = std::nan("");
        } else if (what < 9) {
            index.remove(*all[static_cast<size_t>(pick(static_cast<int>(all.size())))]);
        } else {
            all.erase(all.begin() + pick(static_cast<int>(all.size())));  // freed while indexed
        }
        if (step % 50 != 0) continue;
        size_t counted = 0;
        for (double y = -3; y <= 5; ++y)
            for (double x = -1; x <= 4; ++x) {
                const std::vector<GameSprite*> want = scan(all, index, x, y);
                EXPECT_EQ(index.at(x, y), want) << "step " << step << " tile " << x << "," << y;
                GameSprite* last = want.empty() ? nullptr : want.back();
                EXPECT_EQ(index.lastBefore(x, y, 0), last);
                if (want.size() > 1) {
                    EXPECT_EQ(index.lastBefore(x, y, last->tileOrder()), want[want.size() - 2]);
                }
                counted += want.size();
            }
        size_t live = 0;
        for (const auto& s : all) live += s->tileIndex() == &index;
        EXPECT_EQ(index.size(), live);
        EXPECT_LE(counted, live);
    }
    EXPECT_TRUE(index.at(std::nan(""), 0).empty());
}

TEST(TileIndexTest, ZeroAndMinusZeroAreOneTileAndAnIndexLetsGoOfItsPiecesWhenItGoes) {
    GameSprite a(nullptr), b(nullptr);
    b.xtile = -0.0;
    {
        TileIndex index;
        index.add(a);
        index.add(b);
        EXPECT_EQ(index.at(0, 0), (std::vector<GameSprite*>{&a, &b}));
        TileIndex other;
        other.add(a);  // moves over
        EXPECT_EQ(index.at(0, 0), (std::vector<GameSprite*>{&b}));
        EXPECT_EQ(a.tileIndex(), &other);
    }
    EXPECT_EQ(a.tileIndex(), nullptr);
    EXPECT_EQ(b.tileIndex(), nullptr);
    a.xtile = 3;  // moves of a piece whose index is gone are its own business
    EXPECT_EQ(a.xtile, 3);
}

}  // namespace
}  // namespace bunyard
