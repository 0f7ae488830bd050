#include "Main.h"

#include <memory>

#include "platform/Shape.h"

Main::Main() {
    auto backdrop = std::make_shared<platform::Shape>();
    backdrop->fillRect(0, 0, 320, 480, 0x2f6b3a);
    backdrop->fillEllipse(110, 190, 100, 100, 0xe8a33d);
    addChild(std::move(backdrop));
}
