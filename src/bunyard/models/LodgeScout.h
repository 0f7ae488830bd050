#pragma once
// One of the player's scouts standing in a lodge room: a `slider_model` body holding the scout's
// own clip, standing on a cell of the room's furniture grid (shifted by a seat's offset when it
// sits on a seat). A release of the pointer over it asks the lodge HUD to show the scout's popup.

#include <string>

#include "platform/Clip.h"
#include "platform/Events.h"

namespace bunyard {

class GameModule;

class LodgeScout {
public:
    // Builds the scout for `skinIndex`, facing down, right or left at random, and adds its body to
    // `container`, standing on cell (column, row) until the room places it.
    LodgeScout(GameModule* game, double skinIndex, platform::DisplayContainer* container, double column, double row);
    ~LodgeScout();
    LodgeScout(const LodgeScout&) = delete;
    LodgeScout& operator=(const LodgeScout&) = delete;

    GameModule* gameObj = nullptr;
    double skinIndex = 0;
    platform::ClipPtr clip;
    platform::ClipPtr skinClip;
    double xtile = 0;
    double ytile = 0;
    double gridStartX = 52;
    double gridStartY = 64;

    // Stands on cell (xtile, ytile), at its centre plus the offset; a seat's offset turns the
    // scout to face down.
    void positionScout(double xtile, double ytile, double offsetX = 0, double offsetY = 0);
    // A release over the scout: ignored while the slider moves, else the HUD hears of it.
    void clickScout(platform::Event& event);
    void destroy();

private:
    platform::ListenerId releaseListener_ = 0;
};

}  // namespace bunyard
