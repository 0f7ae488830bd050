#pragma once
// The art library: clip definitions and sounds by name, read from the JSON files of a folder
// (assets/library/). `createClip` makes a new instance; an unknown name gives a visible
// placeholder (a box with the name written in it) and an error in the log, never a crash.
//
// File format (one or more *.json files, merged; a later file may not redefine a name):
// {
//   "clips": {
//     "<name>": {
//       "frames": [                     // frame 1 first
//         { "label": "stand", "stop": true, "goto": 5 | "label", "repeat": 1,
//           "children": [               // drawn in order, the last on top
//             { "name": "inside", "clip": "<clip name>", "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
//               "scale": 1, "rotation": 0, "alpha": 1, "id": "<keeps the object across frames>",
//               "frame": 1 },
//             { "shape": [ {"rect": [x, y, w, h], "fill": "#rrggbb", "alpha": 1, "radius": 0,
//                           "stroke": "#rrggbb", "strokeWidth": 1, "strokeAlpha": 1},
//                          {"ellipse": [x, y, w, h], ...}, {"polygon": [x0, y0, x1, y1, ...], ...},
//                          {"line": [x0, y0, x1, y1, ...], "stroke": ..., "strokeWidth": ...} ] },
//             { "text": "Hello", "name": "msg_txt", "x": 0, "y": 0, "width": 100, "height": 20,
//               "size": 12, "color": "#rrggbb", "align": "left|center|right", "bold": false,
//               "multiline": false }
//           ] }
//       ]
//     },
//     "<one-frame name>": { "children": [ ... ] }   // no "frames": the clip is that one frame
//   },
//   "bitmaps": {
//     "<name>": { "width": 12, "height": 8, "fill": "#rrggbb",
//                 "rects": [ {"rect": [x, y, w, h], "fill": "#rrggbb"} ] }
//   },
//   "sounds": { "<name>.wav": "<path relative to the folder of the json file>" }
// }
//
// Rules:
// - "repeat": n stands for n copies of the frame: the label goes on the first copy, the stop
//   and go-to actions on the last (so "repeat" with "goto" holds the frame, then jumps).
// - "goto" with "stop" on one frame goes there and stops. A go-to beyond the last frame goes to
//   the last; a go-to to an unknown label is dropped (logged).
// - "frame": n on a child clip makes it stopped on frame n.
// - "scale" sets both scales; "scaleX" and "scaleY" override it.
// - A shape command is filled when it has "fill", stroked when it has "stroke" or
//   "strokeWidth" (width 1 and black by default); with neither it is filled black. "alpha" is
//   the fill's alpha. A "line" is never filled.
// - Timeline children keep their object across consecutive frames when they match: by "id"
//   when either has one, else by "name", else by position in the list; always of the same kind
//   (and the same clip name). Where the art changes a staying child's placement, shape, text or
//   "frame" from one frame to the next, the child takes the new values.
// - A bitmap is a picture of whole pixels that code reads: opaque, filled with "fill" (black by
//   default), then each rectangle filled in order, cut to the picture. Sides are whole numbers
//   from 1 to 2048; rectangle corners are rounded to whole pixels. No smoothing is involved.
// - Malformed files and entries are logged and skipped; a value of the wrong type is logged and
//   takes its default.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/Geometry.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace platform {

struct ClipChildDef {
    enum class Kind { Clip, Shape, Text };
    Kind kind = Kind::Clip;
    std::string id;         // identity across frames ("" = by name, else by position)
    std::string name;       // instance name, for getChildByName
    std::string clip;       // Kind::Clip: library name
    int startFrame = 0;     // Kind::Clip: frame to stop the child on (0: let it play)
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    std::vector<ShapeCommand> shape;  // Kind::Shape
    std::string text;                 // Kind::Text
    TextFormat format;
    double width = 100, height = 20;
    bool multiline = false;
};

struct FrameDef {
    std::string label;
    bool stop = false;
    int gotoFrame = 0;        // 0: none
    std::string gotoLabel;    // used when gotoFrame is 0 and this is not empty
    std::vector<ClipChildDef> children;
};

struct ClipDef {
    std::string name;
    std::vector<FrameDef> frames;  // at least one
};

class ArtLibrary {
public:
    ArtLibrary() = default;

    // Reads every *.json file of the folder. Malformed files or entries are logged and skipped;
    // gives false when nothing could be read.
    bool loadFolder(const std::string& folder);
    // Reads one document's text (for tests).
    bool loadJson(const std::string& text, const std::string& sourceName, const std::string& baseFolder = ".");

    bool hasClip(const std::string& name) const;
    std::shared_ptr<const ClipDef> clipDef(const std::string& name) const;
    // A new instance of the named clip, or the placeholder for an unknown name.
    ClipPtr createClip(const std::string& name) const;
    std::vector<std::string> clipNames() const;

    bool hasBitmap(const std::string& name) const;
    // A new copy of the named bitmap's pixels (the caller may change or dispose it), or for an
    // unknown name a 1 by 1 black picture and an error in the log.
    BitmapDataPtr createBitmap(const std::string& name) const;
    std::vector<std::string> bitmapNames() const;

    bool hasSound(const std::string& name) const;
    // Full path of the sound's file, "" when unknown.
    std::string soundPath(const std::string& name) const;
    std::vector<std::string> soundNames() const;

private:
    std::map<std::string, std::shared_ptr<const ClipDef>> clips_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, std::shared_ptr<const BitmapData>> bitmaps_;
};

}  // namespace platform
