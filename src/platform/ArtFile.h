#pragma once
// A packaged art file (an SVG document), drawn with librsvg at any scale. Its declared size is
// its frame size in design units. `ArtNode` shows one in the display tree; `ArtLoader` is a
// display container that loads an art file by relative path and shows it once loaded.

#include <functional>
#include <memory>
#include <string>

#include "platform/DisplayContainer.h"
#include "platform/Services.h"

namespace platform {

class ArtFile {
public:
    // Parses SVG text; null (with the reason in `error`) when it is not a usable SVG document.
    // `source` names the file in the log: librsvg may abort the program on a hostile document,
    // so the file is named before it is parsed and before it is first drawn.
    static std::shared_ptr<ArtFile> fromSvg(const std::string& svgText, std::string* error = nullptr,
                                            const std::string& source = "");
    ~ArtFile();

    double width() const { return width_; }
    double height() const { return height_; }
    // Draws onto a cairo context (passed as void* to keep cairo out of this header), in the
    // context's current transform, one unit per design unit, clipped to the declared size.
    void render(void* cairoContext) const;
    uint64_t id() const { return id_; }
    const std::string& source() const { return source_; }

private:
    ArtFile() = default;
    ArtFile(const ArtFile&) = delete;
    ArtFile& operator=(const ArtFile&) = delete;
    void* handle_ = nullptr;  // RsvgHandle
    double width_ = 0, height_ = 0;
    uint64_t id_ = 0;
    std::string source_;
    mutable bool drawn_ = false;
};

class ArtNode : public DisplayObject {
public:
    explicit ArtNode(std::shared_ptr<ArtFile> art) : art_(std::move(art)) {}
    const std::shared_ptr<ArtFile>& art() const { return art_; }
    Rect contentBounds() const override;
    bool hitsContent(Point local) const override;
    void renderContent(Renderer& renderer) const override;

private:
    std::shared_ptr<ArtFile> art_;
};

class ArtLoader : public DisplayContainer {
public:
    ArtLoader() = default;
    ~ArtLoader() override;
    // Starts loading; a load already running is cancelled. The callbacks run on the main loop,
    // never inside this call; the art is added as this container's child before onComplete.
    void load(const std::string& relativePath, std::function<void(const ArtFile&)> onComplete,
              std::function<void(const LoadError&)> onError);
    // Cancels a load in progress and removes the art.
    void close();
    const std::shared_ptr<ArtFile>& art() const { return art_; }

private:
    LoadId pending_ = 0;
    std::shared_ptr<ArtFile> art_;
    std::shared_ptr<DisplayObject> node_;          // the ArtNode child showing art_
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // callbacks check it before touching this
};

}  // namespace platform
