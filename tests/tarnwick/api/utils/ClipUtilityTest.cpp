#include "tarnwick/api/utils/ClipUtility.h"

#include <gtest/gtest.h>

#include "support/HeadlessTest.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::ClipUtility;

class ClipUtilityTest : public HeadlessTest {
protected:
    ClipUtilityTest() {
        useArtLibrary = false;
        options.library = std::make_shared<platform::ArtLibrary>();
        options.library->loadJson(R"({"clips": {"object_spikes": {"frames": [{}, {}, {}]}}})", "clip-test");
    }
    void SetUp() override {
        HeadlessTest::SetUp();
        tarnwick::Tracer::reset();
        tarnwick::Tracer::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        tarnwick::Tracer::reset();
        HeadlessTest::TearDown();
    }
    std::vector<std::string> lines;
};

TEST_F(ClipUtilityTest, MakesANewInstanceWithThePointerFlags) {
    platform::ClipPtr a = ClipUtility::getNewClip("object_spikes", false, false);
    platform::ClipPtr b = ClipUtility::getNewClip("object_spikes", true, false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->symbolName(), "object_spikes");
    EXPECT_EQ(a->totalFrames(), 3);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->mouseEnabled());
    EXPECT_FALSE(a->mouseChildren());
    EXPECT_TRUE(b->mouseEnabled());
    EXPECT_FALSE(b->mouseChildren());
    EXPECT_TRUE(lines.empty());
}

TEST_F(ClipUtilityTest, AMissingNameGivesAPlaceholderAndAnErrorLine) {
    platform::ClipPtr clip = ClipUtility::getNewClip("effect_nothing_like_it");
    ASSERT_TRUE(clip);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "3:No clip in the art library named: effect_nothing_like_it");
}
