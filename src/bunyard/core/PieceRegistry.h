#pragma once
// The table of play-field piece kinds by class name ("Enemy3", "GameObject24", "GameItem1",
// "Effect_SmokeRing"), from which a room makes a piece out of a level row's type number or an
// effect key. Each kind is listed once, with a function that constructs it and runs its set-up.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayContainer;
}

namespace bunyard {

class GameModule;
class GameSprite;
class Room;

// What a new piece receives, in the order its constructor takes it. An effect's x and y are room
// units; the other kinds' are the tile column and row. Items and effects have no screenObjID.
struct PieceArgs {
    GameModule* gameObj = nullptr;
    Room* room = nullptr;
    double x = 0;
    double y = 0;
    double id = 0;
    double screenObjID = 0;
    std::optional<std::vector<double>> extraParams;  // none when the row has no parameters
    platform::DisplayContainer* container = nullptr;
};

class PieceRegistry {
public:
    using Factory = std::function<std::unique_ptr<GameSprite>(const PieceArgs&)>;

    // Lists every piece kind of the game.
    PieceRegistry();

    void add(const std::string& className, Factory factory);
    bool has(const std::string& className) const;
    // A new piece of the kind; throws std::runtime_error for a name that is not listed.
    std::unique_ptr<GameSprite> create(const std::string& className, const PieceArgs& args) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace bunyard
