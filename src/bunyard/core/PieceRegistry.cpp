/*
 * Keeps a fixed map from class name to constructor in which an unlisted name and a listed name
 * without a constructor are two different states. The name list is built once from three numbered
 * ranges and the effect keys, the constructor copies it into the map with empty slots, and add
 * fills a slot only where one exists. create looks the name up and runs its constructor, with its
 * own error for an unlisted name, an empty slot and a null result.
 */
#include "bunyard/core/PieceRegistry.h"

#include <stdexcept>

#include "bunyard/models/GameSprite.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

const std::vector<std::string>& PieceRegistry::effectKeys() {
    static const std::vector<std::string> keys = {
        "Impact",      "GetCoin",      "SplatMustard", "SplatBBQ",        "SplatKetchup", "SplatRanch",
        "SplatGuac",   "ImpactSide",   "ImpactTop",    "BreakCracker",    "SplatCannonball", "SmokeRing",
        "SmokeRingPit", "GetHurt",     "PrizeCoins",   "PrizeFurni",      "Starburst",    "GetItem"};
    return keys;
}

const std::vector<std::string>& PieceRegistry::classNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // The ranges count from 1 and include their upper bound, so the list comes to 8 + 31 + 5 +
        // 18 = 62 names.
        for (int i = 1; i <= 8; ++i) all.push_back("Enemy" + std::to_string(i));
        for (int i = 1; i <= 31; ++i) all.push_back("GameObject" + std::to_string(i));
        for (int i = 1; i <= 5; ++i) all.push_back("GameItem" + std::to_string(i));
        for (const std::string& key : effectKeys()) all.push_back("Effect_" + key);
        return all;
    }();
    return names;
}

PieceRegistry::PieceRegistry() {
    // An empty std::function marks a name that is listed but has no constructor yet; has and
    // create test for exactly that.
    for (const std::string& name : classNames()) factories_[name] = nullptr;
    // Each kind gets its constructor here as it is written, for instance:
    //   add("Enemy1", make<Enemy1, true>);
    //   add("GameItem1", make<GameItem1, false>);
    //   add("Effect_SmokeRing", make<Effect_SmokeRing, false>);
}

bool PieceRegistry::isKnown(const std::string& className) {
    for (const std::string& name : classNames())
        if (name == className) return true;
    return false;
}

void PieceRegistry::add(const std::string& className, Factory factory) {
    auto it = factories_.find(className);
    if (it == factories_.end()) {
        tarnwick::Tracer::error("No piece class " + className + " in the table; not added.");
        return;
    }
    it->second = std::move(factory);
}

bool PieceRegistry::has(const std::string& className) const {
    auto it = factories_.find(className);
    return it != factories_.end() && static_cast<bool>(it->second);
}

std::unique_ptr<GameSprite> PieceRegistry::create(const std::string& className, const PieceArgs& args) const {
    auto it = factories_.find(className);
    if (it == factories_.end()) throw std::runtime_error("there is no piece class " + className);
    // Without this test the call below would throw std::bad_function_call, which does not name the
    // class.
    if (!it->second) throw std::runtime_error("the piece class " + className + " is not built yet");
    std::unique_ptr<GameSprite> piece = it->second(args);
    if (!piece) throw std::runtime_error("the piece class " + className + " made nothing");
    return piece;
}

}  // namespace bunyard
