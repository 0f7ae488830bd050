#include "bunyard/models/LodgeFurniture.h"

#include "bunyard/data/FurniDataItem.h"
#include "bunyard/screens/LodgeRoom.h"
#include "tarnwick/api/utils/ClipUtility.h"

namespace bunyard {

LodgeFurniture::LodgeFurniture(GameModule* game, LodgeRoom* owner, const FurniDataItem* row, double x, double y)
    : gameObj(game), room(owner), data(row), xtile(x), ytile(y), lastXtile(x), lastYtile(y) {
    clip = tarnwick::ClipUtility::getNewClip(data ? "furni_" + data->sku : std::string("furni_"), true, false);
    clip->setPosition(gridStartX + 36 * xtile, gridStartY + 36 * ytile);
    if (room && room->furniLayer) setContainer(room->furniLayer.get());
}

LodgeFurniture::~LodgeFurniture() = default;

bool LodgeFurniture::occupiesTile(double x, double y) const {
    if (!data) return false;
    return x >= xtile && x < xtile + data->tilesWide && y >= ytile && y < ytile + data->tilesHigh;
}

void LodgeFurniture::setContainer(platform::DisplayContainer* layer) {
    if (!clip || !layer) return;
    container = layer;
    layer->addChild(clip);  // on top, whether it was there or not
}

void LodgeFurniture::destroy() {
    if (clip) {
        clip->stop();
        clip->removeFromParent();
        clip.reset();
    }
    container = nullptr;
    room = nullptr;
    data = nullptr;
    gameObj = nullptr;
}

}  // namespace bunyard
