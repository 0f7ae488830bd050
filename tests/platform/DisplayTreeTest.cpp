/*
 * Tests how a tree of display nodes keeps child order, ownership, parent links, coordinates and
 * bounds right while it changes. Containers share ownership of their children, while lookups and
 * parent links are raw pointers, so a node lives as long as a container or a test variable holds
 * it. The tests build small trees and compare them with values worked out by hand; the reorder and
 * random tests compare with a simpler model instead. displayRevision() is read before a change and
 * again after it, so no fixed number is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/DisplayContainer.h"
#include "platform/Stage.h"
#include "platform/TreeTestUtil.h"

namespace platform {
namespace {

using test::box;

// Lists names in index order, so one comparison checks both which children there are and how they
// are ordered.
std::vector<std::string> names(const DisplayContainer& c) {
    std::vector<std::string> out;
    for (const auto& child : c.children()) out.push_back(child->name());
    return out;
}

std::shared_ptr<DisplayContainer> container(const std::string& name) {
    auto c = std::make_shared<DisplayContainer>();
    c->setName(name);
    return c;
}

TEST(DisplayTreeTest, ChildOrderAndLookup) {
    auto root = container("root");
    auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), c = box("c", 0, 0, 1, 1), d = box("d", 0, 0, 1, 1);
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    root->addChildAt(d, 99);  // clamped to the top
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "a", "b", "d"}));

    root->addChild(c);  // already a child: moves to the top
    EXPECT_EQ(names(*root), (std::vector<std::string>{"a", "b", "d", "c"}));
    root->setChildIndex(c.get(), 0);
    // The index counts after the node has left its old place: in c, a, b, d, sending a to 2 gives
    // c, b, a, d.
    root->setChildIndex(a.get(), 2);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"c", "b", "a", "d"}));
    auto stranger = box("x", 0, 0, 1, 1);
    root->setChildIndex(stranger.get(), 0);  // not a child: ignored
    EXPECT_EQ(root->numChildren(), 4);
    EXPECT_EQ(stranger->parent(), nullptr);

    auto twin = box("a", 0, 0, 1, 1);
    root->addChild(twin);
    EXPECT_EQ(root->getChildByName("a"), a.get());  // the first one of that name
    EXPECT_EQ(root->getChildByName("nobody"), nullptr);
    EXPECT_EQ(root->getChildAt(-1), nullptr);
    // The twin made five children, so 4 is the last valid index.
    EXPECT_EQ(root->getChildAt(5), nullptr);
    EXPECT_EQ(root->removeChild(stranger.get()), nullptr);
    EXPECT_EQ(root->getChildIndex(b.get()), 1);
    EXPECT_EQ(root->childPtr(b.get()), b);
}

TEST(DisplayTreeTest, ReparentingNeverFreesAndKeepsParentsRight) {
    auto from = container("from");
    auto to = container("to");
    // Shows whether the node is still alive without keeping it alive.
    std::weak_ptr<Shape> watch;
    {
        auto node = box("n", 0, 0, 1, 1);
        watch = node;
        from->addChild(node);
    }
    // The local owner is gone, so this raw pointer is valid only while some container holds the
    // node.
    DisplayObject* n = from->getChildByName("n");
    ASSERT_NE(n, nullptr);
    to->addChild(from->childPtr(n));  // the only owner hands it over
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(n->parent(), to.get());
    EXPECT_EQ(from->numChildren(), 0);
    EXPECT_TRUE(to->contains(n));
    EXPECT_FALSE(from->contains(n));

    // Nested containers: contains() looks at descendants; a node cannot go inside itself.
    auto inner = container("inner");
    to->addChild(inner);
    // The node is now a grandchild of to, which still contains it, while parent() names the
    // nearest container.
    inner->addChild(to->childPtr(n));
    EXPECT_TRUE(to->contains(n));
    EXPECT_EQ(n->parent(), inner.get());
    {
        test::LogCapture log;
        // inner already sits in to, so this would close a loop of parents. The refusal comes back
        // as null plus a log line, and both links stay as they were.
        EXPECT_EQ(inner->addChild(to), nullptr);
        EXPECT_TRUE(log.has("inside itself"));
    }
    EXPECT_EQ(to->parent(), nullptr);
    EXPECT_EQ(inner->parent(), to.get());

    // removeFromParent gives the node up; the last owner frees it.
    n->removeFromParent();
    // inner was the last owner, so n dangles from here on and only the weak pointer may still be
    // asked.
    EXPECT_TRUE(watch.expired());
}

TEST(DisplayTreeTest, DestroyedContainerLeavesChildrenWithoutParent) {
    auto child = box("c", 0, 0, 1, 1);
    {
        auto parent = container("p");
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    // The test still owns the child, so it outlives its container. The container has to clear the
    // child's raw parent pointer as it goes, or parent() would point at freed memory.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
}

TEST(DisplayTreeTest, DrawnSettersBumpTheRevisionOnlyOnChange) {
    auto node = box("n", 0, 0, 10, 10);
    // The "same" setters below repeat these values, so each of them writes what the node already
    // has. setScale covers both axes.
    node->setPosition(3, 4);
    node->setScale(2);
    node->setRotation(30);
    node->setAlpha(0.5);
    node->setVisible(false);
    node->setColorTransform(ColorTransform::flat(0x454545));
    struct Case {
        const char* what;
        // Each case touches one property only, so its changed call leaves the starting values of
        // the later cases alone.
        std::function<void()> same, changed;
    } cases[] = {
        {"x", [&] { node->setX(3); }, [&] { node->setX(5); }},
        {"y", [&] { node->setY(4); }, [&] { node->setY(5); }},
        {"scaleX", [&] { node->setScaleX(2); }, [&] { node->setScaleX(1); }},
        {"scaleY", [&] { node->setScaleY(2); }, [&] { node->setScaleY(1); }},
        {"rotation", [&] { node->setRotation(30); }, [&] { node->setRotation(0); }},
        {"alpha", [&] { node->setAlpha(0.5); }, [&] { node->setAlpha(1); }},
        {"visible", [&] { node->setVisible(false); }, [&] { node->setVisible(true); }},
        {"colour", [&] { node->setColorTransform(ColorTransform::flat(0x454545)); },
         [&] { node->setColorTransform({}); }},
    };
    for (const Case& c : cases) {
        uint64_t before = displayRevision();
        // The repeat has to run first, because the changed call moves the property off its
        // starting value.
        c.same();
        EXPECT_EQ(displayRevision(), before) << c.what;
        c.changed();
        EXPECT_GT(displayRevision(), before) << c.what;
    }
    uint64_t before = displayRevision();
    auto parent = container("p");
    parent->addChild(node);
    EXPECT_GT(displayRevision(), before);
}

// Compares each axis within 1e-9, since rotation and scaling leave small rounding errors.
bool near(Point a, Point b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

TEST(DisplayTreeTest, CoordinatesThroughPositionScaleAndRotation) {
    Stage stage;
    auto outer = container("outer");
    auto inner = box("inner", 0, 0, 10, 10);
    stage.addChild(outer);
    outer->addChild(inner);
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 0);
    inner->setRotation(90);  // clockwise on screen: +x turns to +y

    // The node's own transform applies first, then its parent's: (5, 0) turns to (0, 5), moves to
    // (10, 5), doubles to (20, 10) and lands at (120, 60).
    EXPECT_TRUE(near(inner->localToGlobal({5, 0}), {120, 60}));
    EXPECT_TRUE(near(inner->localToGlobal({0, 5}), {110, 50}));
    EXPECT_TRUE(near(inner->globalToLocal({120, 60}), {5, 0}));

    struct Case {
        // Mirrored, unevenly scaled and turned nodes must still map there and back. No scale here
        // is zero, since such a transform has no inverse.
        double x, y, sx, sy, rot;
    } cases[] = {{0, 0, 1, 1, 0}, {-7, 3, 0.5, 3, 45}, {12, -8, -1, 1, 200}, {1, 2, 1.5, -0.25, -33}};
    for (const Case& c : cases) {
        inner->setPosition(c.x, c.y);
        inner->setScaleX(c.sx);
        inner->setScaleY(c.sy);
        inner->setRotation(c.rot);
        for (Point p : {Point{0, 0}, Point{3, -4}, Point{-20, 7.5}}) {
            Point back = inner->globalToLocal(inner->localToGlobal(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }

    // The pointer read in a node's own space, at any time.
    inner->setPosition(10, 0);
    // Undoes what the loop left on inner; outer still stands at (100, 50) with scale 2.
    inner->setScale(1);
    inner->setRotation(0);
    stage.pointerMove(130, 70);
    // (130, 70) less (100, 50) is (30, 20), halved to (15, 10) in outer; taking off inner's (10,
    // 0) gives (5, 10).
    EXPECT_TRUE(near(inner->mousePosition(), {5, 10}));
    EXPECT_DOUBLE_EQ(outer->mouseX(), 15);
    EXPECT_DOUBLE_EQ(outer->mouseY(), 10);
    // In the space of a node's own x and y: its parent's, scale included; the stage's for the
    // outermost node.
    EXPECT_TRUE(near(inner->mousePositionInParent(), {15, 10}));
    EXPECT_TRUE(near(outer->mousePositionInParent(), {130, 70}));
}

TEST(DisplayTreeTest, BoundsIncludeVisibleChildrenInAnySpace) {
    auto root = container("root");
    auto clip = container("clip");
    root->addChild(clip);
    clip->addChild(box("a", -10, -5, 20, 10));
    auto far = box("far", 100, 100, 5, 5);
    clip->addChild(far);
    far->setVisible(false);  // hidden: not counted

    // Without an argument the bounds are in the clip's own space, so its position, scale and
    // rotation do not count.
    Rect own = clip->getBounds();
    EXPECT_EQ(own, (Rect{-10, -5, 20, 10}));
    clip->setPosition(50, 40);
    clip->setScaleX(2);
    // The own x range -10 to 10 doubles to -20 to 20 and moves by 50 to 30 to 70; y only moves by
    // 40, giving 35 to 45.
    EXPECT_EQ(clip->getBounds(root.get()), (Rect{30, 35, 40, 10}));
    EXPECT_DOUBLE_EQ(clip->width(), 40);
    EXPECT_DOUBLE_EQ(clip->height(), 10);

    clip->setRotation(90);
    // Scaling comes before turning: the 40 by 10 box around the clip's origin becomes 10 by 40, so
    // its corner is (50 - 5, 40 - 20), which is (45, 20).
    Rect turned = clip->getBounds(root.get());
    EXPECT_NEAR(turned.x, 45, 1e-9);
    EXPECT_NEAR(turned.y, 20, 1e-9);
    EXPECT_NEAR(turned.width, 10, 1e-9);
    EXPECT_NEAR(turned.height, 40, 1e-9);

    // In the space of a node elsewhere in the tree (not an ancestor).
    auto other = container("other");
    root->addChild(other);
    other->setPosition(45, 20);
    // other is only shifted, by (45, 20), which is where the turned box starts, so its corner
    // comes out at the origin.
    Rect there = clip->getBounds(other.get());
    EXPECT_NEAR(there.x, 0, 1e-9);
    EXPECT_NEAR(there.y, 0, 1e-9);

    far->setVisible(true);
    clip->setRotation(0);
    // From -10 to 105 is 115 wide and from -5 to 105 is 110 high; the clip's x scale of 2 has no
    // part in it.
    EXPECT_EQ(clip->getBounds(), (Rect{-10, -5, 115, 110}));

    // Setting the width scales the node, keeping a mirror.
    auto bar = box("bar", 0, 0, 20, 4);
    bar->setScaleX(-1);
    bar->setWidth(46);
    // 46 over the unscaled width of 20 is 2.3, and the minus sign of the old scale is kept.
    EXPECT_DOUBLE_EQ(bar->scaleX(), -2.3);
    EXPECT_DOUBLE_EQ(bar->width(), 46);
    auto empty = container("empty");
    // An empty container has no width to divide by, so the request leaves the scale as it was.
    empty->setWidth(10);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayTreeTest, AddedToStageReachesEveryNewlyAttachedNode) {
    Stage stage;
    auto outer = container("outer");
    auto inner = container("inner");
    outer->addChild(inner);
    std::vector<std::string> seen;
    for (DisplayObject* n : {static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get())}) {
        // n is captured by value because the loop variable is gone by the time a listener runs.
        n->addEventListener(events::ADDED_TO_STAGE, [&seen, n](Event&) { seen.push_back(n->name()); });
    }
    stage.addChild(outer);
    // inner joined outer before either was on the stage, so adding outer has to notify the whole
    // branch, the parent before its child.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(inner->stage(), &stage);

    auto other = container("other");
    stage.addChild(other);
    other->addChild(outer->childPtr(inner.get()));  // moved within the stage: no new notice
    EXPECT_EQ(seen.size(), 2u);

    stage.removeChild(other.get());
    EXPECT_EQ(inner->stage(), nullptr);
    // inner left the stage along with other, so it is notified again; outer stayed on the stage
    // and is not, which makes three.
    stage.addChild(other);
    EXPECT_EQ(seen.size(), 3u);
}


// One reorder gives what moving each node in turn to the next place from the front gives: the
// nodes named first in their order, the others after them as they were; strangers and repeats
// are skipped, and an order that changes nothing leaves the revision alone.
TEST(DisplayTreeTest, ReorderChildrenMatchesMovingEachToTheFront) {
    struct Case {
        std::vector<int> front;  // indexes into the nodes; -1 is a node of no container
    };
    const std::vector<Case> cases = {
        {{}}, {{0, 1, 2, 3, 4, 5}}, {{5, 4, 3, 2, 1, 0}}, {{3, 1}}, {{2, -1, 0, 2}}, {{5}}, {{1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The first container is the model, moved one node at a time; the second gets the single
        // call. Their nodes bear the same names, so the two orders can be compared.
        auto viaMoves = container("a"), viaReorder = container("b");
        std::vector<DisplayObjectPtr> left, right;
        for (int i = 0; i < 6; ++i) {
            left.push_back(box("n" + std::to_string(i), 0, 0, 1, 1));
            right.push_back(box("n" + std::to_string(i), 0, 0, 1, 1));
            viaMoves->addChild(left.back());
            viaReorder->addChild(right.back());
        }
        auto stranger = box("x", 0, 0, 1, 1);
        std::vector<DisplayObject*> front;
        int place = 0;
        for (int i : c.front) {
            // Strangers and repeats are passed on as they are, since reorderChildren has to skip
            // them itself.
            front.push_back(i < 0 ? stranger.get() : right[static_cast<size_t>(i)].get());
            if (i < 0) continue;
            DisplayObject* node = left[static_cast<size_t>(i)].get();
            // Slots below place are already filled from the front list, so a node found there is a
            // repeat. For 2, -1, 0, 2, node 2 goes to slot 0 and node 0 to slot 1, and the last 2
            // is skipped, giving n2, n0, n1, n3, n4, n5.
            if (viaMoves->getChildIndex(node) < place) continue;  // already placed
            viaMoves->setChildIndex(node, place++);
        }
        // Read after the setup, because adding children raises the revision too.
        const uint64_t before = displayRevision();
        viaReorder->reorderChildren(front);
        EXPECT_EQ(names(*viaReorder), names(*viaMoves));
        const bool moved = names(*viaReorder) != std::vector<std::string>{"n0", "n1", "n2", "n3", "n4", "n5"};
        EXPECT_EQ(displayRevision() > before, moved);
        for (const auto& child : viaReorder->children()) EXPECT_EQ(child->parent(), viaReorder.get());
    }
}

// Every way children come, go and move keeps each one's index right (the container remembers
// where a child stood and looks there first).
TEST(DisplayTreeTest, ChildIndexesStayRightThroughAnyChanges) {
    // The fixed seed gives the same steps on every run, so the step number in a failure can be
    // reached again.
    std::mt19937 rng(7);
    auto parent = container("p"), other = container("o");
    std::vector<DisplayObjectPtr> pool;
    // The pool owns the nodes throughout, so one that is in neither container stays alive for
    // later steps.
    for (int i = 0; i < 40; ++i) pool.push_back(box("n" + std::to_string(i), 0, 0, 1, 1));
    for (int step = 0; step < 2000; ++step) {
        DisplayObjectPtr node = pool[rng() % pool.size()];
        const int n = parent->numChildren();
        switch (rng() % 5) {
            // With n children there are n + 1 places to insert at, the last being the end.
            case 0: parent->addChildAt(node, n ? static_cast<int>(rng() % (n + 1)) : 0); break;
            case 1: parent->removeChild(node.get()); break;
            // Valid indexes end at n - 1, and an empty parent is kept away from the remainder by
            // zero.
            case 2: parent->setChildIndex(node.get(), n ? static_cast<int>(rng() % n) : 0); break;
            // This takes the node out of parent without any call on parent itself.
            case 3: other->addChild(node); break;
            default: {
                std::vector<DisplayObject*> front;
                // Draws come from the whole pool, so the list can hold repeats and nodes that are
                // not in parent.
                for (int k = 0; k < 6; ++k) front.push_back(pool[rng() % pool.size()].get());
                parent->reorderChildren(front);
            }
        }
        for (const auto& p : pool) {
            const auto& kids = parent->children();
            // A plain search is the reference. All 40 nodes are checked after each step, because
            // one change can shift the indexes of many siblings; -1 means the node is not in
            // parent.
            const auto at = std::find(kids.begin(), kids.end(), p);
            const int expected = at == kids.end() ? -1 : static_cast<int>(at - kids.begin());
            ASSERT_EQ(parent->getChildIndex(p.get()), expected) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace platform
