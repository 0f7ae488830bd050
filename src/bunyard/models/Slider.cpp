#include "bunyard/models/Slider.h"

namespace bunyard {

Slider::Slider(GameModule* game) : GameSprite(game) { defineVars(); }
Slider::~Slider() = default;

void Slider::defineVars() {
    startingSpeed = 10;
    accel = 3;
    maxSpeed = 30;
}
void Slider::createSprite() {}
void Slider::changeSprite() {}
void Slider::attachToRoom(Room*, double, double, double, double) {}
void Slider::detachFromAllRooms() {}
void Slider::setFacingDir(double, double) {}
bool Slider::startSliding(double, double, bool, bool, bool) { return false; }
void Slider::updateSlider() {}
void Slider::moveSlider(bool) {}
platform::Point Slider::getNextCoord() const { return {x, y}; }
void Slider::updateSpritePosition() {}
void Slider::playAnimation(const std::string&) {}
bool Slider::isOffscreen() const { return false; }
double Slider::getDepthPos() const { return xtile + ytile * 1000 - 1; }
void Slider::destroy() { GameSprite::destroy(); }
void Slider::checkForCollectingItems() {}
void Slider::checkForHittingEnemies() {}
void Slider::hurtSlider(double, double) {}
void Slider::fallSlider() {}
void Slider::killSlider() {}
void Slider::resetSlider() {}
void Slider::playSound(const std::string&, double) {}
void Slider::setMusicOff() {}

}  // namespace bunyard
