/*
 * Swaps the coin picture for a furniture clip and inherits the delay, rise and hold. `setupParams`
 * has to run before `placeEffect`, which picks the clip by `furniSKU`.
 */
#include "bunyard/models/effects/Effect_PrizeFurni.h"

#include <cmath>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

PieceParams Effect_PrizeFurni::paramsFor(const FurniData* catalogue, const std::string& sku) {
    if (!catalogue) return std::nullopt;
    for (size_t i = 0; i < catalogue->furni.size(); ++i)
        if (catalogue->furni[i].sku == sku) return std::vector<double>{static_cast<double>(i)};
    return std::nullopt;
}

void Effect_PrizeFurni::defineVars() {
    // No clip name is given, since `placeEffect` builds the clip itself and bypasses the base
    // placement.
    defineKind("PrizeFurni", "");
    prizeTimerMax = 40;
}

void Effect_PrizeFurni::setupParams(const PieceParams& params) {
    if (!params || params->empty() || !gameObj || !gameObj->furniData) return;
    const double row = params->front();
    const auto& rows = gameObj->furniData->furni;
    // The row is checked before the cast, as converting a NaN or out-of-range double is undefined;
    // 2.5 is refused too, leaving the sku empty.
    if (std::isfinite(row) && row >= 0 && row < static_cast<double>(rows.size()) && row == std::floor(row))
        furniSKU = rows[static_cast<size_t>(row)].sku;
}

namespace {

// To the nearest whole number, a half going to the larger.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

}  // namespace

void Effect_PrizeFurni::placeEffect(double px, double py, platform::DisplayContainer* into) {
    x = px;
    y = py;
    if (furniSKU.empty()) {
        clip = std::make_shared<platform::Clip>();
    } else {
        clip = tarnwick::ClipUtility::getNewClip("furni_" + furniSKU, false, false);
        clip->gotoAndStop(1);
        if (clip->width() >= MAX_WIDTH) {
            clip->setWidth(MAX_WIDTH);
            // Setting the width changes only the horizontal scale, so it is copied to keep the
            // proportions: 92 wide gives 0.5 both ways.
            clip->setScaleY(clip->scaleX());
        }
        const platform::Rect b = clip->getBounds();
        // Bounds are unscaled, hence the factor: x -10, width 92 and scale 0.5 give -18.
        spriteOffsetX = roundHalfUp(-(b.x + b.width / 2) * clip->scaleX());
        spriteOffsetY = roundHalfUp(-(b.y + b.height / 2) * clip->scaleY());
    }
    if (into) into->addChild(clip);
    clip->setPosition(alignX() + x + spriteOffsetX, alignY() + y + spriteOffsetY);
    clip->setVisible(false);
}

}  // namespace bunyard
