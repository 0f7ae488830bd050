#pragma once
// The gummy snipe (item type 4), a shy creature in a hole on its tile. It looks along one of the
// four directions and turns a quarter counter-clockwise after every 30 updates of looking (a turn
// takes 3 updates, so an undisturbed snipe turns every 32). When the slider slides at it head-on
// along its row or column, from the side it looks at, it drops into its hole and cannot be
// caught; 8 updates after it first sees the slider at rest off its tile it comes out again, turned
// toward the slider when the slider stands in its row or column. Caught while out (looking,
// turning or coming out) it gives 10 points, ticks an active badge that counts snipes, shows the
// "GetItem" sparkle and plays "skinstar.wav", and stays on its tile, captured, for the rest of the
// room.
//
// Its clip has 32 frames laid out as one circle of looks, sinks and turns: still frames 17
// (right), 9 (up), 1 (left) and 25 (down), sinking ranges after each look, turning ranges between
// them, and frame 5 (fully in the hole) for the captured snipe.
#include "bunyard/models/GameItem.h"

namespace bunyard {

class Slider;

class GameItem4 : public GameItem {
public:
    using GameItem::GameItem;
    using Range = std::vector<int>;

    double lastFacingDirX = 1;
    double lastFacingDirY = 0;
    double rotationTimer = 0;
    double rotationTimerMax = 30;
    // 0 while hiding without a count; 1 upward while the count to come out runs.
    double hideDelayTimer = 0;
    double hideDelayTimerMax = 9;
    bool isCollected = false;
    bool isRotating = false;
    bool isHiding = false;
    bool isComingOut = false;

    const Range hideLeftRange{2, 3, 4, 5};
    const Range rotateLeftToUpRange{6, 7, 8, 9};
    const Range hideUpRange{10, 11, 12, 13};
    const Range rotateUpToRightRange{14, 15, 16, 17};
    const Range hideRightRange{18, 19, 20, 21};
    const Range rotateRightToDownRange{22, 23, 24, 25};
    const Range hideDownRange{26, 27, 28, 29};
    const Range rotateDownToLeftRange{30, 31, 32, 1};

    static constexpr int FRAME_RIGHT = 17;
    static constexpr int FRAME_UP = 9;
    static constexpr int FRAME_LEFT = 1;
    static constexpr int FRAME_DOWN = 25;
    static constexpr int FRAME_CAPTURED = 5;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // The base placement, then the first look (frame 17).
    void placeObject(double xt, double yt, platform::DisplayContainer* into) override;
    // While neither captured nor hiding.
    bool canCollectItem() const override;
    // The state step against the play screen's slider, unless captured; then the animation.
    void updateObject() override;
    void collectItem() override;

    // Within the range, one frame on (staying on the last); from outside it, its first frame.
    // True when the clip shows the range's last frame.
    bool gotoNextInRange(const Range& range);
    // Within the range, one frame back (staying on the first); from outside it, its last frame.
    // True when the clip shows the range's first frame.
    bool gotoPrevInRange(const Range& range);
    // The clip's frame from the state.
    void updateAnimation();

private:
    void stateStep(const Slider& slider);
    // Whether the slider slides at it along its row or column, from the side it looks at.
    bool seesHeadOn(const Slider& slider) const;
    const Range& hideRange() const;
    void playRiseOrDrop(const char* sound);
};

}  // namespace bunyard
