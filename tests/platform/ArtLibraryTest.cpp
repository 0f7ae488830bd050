/*
 * Feeds JSON text and a folder of files to ArtLibrary and checks what can be looked up afterwards:
 * parsed clip definitions, sound paths, bitmaps, and the live clips built from the definitions.
 * Loading comes first, then lookups by name. Bad input is reported through the log more than
 * through return values, so each test holds a LogCapture, which has to exist before the call whose
 * messages it checks. Libraries are made afresh inside the tests, so no definition carries over
 * from one test to another.
 */
#include "platform/ArtLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/TreeTestUtil.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds one child of each kind the test looks at (shape, clip, text) and four shape commands. Some
// optional keys are missing: the polygon has no paint, the line has no strokeWidth and knob has no
// frames, so defaults are covered along with given values.
const char* kGood = R"({
  "clips": {
    "door": {
      "frames": [
        { "label": "open", "children": [
            { "shape": [ {"rect": [0, 0, 36, 72], "fill": "#8a5a2b", "stroke": "#102030", "strokeWidth": 2},
                         {"ellipse": [24, 30, 6, 6], "fill": "#FFD700", "alpha": 0.5},
                         {"polygon": [0, 0, 10, 0, 5, 8]},
                         {"line": [0, 0, 36, 72], "stroke": "#ffffff"} ],
              "name": "panel", "id": "p" },
            { "clip": "knob", "name": "knob", "x": 30, "y": 36, "scale": 2, "scaleY": 3, "frame": 2 },
            { "text": "Exit", "name": "label_txt", "width": 36, "height": 14, "size": 9, "color": "#abcdef",
              "align": "center", "bold": true, "multiline": true }
          ] },
        { "label": "shut", "repeat": 3, "stop": true }
      ]
    },
    "knob": { "children": [ { "shape": [ {"ellipse": [-3, -3, 6, 6], "fill": "#000000"} ] } ] }
  },
  "sounds": { "door_open.wav": "sounds/door_open.wav" }
})";

TEST(ArtLibraryTest, ReadsClipsFramesChildrenAndSounds) {
    ArtLibrary lib;
    test::LogCapture log;
    // The second argument names the source in log messages. The third is the folder put in front
    // of sound paths, as the soundPath check below shows.
    ASSERT_TRUE(lib.loadJson(kGood, "good.json", "assets/library"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(log.count(), 0u) << log.lines().front();
    EXPECT_EQ(lib.clipNames(), (std::vector<std::string>{"door", "knob"}));

    auto door = lib.clipDef("door");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->frames.size(), 4u);  // the repeated frame stands three times
    EXPECT_EQ(door->frames[0].label, "open");
    EXPECT_EQ(door->frames[1].label, "shut");  // the label on the first copy only
    EXPECT_EQ(door->frames[2].label, "");
    // A stop on the first copy would hold the clip on frame 2, and the other two copies would
    // never play.
    EXPECT_FALSE(door->frames[1].stop);  // the stop on the last copy only
    EXPECT_TRUE(door->frames[3].stop);

    const auto& kids = door->frames[0].children;
    ASSERT_EQ(kids.size(), 3u);
    ASSERT_EQ(kids[0].kind, ClipChildDef::Kind::Shape);
    // Commands keep the order of the JSON list, so indexes 0 to 3 are the rectangle, ellipse,
    // polygon and line.
    ASSERT_EQ(kids[0].shape.size(), 4u);
    const ShapeCommand& panel = kids[0].shape[0];
    EXPECT_EQ(panel.kind, ShapeCommand::Kind::Rect);
    EXPECT_EQ(panel.width, 36);
    EXPECT_EQ(panel.fillColor, 0x8a5a2bu);
    EXPECT_TRUE(panel.filled);
    EXPECT_EQ(panel.strokeColor, 0x102030u);
    EXPECT_EQ(panel.strokeWidth, 2);
    EXPECT_EQ(kids[0].shape[1].kind, ShapeCommand::Kind::Ellipse);
    // This colour is written in capitals and the rectangle's in lower case; both must parse to the
    // same kind of 0xRRGGBB value.
    EXPECT_EQ(kids[0].shape[1].fillColor, 0xFFD700u);
    EXPECT_EQ(kids[0].shape[1].fillAlpha, 0.5);
    // The six numbers are read as x, y pairs: (0,0), (10,0) and (5,8).
    EXPECT_EQ(kids[0].shape[2].points.size(), 3u);
    EXPECT_TRUE(kids[0].shape[2].filled);  // neither fill nor stroke: filled black
    // The line names only a stroke, so the black default fill of the polygon must not apply to it.
    // Its missing strokeWidth becomes 1.
    EXPECT_FALSE(kids[0].shape[3].filled);
    EXPECT_EQ(kids[0].shape[3].strokeWidth, 1);
    EXPECT_EQ(kids[0].id, "p");

    EXPECT_EQ(kids[1].kind, ClipChildDef::Kind::Clip);
    EXPECT_EQ(kids[1].clip, "knob");
    EXPECT_EQ(kids[1].startFrame, 2);
    // "scale": 2 sets both axes, and the more exact "scaleY": 3 wins over it for y, which gives 2
    // by 3.
    EXPECT_EQ(kids[1].scaleX, 2);
    EXPECT_EQ(kids[1].scaleY, 3);
    EXPECT_EQ(kids[1].x, 30);

    EXPECT_EQ(kids[2].kind, ClipChildDef::Kind::Text);
    EXPECT_EQ(kids[2].text, "Exit");
    EXPECT_EQ(kids[2].format.size, 9);
    EXPECT_EQ(kids[2].format.color, 0xabcdefu);
    EXPECT_EQ(kids[2].format.align, TextFormat::Align::Center);
    EXPECT_TRUE(kids[2].format.bold);
    EXPECT_TRUE(kids[2].multiline);

    ASSERT_EQ(lib.clipDef("knob")->frames.size(), 1u);  // a one-frame clip without "frames"
    EXPECT_EQ(lib.clipDef("knob")->frames[0].children.size(), 1u);

    EXPECT_TRUE(lib.hasSound("door_open.wav"));
    EXPECT_EQ(lib.soundPath("door_open.wav"), "assets/library/sounds/door_open.wav");
    EXPECT_EQ(lib.soundPath("nothing.wav"), "");

    // A new clip already shows its first frame, so the children listed there can be found by name
    // before any tick.
    ClipPtr clip = lib.createClip("door");
    EXPECT_EQ(clip->symbolName(), "door");
    EXPECT_EQ(clip->totalFrames(), 4);
    EXPECT_NE(clip->getChildByName("label_txt"), nullptr);
}

// Loading is strict only about the top level: text that is not a JSON object makes loadJson return
// false. Anything wrong further down is logged and skipped or replaced by a default, while the
// rest of the document still loads. In the row with the clips bad and ok, bad is dropped and ok
// stays usable.
TEST(ArtLibraryTest, MalformedInputIsLoggedAndSkipped) {
    struct Case {
        const char* what;
        const char* json;
        bool accepted;            // the document as a whole
        const char* logged;       // a text the log must hold
        const char* clipThatLoads;  // "" for none
    } cases[] = {
        {"not JSON", "{ \"clips\": { ", false, "not valid JSON", ""},
        {"not an object", "[1, 2]", false, "not an object", ""},
        {"clips not an object", R"({"clips": 3})", true, "\"clips\" is not an object", ""},
        {"a clip not an object", R"({"clips": {"bad": 1, "ok": {}}})", true, "clip bad: not an object", "ok"},
        {"frames not a list", R"({"clips": {"c": {"frames": 5}}})", true, "taken as one empty frame", "c"},
        {"wrong types take defaults", R"({"clips": {"c": {"frames": [{"stop": "yes", "label": 4}]}}})", true,
         "\"stop\" is not true or false", "c"},
        {"bad colour", R"({"clips": {"c": {"children": [{"shape": [{"rect": [0,0,1,1], "fill": "red"}]}]}}})", true,
         "not a colour", "c"},
        {"short rectangle", R"({"clips": {"c": {"children": [{"shape": [{"rect": [0,0,1]}]}]}}})", true,
         "needs [x, y, width, height]", "c"},
        {"child of no kind", R"({"clips": {"c": {"children": [{"x": 1}]}}})", true, "neither", "c"},
        {"go-to beyond the end", R"({"clips": {"c": {"frames": [{"goto": 9}, {}]}}})", true, "goes to frame 9", "c"},
        {"go-to an unknown label", R"({"clips": {"c": {"frames": [{"goto": "nope"}]}}})", true, "unknown label", "c"},
        {"repeat out of range", R"({"clips": {"c": {"frames": [{"repeat": -2}]}}})", true, "\"repeat\"", "c"},
        {"sound not a text", R"({"sounds": {"a.wav": 3}})", true, "sound a.wav", ""},
    };
    // Each row gets a new library and a new log, so a clip or message left by one row cannot
    // satisfy the checks of the next.
    for (const Case& c : cases) {
        ArtLibrary lib;
        test::LogCapture log;
        EXPECT_EQ(lib.loadJson(c.json, "case.json"), c.accepted) << c.what;
        // The count is tested first because front() needs at least one line, and an empty log is
        // one of the failures this message has to describe.
        EXPECT_TRUE(log.has(c.logged)) << c.what << ": " << (log.count() ? log.lines().front() : "nothing logged");
        // Messages must carry the source name given to loadJson, or nobody could tell which file
        // to correct.
        EXPECT_TRUE(log.has("case.json")) << c.what;
        if (*c.clipThatLoads) {
            ASSERT_TRUE(lib.hasClip(c.clipThatLoads)) << c.what;
            ClipPtr clip = lib.createClip(c.clipThatLoads);
            EXPECT_GE(clip->totalFrames(), 1) << c.what;
            // Playing a few frames runs whatever actions the loader kept, so a go-to with a bad
            // target is exercised here and not just parsed.
            for (int i = 0; i < 3; ++i) clip->advance();
        } else {
            EXPECT_TRUE(lib.clipNames().empty()) << c.what;
        }
    }

    // Wrong types fall back to the defaults.
    ArtLibrary lib;
    test::LogCapture log;
    lib.loadJson(R"({"clips": {"c": {"frames": [{"stop": "yes", "children": [{"clip": "k", "x": "far", "alpha": 7}]}]}}})",
                 "types.json");
    auto def = lib.clipDef("c");
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->frames[0].stop);
    // The child is kept although no clip k is defined. Clip names are resolved when a clip is
    // created, not while the definition is read, so definitions may refer to clips that load
    // later.
    ASSERT_EQ(def->frames[0].children.size(), 1u);
    EXPECT_EQ(def->frames[0].children[0].x, 0);
    EXPECT_EQ(def->frames[0].children[0].alpha, 1);  // clamped to 0..1
}

// For an unknown name, createClip logs an error and still returns a usable clip: an outlined box
// with the missing name written in it. Callers can place it on the stage and the gap shows up on
// screen.
TEST(ArtLibraryTest, UnknownNameGivesAPlaceholderAndAnError) {
    ArtLibrary lib;
    test::LogCapture log;
    ClipPtr clip = lib.createClip("no_such_clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.has("[platform] error: unknown clip: no_such_clip"));
    EXPECT_EQ(clip->symbolName(), "no_such_clip");
    // The box runs from -20 to 20 and the stroke is centred on its edge, so half a unit lies
    // outside on each side: it starts at -20.5 and measures 0.5 + 40 + 0.5 = 41.
    EXPECT_EQ(clip->getBounds(), (Rect{-20.5, -20.5, 41, 41}));  // 40 by 40 and its 1-unit outline
    const Shape* outline = nullptr;
    const TextField* label = nullptr;
    // The children are told apart by type, so the test does not depend on their order. The raw
    // pointers stay valid because clip keeps its children alive to the end of the test.
    for (const auto& child : clip->children()) {
        if (auto* s = dynamic_cast<const Shape*>(child.get())) outline = s;
        if (auto* t = dynamic_cast<const TextField*>(child.get())) label = t;
    }
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->commands().size(), 1u);
    EXPECT_EQ(outline->commands()[0].strokeColor, 0xFF00FFu);
    EXPECT_FALSE(outline->commands()[0].filled);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "no_such_clip");
}

// When two files define the same clip, the first one read wins and the later one is logged and
// dropped. Other clips in that later file still load, which is why "two" appears.
TEST(ArtLibraryTest, LoadsAFolderAndKeepsTheFirstDefinition) {
    // The process id keeps two runs at the same time out of each other's folder. Removing the
    // folder first clears what an interrupted run may have left under the same id.
    fs::path dir = fs::path(::testing::TempDir()) / ("artlib_folder_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before loadFolder reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("a.json", R"({"clips": {"one": {"frames": [{}, {}]}}, "sounds": {"s.wav": "s.wav"}})");
    write("b.json", R"({"clips": {"one": {}, "two": {}}})");
    write("c.json", "{ broken");
    write("notes.txt", "not read");

    ArtLibrary lib;
    test::LogCapture log;
    // The result is true even though c.json is broken: one bad file is logged and does not fail
    // the folder.
    EXPECT_TRUE(lib.loadFolder(dir.string()));
    EXPECT_EQ(lib.clipNames(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(lib.clipDef("one")->frames.size(), 2u);  // a.json's, read first
    EXPECT_TRUE(log.has("clip one: already defined"));
    EXPECT_TRUE(log.has("c.json"));
    // Sound paths are joined to the folder being loaded, so they can be opened whatever the
    // working directory is.
    EXPECT_EQ(lib.soundPath("s.wav"), (dir / "s.wav").string());

    ArtLibrary none;
    EXPECT_FALSE(none.loadFolder((dir / "missing").string()));
    EXPECT_TRUE(log.has("cannot read the folder"));
    fs::remove_all(dir);
}

TEST(ArtLibraryTest, BitmapsAreWholePixelsCutToThePictureAndCopiedPerRequest) {
    ArtLibrary lib;
    test::LogCapture log;
    // The document as a whole is accepted although four entries are bad: a rectangle with two
    // numbers, one with no "rect" at all, a width of 0 and a width of 100000.
    ASSERT_TRUE(lib.loadJson(R"({"bitmaps": {
        "swatches": {"width": 4, "height": 3, "fill": "#102030",
                     "rects": [{"rect": [0, 0, 2, 1], "fill": "#ff0000"},
                               {"rect": [2.4, 1.6, 9, 9], "fill": "#00ff00"},
                               {"rect": [1, 2], "fill": "#0000ff"},
                               {"fill": "#0000ff"}]},
        "tiny": {"width": 0, "height": 2},
        "huge": {"width": 100000, "height": 2}}})",
                             "bitmaps.json"));
    // A bitmap with a bad size is left out altogether and not shrunk to fit, while a bad rectangle
    // costs only itself.
    EXPECT_EQ(lib.bitmapNames(), (std::vector<std::string>{"swatches"}));
    EXPECT_GE(log.count(), 4u) << "two bad rectangles and two bad sizes are logged";
    BitmapDataPtr a = lib.createBitmap("swatches");
    ASSERT_EQ(a->width(), 4);
    ASSERT_EQ(a->height(), 3);
    EXPECT_FALSE(a->transparent());
    // Rows run from top to bottom. The rectangle at 2.4, 1.6 rounds to the nearest pixel, column 2
    // and row 2, and its size of 9 by 9 is cut at the edge of the 4 by 3 picture, so only two
    // green pixels remain.
    const std::vector<std::vector<uint32_t>> expected = {
        {0xff0000, 0xff0000, 0x102030, 0x102030},
        {0x102030, 0x102030, 0x102030, 0x102030},
        {0x102030, 0x102030, 0x00ff00, 0x00ff00},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(a->getPixel(x, y), expected[static_cast<size_t>(y)][static_cast<size_t>(x)]) << x << "," << y;
    // Each request gets its own pixels: a change or a dispose does not reach the library.
    a->setPixel32(0, 0, 0xFFFFFFFF);
    a->dispose();
    EXPECT_EQ(lib.createBitmap("swatches")->getPixel(0, 0), 0xff0000u);
    // An unknown name: a black pixel and an error.
    const size_t before = log.count();
    BitmapDataPtr none = lib.createBitmap("nothing");
    EXPECT_EQ(none->width(), 1);
    EXPECT_EQ(none->getPixel(0, 0), 0u);
    EXPECT_GT(log.count(), before);
}

}  // namespace
}  // namespace platform
