/*
 * Drives a Stage through its public calls and checks what its listeners hear and what state is
 * left behind, from pointer presses, ticks and key presses to drags and the fitting of the stage
 * area into a window. The pointer tests share one small tree, and the listeners on its nodes
 * append to one log, so a test acts first and then compares the log in order. The remaining tests
 * build what they need locally. Expected names and coordinates are worked out by hand from the
 * positions given here, so moving a node changes the numbers in several tests.
 */
#include "platform/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/TreeTestUtil.h"

namespace platform {
namespace {

using test::box;

// Child order follows call order, and later children lie on top, so the order of these calls
// decides which node a press reaches.
std::shared_ptr<DisplayContainer> container(DisplayContainer& parent, const std::string& name) {
    auto c = std::make_shared<DisplayContainer>();
    c->setName(name);
    parent.addChild(c);
    return c;
}

// stage > hub > layer > button (a 40 by 40 box at 100, 100), with a backdrop under the layer.
struct PointerFixture : ::testing::Test {
    // Declared before hub, whose initializer already adds a child to it; members are initialized
    // in the order of declaration.
    Stage stage;
    std::shared_ptr<DisplayContainer> hub = container(stage, "hub");
    std::shared_ptr<Shape> backdrop = box("backdrop", 0, 0, 320, 480);
    // Stays null until SetUp, because it has to join the hub after the backdrop in order to lie
    // above it.
    std::shared_ptr<DisplayContainer> layer;
    std::shared_ptr<Shape> button = box("button", 0, 0, 40, 40);
    // One entry for each listener call, written as target@current node, with "up:" in front for a
    // release.
    std::vector<std::string> heard;

    void SetUp() override {
        stage.setName("stage");
        hub->addChild(backdrop);
        layer = container(*hub, "layer");
        layer->addChild(button);
        button->setPosition(100, 100);
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one.
        for (DisplayObject* n : {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(hub.get()),
                                 static_cast<DisplayObject*>(backdrop.get()), static_cast<DisplayObject*>(layer.get()),
                                 static_cast<DisplayObject*>(button.get())}) {
            listen(*n, events::POINTER_DOWN);
            listen(*n, events::POINTER_UP);
        }
    }
    void listen(DisplayObject& n, const char* type) {
        n.addEventListener(type, [this, &n](Event& e) {
            // A failed ASSERT leaves only this lambda, so the entry would also be missing from the
            // log.
            ASSERT_EQ(e.currentTarget, &n);
            heard.push_back(std::string(e.type == events::POINTER_UP ? "up:" : "") + e.target->name() + "@" +
                            n.name());
        });
    }
};

// Hub and layer sit at the origin, so the button covers 100..140 on both axes and (110, 120) falls
// inside it.
TEST_F(PointerFixture, PressBubblesFromTheTargetToTheStage) {
    stage.pointerDown(110, 120);
    EXPECT_EQ(heard, (std::vector<std::string>{"button@button", "button@layer", "button@hub", "button@stage"}));
    EXPECT_TRUE(stage.pointerPressed());

    // A release elsewhere goes to what lies there, and still reaches the hub.
    heard.clear();
    // (10, 10) misses the button but lies in the 320 by 480 backdrop. The layer is a sibling of
    // the backdrop, not a parent, so it has no entry.
    stage.pointerUp(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"up:backdrop@backdrop", "up:backdrop@hub", "up:backdrop@stage"}));
    EXPECT_FALSE(stage.pointerPressed());
}

TEST_F(PointerFixture, ConsumedPressGoesNoFurther) {
    // The layer's own entry is still logged; stopping the event cuts off the nodes above it, here
    // the hub and the stage.
    layer->addEventListener(events::POINTER_DOWN, [](Event& e) { e.stopPropagation(); });
    stage.pointerDown(110, 120);
    EXPECT_EQ(heard, (std::vector<std::string>{"button@button", "button@layer"}));
}

TEST_F(PointerFixture, PointerFlagsAndVisibilityChooseTheTarget) {
    // The layer has no area of its own and is hit only through its content. That is why hiding the
    // button sends the press to the backdrop rather than to the layer.
    struct Case {
        const char* what;
        bool buttonEnabled, layerEnabled, layerChildren, buttonVisible;
        const char* target;  // the node that gets the press at (110, 120)
    } cases[] = {
        {"defaults", true, true, true, true, "button"},
        {"content that takes no presses gives them to its container", false, true, true, true, "layer"},
        {"nor its container: the next one up", false, false, true, true, "hub"},
        {"children off: the container takes presses on their content", true, true, false, true, "layer"},
        {"both off: presses go through to what lies below", true, false, false, true, "backdrop"},
        {"hidden content takes no presses", true, true, true, false, "backdrop"},
    };
    // Each row sets all four flags, so no row depends on what the one before it left.
    for (const Case& c : cases) {
        button->setMouseEnabled(c.buttonEnabled);
        layer->setMouseEnabled(c.layerEnabled);
        layer->setMouseChildren(c.layerChildren);
        button->setVisible(c.buttonVisible);
        // The same point goes through hitTest and through a real press, so the two must agree on
        // the target. The first entry is then the target itself and the last one the stage.
        DisplayObject* hit = stage.hitTest({110, 120});
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.target) << c.what;
        heard.clear();
        stage.pointerDown(110, 120);
        ASSERT_FALSE(heard.empty()) << c.what;
        EXPECT_EQ(heard.front(), std::string(c.target) + "@" + c.target) << c.what;
        EXPECT_EQ(heard.back(), std::string(c.target) + "@stage") << c.what;
    }
}

TEST_F(PointerFixture, NothingHitMakesTheStageTheTarget) {
    backdrop->setVisible(false);
    // A miss is reported as null, so callers of hitTest have to check for it, while pointerDown
    // turns the same miss into an event on the stage.
    EXPECT_EQ(stage.hitTest({10, 10}), nullptr);
    stage.pointerDown(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"stage@stage"}));
}

TEST_F(PointerFixture, HitTestFollowsTransforms) {
    // The button's left edge is 100 * 2 - 100 = 100, its top 100 * 2 + 0 = 200, and its side 40 *
    // 2 = 80.
    layer->setPosition(-100, 0);
    layer->setScale(2);  // the button now covers 100..180 by 200..280
    // A parent that takes no presses itself does not keep an enabled child from being hit.
    layer->setMouseEnabled(false);
    EXPECT_EQ(stage.hitTest({170, 270}), button.get());
    EXPECT_EQ(stage.hitTest({110, 120}), backdrop.get());
    // A quarter turn maps a local (x, y) to (-y, x), so the 80 units of height now extend to the
    // left, from 100 down to 20.
    button->setRotation(90);  // turns about its origin (100, 200): now 20..100 by 200..280
    EXPECT_EQ(stage.hitTest({90, 210}), button.get());
    EXPECT_EQ(stage.hitTest({170, 270}), backdrop.get());
    button->setRotation(0);
    // The button shrinks to the line x = 100, from y 200 to 280, and its transform has no inverse.
    // The point tested lies on that line.
    button->setScaleX(0);  // drawn as nothing: not hit, not even at its origin
    EXPECT_EQ(stage.hitTest({100, 200}), backdrop.get());
}

TEST_F(PointerFixture, NodeReleasedInsideItsOwnHandler) {
    // The button's owner drops it while the button's press handler runs; it is freed after the
    // dispatch, never during it.
    std::weak_ptr<Shape> watch = button;
    bool aliveInHandler = false;
    button->addEventListener(events::POINTER_DOWN, [this, &watch, &aliveInHandler](Event&) {
        // Moving out of the fixture's member leaves it null, so once the node is off its parent no
        // owner in the test remains except this local.
        std::shared_ptr<Shape> mine = std::move(button);
        mine->removeFromParent();
        // The local is empty after this call, so the expiry check below shows whether the deferral
        // keeps the node alive.
        stage.deferRelease(std::move(mine));
        aliveInHandler = !watch.expired();
        watch.lock()->setAlpha(0.5);  // still usable here
    });
    stage.pointerDown(110, 120);
    EXPECT_TRUE(aliveInHandler);
    // The node is already freed when pointerDown returns; no tick is needed.
    EXPECT_TRUE(watch.expired());
    // The button lost its parent at the first step of the dispatch, yet the layer, hub and stage
    // still hear the press, so the route cannot depend on parent links read along the way.
    EXPECT_EQ(heard.back(), "button@stage");  // the press went its whole way
}

TEST(StageTest, TickAdvancesClipsBeforeFrameListeners) {
    Stage stage;
    auto def = std::make_shared<ClipDef>();
    def->frames.resize(3);
    auto clip = std::make_shared<Clip>(def);
    auto stopped = std::make_shared<Clip>(def);
    stopped->stop();
    auto offStage = std::make_shared<Clip>(def);
    stage.addChild(clip);
    stage.addChild(stopped);

    // Clips start at frame 1. If listeners ran before the clips advanced, this would collect 1 and
    // 2 instead of 2 and 3.
    std::vector<int> seen;
    stage.addFrameListener([&] { seen.push_back(clip->currentFrame()); });
    stage.tick();
    stage.tick();
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(stopped->currentFrame(), 1);
    EXPECT_EQ(offStage->currentFrame(), 1);

    // A clip nested in a stopped clip still plays.
    auto nested = std::make_shared<Clip>(def);
    stopped->addChild(nested);
    // The third tick takes the three-frame clip from 3 back to 1, and is the first one for the
    // nested clip.
    stage.tick();
    EXPECT_EQ(nested->currentFrame(), 2);
    EXPECT_EQ(clip->currentFrame(), 1);  // looped
}

TEST(StageTest, FrameListenersAddedOrRemovedDuringATick) {
    Stage stage;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after the first listener is registered.
    // Zero marks the swap as done, so it happens in the first tick alone.
    ListenerId second = 0;
    stage.addFrameListener([&] {
        calls.push_back("first");
        if (second) {
            stage.removeFrameListener(second);
            second = 0;
            stage.addFrameListener([&] { calls.push_back("new"); });
        }
    });
    second = stage.addFrameListener([&] { calls.push_back("second"); });
    stage.addFrameListener([&] { calls.push_back("third"); });
    // The removed listener is skipped although its turn had not yet come, and the one added during
    // the tick waits for the next, where it runs last.
    stage.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    stage.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "new"}));
}

TEST(StageTest, ActivationNoticesComeInStrictPairs) {
    Stage stage;
    std::vector<std::string> calls;
    stage.addEventListener(events::ACTIVATE, [&](Event&) { calls.push_back("activate"); });
    stage.addEventListener(events::DEACTIVATE, [&](Event&) { calls.push_back("deactivate"); });
    stage.activate();  // already active: dropped
    stage.deactivate();
    stage.deactivate();  // repeated: dropped
    stage.activate();
    stage.activate();
    stage.deactivate();
    // Six calls give three notices, since the stage starts out active and only a change of state
    // is announced.
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivate", "activate", "deactivate"}));
    EXPECT_FALSE(stage.active());
}

TEST(StageTest, ResizeOnlyOnARealChange) {
    Stage stage;
    int resizes = 0;
    stage.addEventListener(events::RESIZE, [&](Event&) { ++resizes; });
    stage.setSize(0, 0);
    // One bad dimension refuses the whole call: the width stays 320 although 640 alone would do.
    stage.setSize(640, 0.5);
    // Comparisons with NaN are false, so a plain "not positive" test would let it through.
    stage.setSize(std::nan(""), 480);
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(stage.stageWidth(), 320);
    EXPECT_EQ(stage.stageHeight(), 480);
    stage.setSize(320, 480);  // the same size
    EXPECT_EQ(resizes, 0);
    stage.setSize(640, 960);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.stageWidth(), 640);
    EXPECT_EQ(stage.stageHeight(), 960);
}

TEST(StageTest, KeysGoToTheStageAndTheFocusNeverDangles) {
    Stage stage;
    std::vector<KeyCode> keys;
    // The cast is valid only while KEY_DOWN is dispatched with a KeyEvent.
    stage.addEventListener(events::KEY_DOWN, [&](Event& e) { keys.push_back(static_cast<KeyEvent&>(e).key); });
    stage.keyDown(KeyCode::Digit0);
    stage.keyDown(KeyCode::Numpad0);
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Digit0, KeyCode::Numpad0}));

    // This stage is a local that no shared_ptr owns, so the focus must also work for a node
    // without one.
    stage.setFocus(&stage);
    EXPECT_EQ(stage.focus(), &stage);
    auto field = box("field", 0, 0, 1, 1);
    stage.setFocus(field.get());
    EXPECT_EQ(stage.focus(), field.get());
    // The field was never on the stage and this was its only owner, so the node is freed here.
    field.reset();
    EXPECT_EQ(stage.focus(), nullptr);  // never a freed node
}

TEST(StageTest, DragFollowsThePointerInsideItsBounds) {
    Stage stage;
    auto holder = std::make_shared<DisplayContainer>();
    stage.addChild(holder);
    holder->setPosition(10, 20);
    auto list = box("list", 0, 0, 50, 500);
    holder->addChild(list);
    list->setPosition(5, -100);

    // In the holder's space the pointer is at (30, 40) and the list at (5, -100), which makes the
    // grab offset (25, 140).
    stage.pointerDown(40, 60);
    // The rectangle is x, y, width, height; its zero width pins x to 5.
    list->startDrag(false, Rect{5, -400, 0, 400});  // x fixed, y from -400 to 0
    // The pointer is now at (80, 10) in the holder, so y becomes 10 - 140 = -130, while x would be
    // 55 and is held at 5.
    stage.pointerMove(90, 30);                       // 30 up, 50 right
    EXPECT_DOUBLE_EQ(list->x(), 5);
    EXPECT_DOUBLE_EQ(list->y(), -130);
    // 480 - 140 = 340 lies beyond the upper bound of 0.
    stage.pointerMove(90, 500);  // far down: held at the bound
    EXPECT_DOUBLE_EQ(list->y(), 0);

    // The pointer's position counts at each tick too (a parent that moved under it).
    holder->setPosition(10, -20);
    stage.tick();
    EXPECT_DOUBLE_EQ(list->y(), 0);
    stage.pointerMove(90, 0);  // 20 in the holder's space, less the grab offset of 140
    EXPECT_DOUBLE_EQ(list->y(), -120);
    list->stopDrag();
    stage.pointerMove(90, 100);
    EXPECT_DOUBLE_EQ(list->y(), -120);

    // Locked to the centre: the origin sits under the pointer.
    list->startDrag(true);
    // The pointer rests at (90, 100), which is (80, 120) in the holder. The list jumps there
    // without a move, and x is free again because this drag has no bounds.
    EXPECT_DOUBLE_EQ(list->x(), 80);
    EXPECT_DOUBLE_EQ(list->y(), 120);
    list->stopDrag();
}


// The stage in a window: the whole of a portrait or square window; in a wider one the largest
// square, centred, with bars beside it.
TEST(StageAreaTest, FitsTheLargestSquareOrTallerArea) {
    struct Case {
        int w, h;
        StageArea want;
    };
    // For 1001 by 600 the spare width is 401 and its half is cut to 200, so the right bar is one
    // wider. Sizes of zero or less count as 1, which keeps the area from being empty.
    const std::vector<Case> cases = {
        {640, 960, {0, 0, 640, 960}}, {600, 600, {0, 0, 600, 600}},   {960, 640, {160, 0, 640, 640}},
        {1001, 600, {200, 0, 600, 600}}, {300, 2000, {0, 0, 300, 2000}}, {0, 0, {0, 0, 1, 1}},
        {-5, 40, {0, 0, 1, 40}},
    };
    for (const Case& c : cases) {
        const StageArea a = fitStageArea(c.w, c.h);
        EXPECT_EQ(a.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(a.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(a.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(a.height, c.want.height) << c.w << "x" << c.h;
        // Holds for every window: the area is never wider than it is tall.
        EXPECT_GE(a.height, a.width);
    }
}

}  // namespace
}  // namespace platform
