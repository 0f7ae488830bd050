#include "bunyard/models/Effect.h"

namespace bunyard {

Effect::Effect(GameModule* game, Room* r, double px, double py, double pid, PieceParams params,
               platform::DisplayContainer* into)
    : GameSprite(game), extraParams(std::move(params)), container(into) {
    room = r;
    x = px;
    y = py;
    id = pid;
}
Effect::~Effect() = default;
void Effect::updateEffect() {}
void Effect::destroy() { GameSprite::destroy(); }
void Effect::setupSprite() {}

}  // namespace bunyard
