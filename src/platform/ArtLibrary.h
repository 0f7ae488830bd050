#pragma once
// The art library: clip definitions and sounds by name, read from the JSON files of a folder
// (assets/library/). `createClip` makes a new instance; an unknown name gives a visible
// placeholder (a box with the name written in it) and an error in the log, never a crash.
//
// File format (one or more *.json files, merged; a later file may not redefine a name):
// {
//   "clips": {
//     "<name>": {
//       "frames": [                     // frame 1 first; "repeat": n repeats a frame n times
//         { "label": "stand", "stop": true, "goto": 5 | "label", "repeat": 1,
//           "children": [               // drawn in order, the last on top
//             { "name": "inside", "clip": "<clip name>", "x": 0, "y": 0, "scaleX": 1, "scaleY": 1,
//               "rotation": 0, "alpha": 1, "id": "<keeps the object across frames>", "frame": 1 },
//             { "shape": [ {"rect": [x, y, w, h], "fill": "#rrggbb", "alpha": 1, "radius": 0,
//                           "stroke": "#rrggbb", "strokeWidth": 1},
//                          {"ellipse": [x, y, w, h], ...}, {"polygon": [x0, y0, x1, y1, ...], ...},
//                          {"line": [x0, y0, x1, y1, ...], "stroke": ..., "strokeWidth": ...} ] },
//             { "text": "Hello", "name": "msg_txt", "x": 0, "y": 0, "width": 100, "height": 20,
//               "size": 12, "color": "#rrggbb", "align": "left|center|right", "bold": false,
//               "multiline": false }
//           ] }
//       ]
//     }
//   },
//   "sounds": { "<name>.wav": "<path relative to the library folder>" }
// }

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    bool hasSound(const std::string& name) const;
    // Full path of the sound's file, "" when unknown.
    std::string soundPath(const std::string& name) const;
    std::vector<std::string> soundNames() const;

private:
    std::map<std::string, std::shared_ptr<const ClipDef>> clips_;
    std::map<std::string, std::string> sounds_;
};

}  // namespace platform
