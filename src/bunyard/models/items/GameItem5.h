#pragma once
// The balloon (item type 5). Its body (the clip's child `inside`) floats up and down over its
// shadow (`shadow`), and every 30 updates it is blown up a little more (0.1 of scale, to at most
// 1.5, with "blow_balloon.wav" louder each time), swelling 0.1 past the new size and settling
// back. Collected, it gives 10 points, ticks an active badge that counts balloons, shows the
// "GetItem" sparkle 10 units above its centre and plays "skinstar.wav"; left alone it pops on its
// 155th update ("Impact", "pop_balloon.wav") and gives nothing. Either way it is gone.
#include "bunyard/models/GameItem.h"

namespace bunyard {

class GameItem5 : public GameItem {
public:
    using GameItem::GameItem;

    double initialY = -31;
    double waveTimer = 0;
    double wavePeriod = 12;
    double waveAmplitude = 3;
    double scaleMax = 1.5;
    double scaleTimer = 0;
    double scaleTimerMax = 155;
    double scaleIncreasePerBlow = 0.1;
    double scaleTweenSpeed = 0.02;
    double scaleTweenSpeedDown = 0.01;
    double currentScale = 1;
    double targetScale = 1;
    double blowTimer = 0;
    double blowTimerMax = 30;
    bool isOverblowing = false;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    // The float, the blows, the swell and, at the end of its time, the pop.
    void updateObject() override;
    void collectItem() override;
    // Bursts by itself: the impact, the pop sound, and it is gone, with no award.
    void popBalloon();
};

}  // namespace bunyard
