#pragma once
// The side entrance gate: a gate on the boundary of a side entrance's start tile. The room adds a
// pair of them from its entrance, never from a level row; when the room has slid in, the raised
// gate in front of the slider drops and the one behind it rises, shaking the room when it is up.
// Gates only draw: they write no tile codes.
//
// Parameters: element 0 is 1 for a gate that starts raised (any other value: down); element 1 is
// 1 to move the clip 6 units left. Clip frame 1 shows the gate raised, the last frame down.

#include "bunyard/models/GameObject.h"

namespace bunyard {

class GameObject1 : public GameObject {
public:
    using GameObject::GameObject;

    void defineVars() override;
    void appendState(std::vector<double>& out) const override;
    void setupParams(const PieceParams& params) override;
    // Logs, starts the toggle (a raised gate drops, any other rises) and plays the gate sound.
    void startInRoom() override;
    void updateObject() override;
    // Rising steps back a frame and ends on frame 1; dropping steps forward and ends on the last.
    void updateAnimation(bool initial = false) override;
    // Up: the room shakes and sorts at once.
    void finishActivatingObject() override;
    // Down: the room sorts at once.
    void finishDeactivatingObject() override;
    // Its column while it rests down, else the default key.
    double getDepthPos() const override;

protected:
    // Element 0 of the list: raised when 1, else down; nothing without a list.
    void readStartingState(const PieceParams& params);
};

}  // namespace bunyard
