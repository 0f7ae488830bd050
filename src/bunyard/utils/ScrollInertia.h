#pragma once
// The feel of a list dragged by the finger and then left to coast: while it is dragged its speed
// is the last frame's movement, held through three still frames and dropped to 0 on the fourth;
// a release at 3 units a frame or slower stops it at once; a faster one coasts, capped and
// slowed by a fixed factor every frame until the speed is a unit or less. The state lives in the
// owner's fields (position at the last measured frame, speed, still frames counted).

namespace bunyard {

class ScrollInertia {
public:
    // One frame of a drag at `position`.
    static void track(double position, double& lastPosition, double& speed, double& framesAtZero);
    // The release at `position`: a slow release stops where it is.
    static void release(double position, double& lastPosition, double& speed);
    // One frame of coasting: gives the movement to apply (0 once stopped).
    static double coast(double& speed, double maxSpeed, double decay);
};

}  // namespace bunyard
