// Checks the shipped art against what the game asks of it: the tile sheets of every location
// with the sizes the renderer cuts from, the sounds and music files, and the art library, whose
// clips must offer the frames, labels and named children listed in tools/art_inventory.json.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ArtFile.h"
#include "platform/ArtLibrary.h"
#include "platform/LocalFiles.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string root() { return platform::findAssetRoot(); }

// Reads bytes unchanged, which the signature checks need. A file that cannot be opened gives an
// empty string, so the callers' size checks report it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// The value of a numeric attribute of the document's root <svg> element, or -1.
double svgRootAttribute(const std::string& text, const std::string& attribute) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return -1;
    size_t end = text.find('>', start);
    // The search stays inside the opening tag, so a width on an inner element is not taken for the
    // size of the picture.
    std::string tag = text.substr(start, end - start);
    // The leading blank keeps "width" from matching the end of "stroke-width". The attribute must
    // be in double quotes and have a plain space before it.
    std::string key = " " + attribute + "=\"";
    size_t at = tag.find(key);
    if (at == std::string::npos) return -1;
    // stod reads the leading number and ignores a unit after it, so "756px" gives 756.
    return std::stod(tag.substr(at + key.size()));
}

std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

// A missing or malformed inventory makes parse throw, which fails the test that asked for it.
json inventory() {
    std::ifstream in(root() + "/tools/art_inventory.json");
    return json::parse(in);
}

// The library, loaded once, with every line it logged while loading.
struct LoadedLibrary {
    platform::ArtLibrary library;
    std::vector<std::string> log;
};

const LoadedLibrary& loadedLibrary() {
    // The static initialiser runs once, for whichever test asks first. The sink is set before
    // loading and removed right after, so log holds the lines of the load alone and does not
    // depend on test order.
    static LoadedLibrary loaded = [] {
        LoadedLibrary l;
        capturedLog().clear();
        platform::setLogSink([](const std::string& line) { capturedLog().push_back(line); });
        l.library.loadFolder(root() + "/assets/library");
        platform::setLogSink(nullptr);
        l.log = capturedLog();
        return l;
    }();
    return loaded;
}

// These words are parts of file names: "grassland" leads to tilesheet_grassland_solid.svg, and to
// the same with ground and thumb.
const char* const kLocations[] = {"grassland",   "spicydesert",      "rockyroad",    "shroomforest", "fortonion",
                                  "bluemoonbay", "garlicbreadgrove", "sausagemines", "mountmonterey", "watermelonmaze",
                                  "bbqbog",      "multigrainfields", "fizzofactory", "cookiecavern", "xzone"};

TEST(AssetsTest, EveryLocationHasItsThreeSheetsWithTheSizesTheRendererCuts) {
    for (const char* word : kLocations) {
        for (const char* suffix : {"solid", "ground", "thumb"}) {
            SCOPED_TRACE(std::string(word) + " " + suffix);
            const std::string path = root() + "/assets/tilesets/tilesheet_" + word + "_" + suffix + ".svg";
            // ASSERT leaves the whole test, so after a missing sheet the remaining locations are
            // not checked in that run.
            ASSERT_TRUE(fs::exists(path));
            const std::string text = readFile(path);
            const double w = svgRootAttribute(text, "width"), h = svgRootAttribute(text, "height");
            if (std::string(suffix) == "solid") {
                // 21 tiles of 36 across, 4 rows: indexes 0 to 83.
                EXPECT_EQ(w, 756);
                EXPECT_EQ(h, 144);
            } else if (std::string(suffix) == "ground") {
                // Two copies across and three down must cover 360 by 694 units, in whole tiles.
                EXPECT_GE(w, 180);
                // 360 / 2 is 180 and 694 / 3 is about 231.3, rounded up to 232. Together with the
                // whole-tile rule below, the smallest sheet that passes is 180 by 252, or 5 by 7
                // tiles.
                EXPECT_GE(h, 232);
                EXPECT_EQ(std::fmod(w, 36), 0);
                EXPECT_EQ(std::fmod(h, 36), 0);
            } else {
                // The lower bounds also catch the -1 that stands for a missing attribute.
                EXPECT_GT(w, 0);
                EXPECT_LE(w, 256);
                EXPECT_GT(h, 0);
                EXPECT_LE(h, 256);
            }
            // librsvg reads the same size.
            std::string error;
            // The tag search above does not show that the drawing can be read, so the real loader
            // parses the same text and must arrive at the same size.
            auto art = platform::ArtFile::fromSvg(text, &error);
            ASSERT_NE(art, nullptr) << error;
            EXPECT_EQ(art->width(), w);
            EXPECT_EQ(art->height(), h);
        }
    }
}

TEST(AssetsTest, EverySoundIsRegisteredAndIsAWaveFile) {
    const auto& lib = loadedLibrary().library;
    const json inv = inventory();
    // This loop goes from the inventory to the library; the one below goes over the registered
    // sounds, including those the inventory does not list.
    for (const auto& name : inv["sounds"]) {
        EXPECT_TRUE(lib.hasSound(name.get<std::string>())) << name;
    }
    // Without this, an empty library would pass the loop below with nothing checked.
    ASSERT_FALSE(lib.soundNames().empty());
    for (const std::string& name : lib.soundNames()) {
        SCOPED_TRACE(name);
        const std::string data = readFile(lib.soundPath(name));
        // 44 bytes is the usual size of a plain wave header. The check also keeps the substr calls
        // below within the data.
        ASSERT_GE(data.size(), 44u);
        EXPECT_EQ(data.substr(0, 4), "RIFF");
        // Bytes 4 to 7 hold the RIFF length, which is not compared.
        EXPECT_EQ(data.substr(8, 4), "WAVE");
    }
}

TEST(AssetsTest, EveryMusicTrackIsAnMp3File) {
    for (const char* name : {"grillrangers_track1", "grillrangers_track2", "grillrangers_track3", "grillrangers_track4",
                             "grillrangers_starting", "grillrangers_statuebg"}) {
        SCOPED_TRACE(name);
        const std::string data = readFile(root() + "/assets/music/" + name + ".mp3");
        // Stops here for a missing or tiny file, because data[1] is read below.
        ASSERT_GE(data.size(), 4u);
        const bool id3 = data.substr(0, 3) == "ID3";
        // An MP3 without an ID3 tag begins with a frame, whose first 11 bits are set: 0xFF and
        // then the top three bits of the next byte, so 0xFF 0xFB passes. The casts matter because
        // char may be signed, and 0xFF would then compare as -1.
        const bool frameSync = static_cast<unsigned char>(data[0]) == 0xFF && (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frameSync);
    }
}

TEST(AssetsTest, LibraryFilesParseAndLoadWithoutComplaint) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root() + "/assets/library")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        json doc;
        // EXPECT lets the loop go on, so one run names each file that does not parse.
        EXPECT_NO_THROW(doc = json::parse(in));
    }
    // A minimum count, so that a folder emptied by mistake does not pass.
    EXPECT_GE(files, 6);
    // The loader logs every entry it cannot take as the format says.
    std::string lines;
    // The lines are joined into one text so that a failure prints all the complaints, not just how
    // many there were.
    for (const std::string& line : loadedLibrary().log) lines += line + "\n";
    EXPECT_EQ(lines, "");
}

// The library name of the clip that the named child is on any frame of the clip; "" when the
// child is a shape or a text field; nullopt when no frame has it.
std::optional<std::string> childOf(const platform::ArtLibrary& lib, const std::string& clip, const std::string& child) {
    auto def = lib.clipDef(clip);
    if (!def) return std::nullopt;
    for (const auto& frame : def->frames) {
        for (const auto& c : frame.children) {
            // The first frame that has the name decides, even if a later frame uses the same name
            // for something else.
            if (c.name == child) return c.kind == platform::ClipChildDef::Kind::Clip ? c.clip : std::string();
        }
    }
    return std::nullopt;
}

TEST(AssetsTest, EveryClipOffersWhatItsUsersRelyOn) {
    const auto& lib = loadedLibrary().library;
    const json inv = inventory();
    for (const auto& [name, need] : inv["clips"].items()) {
        SCOPED_TRACE(name);
        auto def = lib.clipDef(name);
        // The frame list is read through def from here on, so an unknown clip ends the test.
        ASSERT_NE(def, nullptr);
        const int frames = static_cast<int>(def->frames.size());
        // The keys of an entry are optional: an absent one adds no demand, and absent lists count
        // as empty.
        if (need.contains("frames")) {
            EXPECT_EQ(frames, need["frames"].get<int>());
        }
        if (need.contains("minFrames")) {
            EXPECT_GE(frames, need["minFrames"].get<int>());
        }
        for (const auto& label : need.value("labels", json::array())) {
            bool found = false;
            // The label may stand on any frame; its position is not checked.
            for (const auto& f : def->frames) found = found || f.label == label.get<std::string>();
            EXPECT_TRUE(found) << "label " << label;
        }
        for (const auto& path : need.value("children", json::array())) {
            // Walks a path such as "body/arm": "body" is looked up in the clip itself, then "arm"
            // in the library clip that "body" is made from.
            std::string clip = name, rest = path.get<std::string>();
            bool found = true;
            while (found && !rest.empty()) {
                const size_t slash = rest.find('/');
                auto next = childOf(lib, clip, rest.substr(0, slash));
                // A child with more path after it must be a clip, since a shape or text field,
                // returned as "", has no children. The last child may be of either kind.
                found = next.has_value() && (slash == std::string::npos || !next->empty());
                if (found) clip = *next;
                // Taking the part after the slash shortens rest on each round, so the loop ends.
                rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            }
            EXPECT_TRUE(found) << "child " << path;
        }
        if (need.value("lastFrameStops", false)) {
            EXPECT_TRUE(def->frames.back().stop);
        }
    }
    for (const auto& [group, spec] : inv["groups"].items()) {
        SCOPED_TRACE(group);
        // A group states one exact frame count that its named clips share.
        for (const auto& name : spec["names"]) {
            auto def = lib.clipDef(name.get<std::string>());
            ASSERT_NE(def, nullptr) << name;
            EXPECT_EQ(static_cast<int>(def->frames.size()), spec["frames"].get<int>()) << name;
        }
    }
}

TEST(AssetsTest, EveryBitmapIsThereOpaqueAndLargeEnough) {
    const auto& lib = loadedLibrary().library;
    const json inv = inventory();
    // Indexing a const json with an absent key is not allowed, so the key is tested before it is
    // used.
    ASSERT_TRUE(inv.contains("bitmaps"));
    for (const auto& [name, need] : inv["bitmaps"].items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(lib.hasBitmap(name));
        platform::BitmapDataPtr pixels = lib.createBitmap(name);
        // Without a stated minimum the picture must still be at least 1 by 1.
        EXPECT_GE(pixels->width(), need.value("minWidth", 1));
        EXPECT_GE(pixels->height(), need.value("minHeight", 1));
        for (int y = 0; y < pixels->height(); y += 7) {
            // Looks at every seventh pixel both ways to save time: a 40 by 40 picture gives 6 by 6
            // samples. The shift leaves the alpha byte, and 0xFF is opaque.
            for (int x = 0; x < pixels->width(); x += 7) EXPECT_EQ(pixels->getPixel32(x, y) >> 24, 0xFFu) << x << "," << y;
        }
    }
}

TEST(AssetsTest, TheSwatchPictureOffersManyDistinctColours) {
    platform::BitmapDataPtr pixels = loadedLibrary().library.createBitmap("colorswatches");
    // The set drops repeats, so its size is the number of distinct colours. No pixel is skipped
    // here, because a small swatch could fall between samples.
    std::set<uint32_t> colours;
    for (int y = 0; y < pixels->height(); ++y) {
        for (int x = 0; x < pixels->width(); ++x) colours.insert(pixels->getPixel(x, y));
    }
    EXPECT_GE(colours.size(), 24u);
    EXPECT_TRUE(colours.count(0xFFFFFF)) << "white, the art's own colour, can be chosen back";
}

TEST(AssetsTest, ExitSheetStartsAtTheOriginAndHoldsEightTiles) {
    auto clip = loadedLibrary().library.createClip("exit_sheet");
    // Measured in the clip's own coordinates, so its position in a parent does not matter.
    const platform::Rect b = clip->getBounds(clip.get());
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    // Eight tiles of 36 make 288 across, in a row at least one tile high. A larger sheet passes
    // too.
    EXPECT_GE(b.width, 288);
    EXPECT_GE(b.height, 36);
}

}  // namespace
