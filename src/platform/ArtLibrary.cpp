/*
 * Turns JSON documents into named clip definitions, bitmaps and sound paths, and makes clips and
 * bitmap copies from them on request. loadFolder sorts the files of a folder and hands their text
 * to loadJson, which walks three sections and passes the entries to the parse helpers; those fill
 * plain definition structs and leave the storing to loadJson. A Where travels down with the values
 * and gains a part as it goes deeper, so a log line tells where a bad value sits. The three maps
 * are the shared state: loading adds to them and the lookups at the end read them, so load first.
 */
#include "platform/ArtLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// Bounds the copies that one frame entry can put into memory. A larger "repeat" is refused by
// integer() and counts as 1; it is not cut down to this limit.
constexpr int kMaxRepeat = 10000;

// Where in the document a value sits, for the log.
struct Where {
    std::string text;
    // Gives a longer copy and leaves this one as it is, so a loop can derive a fresh place per
    // item from the same parent. Nested calls build texts such as "a.json: clip hero: frame entry
    // 2: child 1".
    Where sub(const std::string& more) const { return {text + ": " + more}; }
    void error(const std::string& what) const { logError("art library: " + text + ": " + what); }
};

// The readers from here to colour() share one contract: a missing key gives the fallback silently,
// a value of the wrong type gives it with a log entry, and parsing goes on either way.
double number(const json& o, const char* key, double fallback, const Where& at) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        at.error(std::string("\"") + key + "\" is not a number");
        return fallback;
    }
    return it->get<double>();
}

// The fallback is not checked against the range. Callers use that to get a value no valid input
// can give, such as 0 with a lowest of 1, which then means "missing or bad".
int integer(const json& o, const char* key, int fallback, int lowest, int highest, const Where& at) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    // NAN stands for a value that is not a number, so the one test below refuses it together with
    // fractions and values out of range: 2.0 passes as 2, 2.5 does not. The range is tested on the
    // double because converting one that does not fit an int is undefined.
    double v = it->is_number() ? it->get<double>() : NAN;
    if (!std::isfinite(v) || v != std::trunc(v) || v < lowest || v > highest) {
        at.error(std::string("\"") + key + "\" is not a whole number from " + std::to_string(lowest) + " to " +
                 std::to_string(highest));
        return fallback;
    }
    return static_cast<int>(v);
}

bool boolean(const json& o, const char* key, bool fallback, const Where& at) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    // Numbers are not converted: 0 and 1 are logged and give the fallback.
    if (!it->is_boolean()) {
        at.error(std::string("\"") + key + "\" is not true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string text(const json& o, const char* key, const std::string& fallback, const Where& at) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_string()) {
        at.error(std::string("\"") + key + "\" is not a text");
        return fallback;
    }
    return it->get<std::string>();
}

// "#rrggbb"; anything else is logged and gives the fallback.
uint32_t colour(const json& o, const char* key, uint32_t fallback, const Where& at) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        // The form is checked in full before std::stoul sees it, since stoul would accept a sign
        // or leading blanks and would stop quietly at the first bad digit. The cast to unsigned
        // char is needed because std::isxdigit is undefined for negative values.
        if (s.size() == 7 && s[0] == '#' &&
            std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
            // Drops the "#" and reads the rest in base 16, so "#1080ff" gives 0x1080FF. The top
            // byte stays 0; callers that need an alpha add it themselves.
            return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        }
    }
    at.error(std::string("\"") + key + "\" is not a colour \"#rrggbb\"");
    return fallback;
}

// A list of numbers with a length rule; false (logged) when it is not one.
bool numbers(const json& v, std::vector<double>& out, const Where& at, const char* what) {
    // Clearing first makes an empty list the one sign of failure: a value that is no array, an
    // empty array and an array with one bad element all end up empty and are reported by the same
    // test.
    out.clear();
    if (v.is_array()) {
        for (const auto& n : v) {
            if (!n.is_number() || !std::isfinite(n.get<double>())) {
                out.clear();
                break;
            }
            out.push_back(n.get<double>());
        }
    }
    if (out.empty()) at.error(std::string("\"") + what + "\" is not a list of numbers");
    return !out.empty();
}

// Fills `c` from one drawing command. On false the reason is already logged and the caller must
// drop `c`. The keys are tried in the order rect, ellipse, polygon, line, and the first one
// present decides the kind.
bool parseShapeCommand(const json& j, ShapeCommand& c, const Where& at) {
    if (!j.is_object()) {
        at.error("not an object");
        return false;
    }
    std::vector<double> v;
    bool hasFill = j.contains("fill");
    // A width alone is enough to ask for a stroke; its colour then falls back to black.
    bool hasStroke = j.contains("stroke") || j.contains("strokeWidth");
    if (j.contains("rect") || j.contains("ellipse")) {
        const char* key = j.contains("rect") ? "rect" : "ellipse";
        if (!numbers(j[key], v, at, key)) return false;
        if (v.size() != 4) {
            at.error(std::string("\"") + key + "\" needs [x, y, width, height]");
            return false;
        }
        c.x = v[0];
        c.y = v[1];
        c.width = v[2];
        c.height = v[3];
        // A negative radius becomes 0, which makes the command a plain Rect below. For an ellipse
        // the radius is stored but does not affect the kind.
        c.radius = std::max(0.0, number(j, "radius", 0, at));
        c.kind = key[0] == 'e' ? ShapeCommand::Kind::Ellipse
                               : (c.radius > 0 ? ShapeCommand::Kind::RoundRect : ShapeCommand::Kind::Rect);
    } else if (j.contains("polygon") || j.contains("line")) {
        const char* key = j.contains("polygon") ? "polygon" : "line";
        if (!numbers(j[key], v, at, key)) return false;
        size_t least = key[0] == 'p' ? 6 : 4;
        if (v.size() % 2 != 0 || v.size() < least) {
            at.error(std::string("\"") + key + "\" needs pairs of coordinates, at least " +
                     std::to_string(least / 2) + " points");
            return false;
        }
        // Pairs up the flat list: [0, 0, 10, 0, 10, 5] becomes the points (0,0), (10,0) and
        // (10,5). The even length checked above keeps v[i + 1] inside the vector.
        for (size_t i = 0; i < v.size(); i += 2) c.points.push_back({v[i], v[i + 1]});
        c.kind = key[0] == 'p' ? ShapeCommand::Kind::Polygon : ShapeCommand::Kind::Line;
    } else {
        at.error("no \"rect\", \"ellipse\", \"polygon\" or \"line\"");
        return false;
    }
    // A line has nothing to fill, so it gets a stroke even when no stroke key is given: black and
    // 1 wide by the defaults below.
    if (c.kind == ShapeCommand::Kind::Line) {
        c.filled = false;
        hasStroke = true;
    } else {
        // A command with neither fill nor stroke is filled black.
        c.filled = hasFill || !hasStroke;
    }
    c.fillColor = colour(j, "fill", 0, at);
    c.fillAlpha = std::clamp(number(j, "alpha", 1, at), 0.0, 1.0);
    if (hasStroke) {
        c.strokeColor = colour(j, "stroke", 0, at);
        c.strokeWidth = std::max(0.0, number(j, "strokeWidth", 1, at));
        c.strokeAlpha = std::clamp(number(j, "strokeAlpha", 1, at), 0.0, 1.0);
    }
    return true;
}

// Reads one entry of a frame's child list. The kind is settled first, by the first of "clip",
// "shape" and "text" that is present, and then the placement shared by the three kinds is read. On
// false the entry has been logged and is left out.
bool parseChild(const json& j, ClipChildDef& d, const Where& at) {
    if (!j.is_object()) {
        at.error("not an object");
        return false;
    }
    if (j.contains("clip")) {
        d.kind = ClipChildDef::Kind::Clip;
        // The name is not looked up here, because the clip it refers to may stand later in the
        // document or in another file.
        d.clip = text(j, "clip", "", at);
        if (d.clip.empty()) {
            at.error("\"clip\" names no clip");
            return false;
        }
        // The fallback 0 lies below the allowed range and means that the child plays freely, so a
        // bad frame number is logged and treated like a missing one. The upper limit fits an int;
        // whether the child clip has that many frames is not checked here.
        d.startFrame = integer(j, "frame", 0, 1, 1 << 30, at);
    } else if (j.contains("shape")) {
        d.kind = ClipChildDef::Kind::Shape;
        const json& list = j["shape"];
        if (!list.is_array()) {
            at.error("\"shape\" is not a list of commands");
            return false;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            ShapeCommand c;
            // A bad command is dropped by itself and the others keep their order. If none is left,
            // the child remains, with an empty shape, so its name and its position in the list
            // still count.
            if (parseShapeCommand(list[i], c, at.sub("shape command " + std::to_string(i + 1)))) {
                d.shape.push_back(std::move(c));
            }
        }
    } else if (j.contains("text")) {
        d.kind = ClipChildDef::Kind::Text;
        d.text = text(j, "text", "", at);
        d.width = std::max(0.0, number(j, "width", 100, at));
        d.height = std::max(0.0, number(j, "height", 20, at));
        d.format.size = std::max(1.0, number(j, "size", 12, at));
        d.format.color = colour(j, "color", 0, at);
        d.format.bold = boolean(j, "bold", false, at);
        d.multiline = boolean(j, "multiline", false, at);
        std::string align = text(j, "align", "left", at);
        if (align == "center") {
            d.format.align = TextFormat::Align::Center;
        } else if (align == "right") {
            d.format.align = TextFormat::Align::Right;
        } else if (align != "left") {
            // Here the value is a text but an unknown word; a value of another type was already
            // logged by text() and came back as "left". Both leave the alignment that TextFormat
            // starts with.
            at.error("\"align\" is not left, center or right");
        }
    } else {
        at.error("neither \"clip\", \"shape\" nor \"text\"");
        return false;
    }
    d.name = text(j, "name", "", at);
    d.id = text(j, "id", "", at);
    d.x = number(j, "x", 0, at);
    d.y = number(j, "y", 0, at);
    // Read first because it serves as the fallback for both axes: "scale": 2 with "scaleX": 3
    // gives 3 across and 2 down.
    double scale = number(j, "scale", 1, at);
    d.scaleX = number(j, "scaleX", scale, at);
    d.scaleY = number(j, "scaleY", scale, at);
    d.rotation = number(j, "rotation", 0, at);
    // This is the alpha of the child as a whole. The "alpha" inside a shape command is a separate
    // value, for that command's fill.
    d.alpha = std::clamp(number(j, "alpha", 1, at), 0.0, 1.0);
    return true;
}

// Reads one frame entry; `repeat` gets how many frames it stands for.
FrameDef parseFrame(const json& j, int& repeat, const Where& at) {
    FrameDef f;
    // Set before the early return, so the caller can loop on it even when the entry is malformed.
    repeat = 1;
    if (!j.is_object()) {
        at.error("not an object; taken as an empty frame");
        return f;
    }
    f.label = text(j, "label", "", at);
    f.stop = boolean(j, "stop", false, at);
    if (auto it = j.find("goto"); it != j.end()) {
        if (it->is_string()) {
            // gotoFrame stays 0 here, which is what makes the label count; a number goes to
            // gotoFrame instead and leaves the label empty. The label is checked later by
            // parseClip, once the whole frame list is known.
            f.gotoLabel = it->get<std::string>();
        } else {
            f.gotoFrame = integer(j, "goto", 0, 1, 1 << 30, at);
        }
    }
    repeat = integer(j, "repeat", 1, 1, kMaxRepeat, at);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            at.error("\"children\" is not a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                ClipChildDef d;
                if (parseChild((*it)[i], d, at.sub("child " + std::to_string(i + 1)))) f.children.push_back(std::move(d));
            }
        }
    }
    return f;
}

// Builds the definition in two passes: the first expands the entries into the final frame list,
// the second checks labels and go-tos against that list. The order matters because a go-to may
// point forward and because its numbers count expanded frames. Gives null only when the entry is
// not an object.
std::shared_ptr<ClipDef> parseClip(const std::string& name, const json& j, const Where& at) {
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    if (!j.is_object()) {
        at.error("not an object");
        return nullptr;
    }
    auto frames = j.find("frames");
    if (frames == j.end()) {
        // A clip of one frame may list its children (and actions) directly.
        int repeat = 1;
        // The repeat count is read but not applied here, so such a clip has exactly one frame.
        def->frames.push_back(parseFrame(j, repeat, at));
    } else if (!frames->is_array() || frames->empty()) {
        at.error("\"frames\" is not a list of frames; taken as one empty frame");
    } else {
        for (size_t i = 0; i < frames->size(); ++i) {
            int repeat = 1;
            FrameDef f = parseFrame((*frames)[i], repeat, at.sub("frame entry " + std::to_string(i + 1)));
            // The copies of a repeated frame: the label on the first, the actions on the last.
            for (int k = 0; k < repeat; ++k) {
                // Every copy holds the full list of children. With "repeat": 3, "label": "a" and
                // "goto": 1, the first copy has the label, the second has neither, and the third
                // has the go-to. An entry that follows it is then frame 4, not frame 2.
                FrameDef copy = f;
                if (k > 0) copy.label.clear();
                if (k + 1 < repeat) {
                    copy.stop = false;
                    copy.gotoFrame = 0;
                    copy.gotoLabel.clear();
                }
                def->frames.push_back(std::move(copy));
            }
        }
    }
    // Reached with no frames when "frames" was unusable. At least one frame is a rule of ClipDef,
    // and it makes `total` at least 1, so a go-to cut to `total` still names a real frame.
    if (def->frames.empty()) def->frames.emplace_back();

    // Check the actions against the frames now, so that a playing clip never logs per tick.
    int total = static_cast<int>(def->frames.size());
    for (size_t i = 0; i < def->frames.size(); ++i) {
        FrameDef& f = def->frames[i];
        Where fat = at.sub("frame " + std::to_string(i + 1));
        if (!f.label.empty()) {
            // Looks at earlier frames only, so a clash is reported on the later one: with "walk"
            // on frames 2 and 5 the message is about frame 5 and points back to 2. Both frames
            // keep their label.
            for (size_t k = 0; k < i; ++k) {
                if (def->frames[k].label == f.label) {
                    fat.error("label \"" + f.label + "\" is already on frame " + std::to_string(k + 1));
                    break;
                }
            }
        }
        // Frame numbers start at 1, so a go-to equal to `total` is the last frame and is left
        // alone.
        if (f.gotoFrame > total) {
            fat.error("goes to frame " + std::to_string(f.gotoFrame) + " of " + std::to_string(total) +
                      "; goes to the last frame");
            f.gotoFrame = total;
        }
        // Only a label that will be used is checked, as a frame number takes precedence. The
        // search covers the whole list, including later frames and this one.
        if (f.gotoFrame == 0 && !f.gotoLabel.empty()) {
            bool known = std::any_of(def->frames.begin(), def->frames.end(),
                                     [&](const FrameDef& g) { return g.label == f.gotoLabel; });
            if (!known) {
                fat.error("goes to the unknown label \"" + f.gotoLabel + "\"; the go-to is dropped");
                f.gotoLabel.clear();
            }
        }
    }
    return def;
}

// Builds a one-frame clip in code, without the library: a magenta outline from -20 to 20 on both
// axes, and the missing name in a 12 high text box centred on the origin.
std::shared_ptr<const ClipDef> placeholderDef(const std::string& name) {
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    FrameDef frame;
    ClipChildDef box;
    box.kind = ClipChildDef::Kind::Shape;
    ShapeCommand outline;
    outline.kind = ShapeCommand::Kind::Rect;
    outline.x = -20;
    outline.y = -20;
    outline.width = 40;
    outline.height = 40;
    // Without a fill the outline leaves what lies behind it visible.
    outline.filled = false;
    outline.strokeWidth = 1;
    outline.strokeColor = 0xFF00FF;
    box.shape.push_back(outline);
    frame.children.push_back(box);
    ClipChildDef label;
    label.kind = ClipChildDef::Kind::Text;
    label.text = name;
    label.x = -20;
    label.y = -6;
    label.width = 40;
    label.height = 12;
    label.format.size = 6;
    label.format.color = 0xFF00FF;
    label.format.align = TextFormat::Align::Center;
    frame.children.push_back(label);
    def->frames.push_back(std::move(frame));
    return def;
}

// The names of a table, in order.
template <typename Table>
std::vector<std::string> namesOf(const Table& table) {
    // The tables are std::maps, so the names come out sorted, whatever order they were loaded in.
    std::vector<std::string> out;
    out.reserve(table.size());
    for (const auto& entry : table) out.push_back(entry.first);
    return out;
}

// A picture of whole pixels: its size, a background and filled rectangles.
std::shared_ptr<const BitmapData> parseBitmap(const json& j, const Where& at) {
    if (!j.is_object()) {
        at.error("not an object; skipped");
        return nullptr;
    }
    constexpr int kMaxBitmapSide = 2048;
    // A side that is missing or bad comes back as 0, which the range excludes, so the test below
    // catches both cases and no picture is made.
    const int w = integer(j, "width", 0, 1, kMaxBitmapSide, at);
    const int h = integer(j, "height", 0, 1, kMaxBitmapSide, at);
    if (w < 1 || h < 1) {
        at.error("needs a \"width\" and a \"height\"; skipped");
        return nullptr;
    }
    // colour() gives no alpha, so it is set to 255 here; the picture is created as opaque too.
    auto pixels = std::make_shared<BitmapData>(w, h, false, 0xFF000000u | colour(j, "fill", 0x000000, at));
    if (auto rects = j.find("rects"); rects != j.end()) {
        if (!rects->is_array()) {
            at.error("\"rects\" is not a list");
        } else {
            for (size_t i = 0; i < rects->size(); ++i) {
                const json& r = (*rects)[i];
                Where rat = at.sub("rect " + std::to_string(i));
                std::vector<double> v;
                // The order of the tests matters: r["rect"] on a const value may be used only once
                // the key is known to exist, and the length is meaningful only after numbers() has
                // succeeded.
                if (!r.is_object() || !r.contains("rect") || !numbers(r["rect"], v, rat, "rect") || v.size() != 4) {
                    rat.error("needs {\"rect\": [x, y, width, height], \"fill\": \"#rrggbb\"}; skipped");
                    continue;
                }
                // The two edges are rounded, not the corner and the width. Widths of 1.5 at x 0
                // and x 1.5 thus cover pixels 0 to 2 and 2 to 3, and meet without a gap or an
                // overlap.
                const double x = std::round(v[0]), y = std::round(v[1]);
                const double rw = std::round(v[0] + v[2]) - x, rh = std::round(v[1] + v[3]) - y;
                // Parts outside the picture are cut off by fillRect, and later rectangles paint
                // over earlier ones.
                pixels->fillRect({x, y, rw, rh}, 0xFF000000u | colour(r, "fill", 0x000000, rat));
            }
        }
    }
    return pixels;
}

}  // namespace

bool ArtLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms are used so that a missing or unreadable folder ends the loop instead
    // of throwing; the check after the loop then reports it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        logError("art library: cannot read the folder " + folder + ": " + ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());  // a fixed order, so that the first definition always wins
    bool any = false;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        // The stream is in a failed state when the file could not be opened. An empty file passes
        // this test and is logged by loadJson as invalid JSON.
        if (!in) {
            logError("art library: cannot read " + file.string());
            continue;
        }
        // One file that holds a JSON object is enough for a true result, even if entries in it
        // were skipped.
        if (loadJson(buf.str(), file.string(), folder)) any = true;
    }
    if (files.empty()) logError("art library: no .json files in " + folder);
    return any;
}

// Gives false only when the text is not JSON or not an object at the top. Bad entries are logged
// and left out, and the result is still true. Calls add up: names already in the maps keep their
// definition.
bool ArtLibrary::loadJson(const std::string& textIn, const std::string& sourceName, const std::string& baseFolder) {
    Where at{sourceName};
    json doc;
    try {
        doc = json::parse(textIn);
    } catch (const json::exception& e) {
        at.error(std::string("not valid JSON (") + e.what() + "); the file is skipped");
        return false;
    }
    if (!doc.is_object()) {
        at.error("the document is not an object; the file is skipped");
        return false;
    }
    try {
        // Each section maps names to definitions; `take` reads one, and an error leaves it out.
        auto readSection = [&](const char* key, const char* kind, auto& into, auto&& take) {
            auto section = doc.find(key);
            if (section == doc.end()) return;
            if (!section->is_object()) {
                at.error(std::string("\"") + key + "\" is not an object");
                return;
            }
            for (const auto& [name, value] : section->items()) {
                Where where = at.sub(std::string(kind) + " " + name);
                if (into.count(name)) {
                    where.error("already defined; the first definition stays");
                    continue;
                }
                // The map is touched only after `take` has succeeded, so an entry that is refused
                // or throws leaves no empty definition under its name.
                if (auto made = take(name, value, where)) into[name] = std::move(*made);
            }
        };
        readSection("clips", "clip", clips_, [](const std::string& name, const json& value, const Where& where) {
            auto def = parseClip(name, value, where);
            return def ? std::optional<std::shared_ptr<const ClipDef>>(std::move(def)) : std::nullopt;
        });
        readSection("bitmaps", "bitmap", bitmaps_, [](const std::string&, const json& value, const Where& where) {
            auto pixels = parseBitmap(value, where);
            return pixels ? std::optional<std::shared_ptr<const BitmapData>>(std::move(pixels)) : std::nullopt;
        });
        readSection("sounds", "sound", sounds_, [&](const std::string&, const json& value, const Where& where) {
            if (!value.is_string() || value.get<std::string>().empty()) {
                where.error("its file is not a text");
                return std::optional<std::string>();
            }
            // Joins the path to the folder and tidies it as text: "../snd/hit.wav" under
            // "assets/library" becomes "assets/snd/hit.wav". The disk is not consulted, so a
            // missing file is not noticed here.
            return std::optional<std::string>((fs::path(baseFolder) / value.get<std::string>()).lexically_normal().string());
        });
    } catch (const std::exception& e) {
        // Entries stored before the exception stay in the maps.
        at.error(std::string("unreadable entry (") + e.what() + "); the rest of the file is skipped");
    }
    return true;
}

bool ArtLibrary::hasClip(const std::string& name) const { return clips_.count(name) != 0; }

// An unknown name gives null without a log entry, unlike createClip.
std::shared_ptr<const ClipDef> ArtLibrary::clipDef(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

ClipPtr ArtLibrary::createClip(const std::string& name) const {
    auto it = clips_.find(name);
    // The stored definition is handed over by shared pointer, so its frames are not duplicated per
    // clip.
    if (it != clips_.end()) return std::make_shared<Clip>(it->second);
    logError("unknown clip: " + name);
    // The placeholder is not added to clips_: hasClip stays false for the name, and a further
    // request logs it again.
    return std::make_shared<Clip>(placeholderDef(name));
}

std::vector<std::string> ArtLibrary::clipNames() const { return namesOf(clips_); }

bool ArtLibrary::hasBitmap(const std::string& name) const { return bitmaps_.count(name) != 0; }

BitmapDataPtr ArtLibrary::createBitmap(const std::string& name) const {
    auto it = bitmaps_.find(name);
    // Copies the pixels, so that changes by the caller do not reach the library's picture or later
    // copies.
    if (it != bitmaps_.end()) return std::make_shared<BitmapData>(*it->second);
    logError("unknown bitmap: " + name);
    return std::make_shared<BitmapData>(1, 1, false, 0xFF000000u);
}

std::vector<std::string> ArtLibrary::bitmapNames() const { return namesOf(bitmaps_); }

bool ArtLibrary::hasSound(const std::string& name) const { return sounds_.count(name) != 0; }

std::string ArtLibrary::soundPath(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? std::string() : it->second;
}

std::vector<std::string> ArtLibrary::soundNames() const { return namesOf(sounds_); }

}  // namespace platform
