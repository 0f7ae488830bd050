#pragma once
// The entry object: the root of the game's display tree, added to the stage by the process.
// (A stand-in until the application shell arrives: a coloured backdrop with a mark in it.)

#include "platform/DisplayContainer.h"

class Main : public platform::DisplayContainer {
public:
    Main();
};
