#include "platform/Clip.h"

#include <algorithm>

#include "platform/ArtLibrary.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace platform {

struct Clip::TimelineChild {
    const ClipChildDef* def = nullptr;  // its definition on the frame last entered
    size_t index = 0;                   // its position in that frame's child list
    DisplayObjectPtr node;
};

namespace {

// Clips whose timeline children are being made right now, to refuse a definition that
// contains itself (directly or through other clips) instead of recursing without end.
struct Building {
    const ClipDef* def;
    const Clip* clip;
};
std::vector<Building> g_building;

// Whether a child listed on the new frame is the same timeline child as one of the old frame:
// by id when either has one, else by name, else by position; always of the same kind and clip.
bool sameChild(const ClipChildDef& a, size_t ia, const ClipChildDef& b, size_t ib) {
    if (a.kind != b.kind) return false;
    if (a.kind == ClipChildDef::Kind::Clip && a.clip != b.clip) return false;
    if (!a.id.empty() || !b.id.empty()) return a.id == b.id;
    if (!a.name.empty() || !b.name.empty()) return a.name == b.name;
    return ia == ib;
}

bool sameTransform(const ClipChildDef& a, const ClipChildDef& b) {
    return a.x == b.x && a.y == b.y && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation &&
           a.alpha == b.alpha;
}

void applyTransform(DisplayObject& node, const ClipChildDef& d) {
    node.setPosition(d.x, d.y);
    node.setScaleX(d.scaleX);
    node.setScaleY(d.scaleY);
    node.setRotation(d.rotation);
    node.setAlpha(d.alpha);
}

void applyText(TextField& t, const ClipChildDef& d) {
    t.setDefaultTextFormat(d.format);
    t.setFieldSize(d.width, d.height);
    t.setMultiline(d.multiline);
    t.setText(d.text);
    t.setTextFormat(d.format);
}

DisplayObjectPtr makeChild(const ClipChildDef& d) {
    DisplayObjectPtr node;
    switch (d.kind) {
        case ClipChildDef::Kind::Clip: {
            ClipPtr clip = hasCurrent() ? current().library().createClip(d.clip) : std::make_shared<Clip>();
            if (d.startFrame > 0) clip->gotoAndStop(d.startFrame);
            node = clip;
            break;
        }
        case ClipChildDef::Kind::Shape:
            node = std::make_shared<Shape>(d.shape);
            break;
        case ClipChildDef::Kind::Text: {
            auto text = std::make_shared<TextField>();
            applyText(*text, d);
            node = text;
            break;
        }
    }
    node->setName(d.name);
    applyTransform(*node, d);
    return node;
}

// Brings a child that stays from one frame to the next up to date where the art changes it;
// what the art leaves alone keeps what code made of it.
void updateChild(DisplayObject& node, const ClipChildDef& before, const ClipChildDef& now) {
    if (before.name != now.name) node.setName(now.name);
    if (!sameTransform(before, now)) applyTransform(node, now);
    switch (now.kind) {
        case ClipChildDef::Kind::Clip:
            if (now.startFrame > 0 && now.startFrame != before.startFrame) {
                if (auto* clip = dynamic_cast<Clip*>(&node)) clip->gotoAndStop(now.startFrame);
            }
            break;
        case ClipChildDef::Kind::Shape:
            if (before.shape != now.shape) {
                if (auto* shape = dynamic_cast<Shape*>(&node)) shape->setCommands(now.shape);
            }
            break;
        case ClipChildDef::Kind::Text:
            if (before.text != now.text || !(before.format == now.format) || before.width != now.width ||
                before.height != now.height || before.multiline != now.multiline) {
                if (auto* text = dynamic_cast<TextField*>(&node)) applyText(*text, now);
            }
            break;
    }
}

const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

Clip::Clip(std::shared_ptr<const ClipDef> def) : def_(std::move(def)) {
    isClip_ = true;
    enterFrame(1, true);
}

Clip::~Clip() = default;

const std::string& Clip::symbolName() const { return def_ ? def_->name : emptyString(); }

int Clip::totalFrames() const {
    if (!def_ || def_->frames.empty()) return 1;
    return static_cast<int>(def_->frames.size());
}

namespace {
const FrameDef* frameAt(const ClipDef* def, int frame) {
    if (!def || frame < 1 || frame > static_cast<int>(def->frames.size())) return nullptr;
    return &def->frames[static_cast<size_t>(frame - 1)];
}
}  // namespace

std::string Clip::currentLabel() const {
    for (int f = currentFrame_; f >= 1; --f) {
        const FrameDef* fd = frameAt(def_.get(), f);
        if (fd && !fd->label.empty()) return fd->label;
    }
    return {};
}

int Clip::frameOfLabel(const std::string& label) const {
    if (!def_ || label.empty()) return 0;
    for (size_t i = 0; i < def_->frames.size(); ++i) {
        if (def_->frames[i].label == label) return static_cast<int>(i) + 1;
    }
    return 0;
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

void Clip::gotoAndStop(const std::string& label) {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        logError("clip " + symbolName() + ": unknown frame label: " + label);
        return;
    }
    gotoAndStop(frame);
}

void Clip::gotoAndPlay(const std::string& label) {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        logError("clip " + symbolName() + ": unknown frame label: " + label);
        return;
    }
    gotoAndPlay(frame);
}

void Clip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames())); }
void Clip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

namespace {
// The frame a go-to action of the frame leads to, or 0.
int gotoTarget(const Clip& clip, const FrameDef& fd) {
    if (fd.gotoFrame > 0) return std::clamp(fd.gotoFrame, 1, clip.totalFrames());
    if (!fd.gotoLabel.empty()) return clip.frameOfLabel(fd.gotoLabel);
    return 0;
}
}  // namespace

void Clip::advance() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) return;
    const FrameDef* fd = frameAt(def_.get(), currentFrame_);
    if (fd && gotoTarget(*this, *fd) == currentFrame_) return;  // a go-to to itself holds the frame
    enterFrame(currentFrame_ >= total ? 1 : currentFrame_ + 1, true);
}

void Clip::enterFrame(int frame, bool runActions) {
    // Follow the actions first, so that only the frame the clip ends on builds its children.
    int hops = 0;
    while (runActions) {
        const FrameDef* fd = frameAt(def_.get(), frame);
        if (!fd) break;
        if (fd->stop) playing_ = false;
        int target = gotoTarget(*this, *fd);
        if (target == 0 || target == frame) break;
        if (++hops > totalFrames()) {
            logError("clip " + symbolName() + ": its go-to actions never come to rest");
            break;
        }
        frame = target;
    }
    currentFrame_ = frame;
    syncTimelineChildren();
}

void Clip::syncTimelineChildren() {
    static const std::vector<ClipChildDef> kNone;
    const FrameDef* fd = frameAt(def_.get(), currentFrame_);
    const std::vector<ClipChildDef>& defs = fd ? fd->children : kNone;
    if (defs.empty() && timeline_.empty()) return;

    for (const Building& b : g_building) {
        if (b.def == def_.get() && b.clip != this) {
            logError("clip " + symbolName() + " contains itself; its copy inside is left empty");
            return;
        }
    }

    // Mostly each child of the frame is the one in the same place on the frame before: those are
    // updated where they are.
    if (defs.size() == timeline_.size()) {
        bool inPlace = true;
        for (size_t i = 0; i < defs.size() && inPlace; ++i) {
            const TimelineChild& tc = *timeline_[i];
            inPlace = tc.def && sameChild(*tc.def, tc.index, defs[i], i);
        }
        if (inPlace) {
            for (size_t i = 0; i < defs.size() && i < timeline_.size(); ++i) {
                TimelineChild& tc = *timeline_[i];
                if (tc.node && tc.def != &defs[i]) updateChild(*tc.node, *tc.def, defs[i]);
                tc.def = &defs[i];
                tc.index = i;
            }
            return;
        }
    }

    // Match the frame's list against the children of the frame before.
    std::vector<std::shared_ptr<TimelineChild>> old = timeline_;
    std::vector<std::shared_ptr<TimelineChild>> next(defs.size());
    std::vector<char> used(old.size(), 0);
    bool sameSet = defs.size() == old.size();
    for (size_t i = 0; i < defs.size(); ++i) {
        auto matches = [&](size_t j) {
            return !used[j] && old[j]->def && sameChild(*old[j]->def, old[j]->index, defs[i], i);
        };
        size_t found = old.size();
        if (i < old.size() && matches(i)) {
            found = i;
        } else {
            for (size_t j = 0; j < old.size(); ++j) {
                if (matches(j)) {
                    found = j;
                    break;
                }
            }
        }
        if (found < old.size()) {
            used[found] = 1;
            next[i] = old[found];
            if (next[i]->node && next[i]->def != &defs[i]) updateChild(*next[i]->node, *next[i]->def, defs[i]);
        } else {
            next[i] = std::make_shared<TimelineChild>();
            sameSet = false;
        }
        next[i]->def = &defs[i];
        next[i]->index = i;
    }
    if (sameSet) {
        timeline_ = std::move(next);
        return;
    }

    // Where new art goes when none of its neighbours on the frame is here: in the place of the
    // lowest child of the frame before, or where art last was, or on top.
    int anchor = -1;
    for (const auto& tc : old) {
        int k = getChildIndex(tc->node.get());
        if (k >= 0 && (anchor < 0 || k < anchor)) anchor = k;
    }
    if (anchor < 0) anchor = artIndex_;
    if (anchor >= 0) artIndex_ = anchor;
    timeline_ = next;
    for (size_t j = 0; j < old.size(); ++j) {
        if (!used[j] && old[j]->node && old[j]->node->parent() == this) removeChild(old[j]->node.get());
    }

    struct Guard {
        explicit Guard(Building b) { g_building.push_back(b); }
        ~Guard() { g_building.pop_back(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard({def_.get(), this});
    for (size_t i = 0; i < next.size(); ++i) {
        if (next[i]->node) continue;
        next[i]->node = makeChild(defs[i]);
        int at = -1;
        for (size_t k = i; k-- > 0;) {
            if (next[k]->node && next[k]->node->parent() == this) {
                at = getChildIndex(next[k]->node.get()) + 1;
                break;
            }
        }
        for (size_t k = i + 1; at < 0 && k < next.size(); ++k) {
            if (next[k]->node && next[k]->node->parent() == this) at = getChildIndex(next[k]->node.get());
        }
        if (at < 0) at = anchor >= 0 ? std::min(anchor, numChildren()) : numChildren();
        addChildAt(next[i]->node, at);
    }
}

}  // namespace platform
