#pragma once
// The closed table of play-field piece classes by name, from which a room makes a piece out of a
// level row's type number or an effect key: `Enemy1` to `Enemy8`, `GameObject1` to
// `GameObject31`, `GameItem1` to `GameItem5` and the 18 keyed effects `Effect_Impact` ...
// `Effect_GetItem`. Every name of the game is listed, once; a name is made by the constructor
// given to it with `add`, and a listed name without one is known but cannot be made yet. A name
// outside the table is never made: `add` refuses it.
//
// A constructor makes the piece and runs its set-up (`initSprite`), so the piece comes back with
// its clip in the container; `create` throws `std::runtime_error`, saying why, for a name that it
// cannot make, and passes on what a constructor throws. The room catches both, logs them and goes
// on without the piece.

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

    // Lists every piece kind of the game, with the constructors of the kinds that are built.
    PieceRegistry();

    // The effect keys of the table, in its order.
    static const std::vector<std::string>& effectKeys();
    // Every class name of the table, by family: enemies, objects, items, then effects.
    static const std::vector<std::string>& classNames();

    // Gives a listed name its constructor (replacing one it had; an empty one takes it away).
    // A name outside the table is refused: logged, and nothing changes. Tests use it to stand
    // fakes in for kinds.
    void add(const std::string& className, Factory factory);
    // Whether the name is listed and has a constructor.
    bool has(const std::string& className) const;
    // Whether the name is listed, made or not.
    static bool isKnown(const std::string& className);
    // A new piece of the kind, set up.
    std::unique_ptr<GameSprite> create(const std::string& className, const PieceArgs& args) const;

    // A constructor for a kind T whose constructor takes the arguments in the order above (with
    // `withScreenObjID` for enemies and objects).
    template <class T, bool withScreenObjID>
    static std::unique_ptr<GameSprite> make(const PieceArgs& a) {
        std::unique_ptr<T> piece;
        if constexpr (withScreenObjID)
            piece = std::make_unique<T>(a.gameObj, a.room, a.x, a.y, a.id, a.screenObjID, a.extraParams, a.container);
        else
            piece = std::make_unique<T>(a.gameObj, a.room, a.x, a.y, a.id, a.extraParams, a.container);
        piece->initSprite();
        return piece;
    }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace bunyard
