#include "bunyard/screens/StartingScreen.h"

#include "bunyard/core/GameModule.h"
#include "bunyard/data/LevelData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/LevelRenderer.h"
#include "bunyard/screens/LogoOverlay.h"

namespace bunyard {

StartingScreen::StartingScreen(GameModule* game, std::unique_ptr<LevelData> none, bool lodge, bool first)
    : Room(game, std::move(none)), fromLodge(lodge), init(first) {}

StartingScreen::~StartingScreen() = default;

void StartingScreen::setupRoom() {
    clip = std::make_shared<platform::Clip>();
    levelData = std::make_unique<LevelData>(gameObj);
    levelData->setupStartingScreen();
    renderer = std::make_unique<LevelRenderer>(gameObj, levelData->tileArray, levelData->startPoint,
                                               levelData->exitPoint, levelData->exitType, true, init);
    // The yard's pits are scenery: drawn, but ground to walk on.
    levelData->resetStartingScreenPits();
    if (renderer->bgBitmap) clip->addChild(renderer->bgBitmap);
    holder = std::make_shared<platform::Clip>();
    clip->addChild(holder);
    if (renderer->fgBitmap) clip->addChild(renderer->fgBitmap);
    if (gameObj && gameObj->gameStage) gameObj->gameStage->addChild(clip);
}

void StartingScreen::attachRoom(double dirx, double diry) { Room::attachRoom(dirx, diry); }

void StartingScreen::leaveRoom(double dirx, double diry) {
    Room::leaveRoom(dirx, diry);
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    if (screen && !screen->currentLodgeRoom && gameObj->soundManager && gameObj->dataManager && gameObj->userData) {
        gameObj->soundManager->playMusic(
            gameObj->dataManager->getTilesetMusicTrack(static_cast<int>(gameObj->userData->currentTileset)));
    }
}

void StartingScreen::updateRoom() {
    if (!isTransitioning) return;
    if (!stepSlide()) return;
    if (!isCurrentRoom) {
        // Destroys this yard; nothing of it may run after the call.
        if (GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr) screen->removeStartingScreen();
        return;
    }
    roomReady();
}

void StartingScreen::roomReady() {
    if (clip) clip->setPosition(0, 0);
    roomIsReady = true;
    // The yard HUD sends a slider waiting beside the yard back in after its tally; until the yard
    // HUD exists, the bare yard does it as soon as it has settled.
    GameScreen* screen = gameObj ? gameObj->gameScreen.get() : nullptr;
    Slider* slider = screen ? screen->slider.get() : nullptr;
    if (slider && slider->currentRoom == this && (slider->xtile < 0 || slider->xtile > 9)) {
        slider->isResetting = true;
        slider->startSliding(slider->xtile < 4 ? 1 : -1, 0, false);
    }
}

void StartingScreen::sliderLeftRoom() {
    if (isTransitioning || !isCurrentRoom || !gameObj) return;
    GameScreen* screen = gameObj->gameScreen.get();
    if (!screen || !screen->slider) return;
    if (screen->slider->x > 160) screen->decideLeaveRoom(1, 0, true);
    else screen->leaveLodgeRoom(-1, 0);
    // Seam: the yard HUD hides here once it exists.
    if (screen->logo) screen->logo->forceLeave();
}

void StartingScreen::notifyHittingTile(double xtile, double ytile, double, double, bool byPlayer) {
    // A returning slider stops before one of the two walls of its return; the wall then goes.
    if (byPlayer && levelData && ytile == 7 && (xtile == 4 || xtile == 6))
        levelData->removeCollision(static_cast<int>(xtile), static_cast<int>(ytile));
}

void StartingScreen::depthSort() {}

void StartingScreen::destroy() { Room::destroy(); }

void StartingScreen::addCollisionForReturning(bool fromLeft) {
    if (!levelData) return;
    if (fromLeft) {
        levelData->removeCollision(4, 7);
        levelData->addCollision(6, 7);
    } else {
        levelData->addCollision(4, 7);
        levelData->removeCollision(6, 7);
    }
}

void StartingScreen::adFailed(platform::Event*) {}

}  // namespace bunyard
