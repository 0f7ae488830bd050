#pragma once
// A bare hub for the profile's tests: the managers the profile and the badge manager talk to
// (badge manager, reward table, profile, catalogues, sound, services, level data), made in the
// hub's order, with no display layers, play screen or frame loop. The profile is not loaded yet.

#include <memory>

#include "bunyard/core/GameModule.h"
#include "bunyard/data/FurniData.h"
#include "bunyard/data/GameData.h"
#include "bunyard/data/ProfileTest.h"
#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/ChallengeManager.h"
#include "bunyard/managers/DataManager.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/utils/APIHelper.h"

namespace bunyard::test {

class ProfileHubTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        hub = std::make_shared<GameModule>();
        hub->challengeManager = std::make_unique<ChallengeManager>(hub.get());
        hub->gameData = std::make_unique<GameData>(hub.get());
        hub->userData = std::make_unique<UserData>(hub.get());
        hub->skinData = std::make_unique<SkinData>();
        hub->furniData = std::make_unique<FurniData>();
        hub->soundManager = std::make_unique<SoundManager>(hub.get());
        hub->apiHelper = std::make_unique<APIHelper>(hub.get());
        hub->dataManager = std::make_unique<DataManager>(hub.get());
    }

    void TearDown() override {
        hub.reset();
        ProfileTest::TearDown();
    }

    UserData& user() { return *hub->userData; }
    ChallengeManager& badges() { return *hub->challengeManager; }

    std::shared_ptr<GameModule> hub;
};

}  // namespace bunyard::test
