#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/HeadlessTest.h"

namespace {

class PlatformTest : public HeadlessTest {
protected:
    PlatformTest() { useArtLibrary = false; }
};

// Tells through a flag when it is freed.
struct Watched {
    explicit Watched(bool& freed) : freed(freed) {}
    ~Watched() { freed = true; }
    bool& freed;
};

TEST_F(PlatformTest, ReleaseLaterEmptiesTheSlotAtOnceAndFreesAtTheEndOfTheTick) {
    bool freed = false;
    bool aliveAfterRelease = false;
    std::unique_ptr<Watched> slot;
    // The object's owner lets it go inside a frame handler, as a screen does inside its own update.
    const platform::ListenerId id = stage().addFrameListener([&] {
        if (!slot) return;
        platform::releaseLater(slot);
        aliveAfterRelease = !freed;
    });
    slot = std::make_unique<Watched>(freed);
    step(1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(aliveAfterRelease) << "freed while the handler still ran";
    EXPECT_TRUE(freed) << "not freed once the tick was over";
    stage().removeFrameListener(id);

    std::unique_ptr<Watched> empty;
    platform::releaseLater(empty);  // an empty slot is left as it is
    EXPECT_EQ(empty, nullptr);
}

}  // namespace
