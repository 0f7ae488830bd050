/*
 * Parses SVG text into a shared ArtFile, draws it through cairo, and loads such files into the
 * display tree. fromSvg hands out an object only once the document has parsed and has a usable
 * size, so width and height are finite and above zero. ArtLoader asks the file service for the art
 * and wraps the result in an ArtNode child; its callbacks check alive_ before they touch the
 * loader, since it may be gone by then.
 */
#include "platform/ArtFile.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

// Ids start at 1, which leaves 0 for an ArtFile that has not been given one.
uint64_t nextArtId() {
    static uint64_t next = 0;
    return ++next;
}

void fail(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::shared_ptr<ArtFile> ArtFile::fromSvg(const std::string& svgText, std::string* error, const std::string& source) {
    if (svgText.find_first_not_of(" \t\r\n") == std::string::npos) {
        fail(error, "empty SVG document");
        return nullptr;
    }
    if (!source.empty()) logInfo("reading art file " + source);
    GError* gerr = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &gerr);
    if (!h) {
        fail(error, std::string("malformed SVG: ") + (gerr && gerr->message ? gerr->message : "unknown error"));
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    if (gerr) g_error_free(gerr);
    // Set before the size is asked for, because physical units are converted with it: a width of
    // 1in becomes 96.
    rsvg_handle_set_dpi(h, 96);

    // The declared width and height (in px, or physical units at 96 dpi), else the viewBox.
    double w = 0, hgt = 0;
    // Fails when the width or height cannot be turned into pixels by itself, as with percentages.
    // The viewBox then decides: "0 0 200 100" gives 200 by 100.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt)) {
        gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
        RsvgLength lw, lh;
        RsvgRectangle vb{0, 0, 0, 0};
        rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
        if (hasViewBox) {
            w = vb.width;
            hgt = vb.height;
        }
    }
    if (!std::isfinite(w) || !std::isfinite(hgt) || w <= 0 || hgt <= 0) {
        // No ArtFile owns the handle yet, so it is released by hand; once handle_ is set, the
        // destructor does it.
        g_object_unref(h);
        fail(error, "SVG document declares no usable size");
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<ArtFile> art(new ArtFile());
    art->handle_ = h;
    art->width_ = w;
    art->height_ = hgt;
    art->id_ = nextArtId();
    art->source_ = source;
    return art;
}

ArtFile::~ArtFile() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

void ArtFile::render(void* cairoContext) const {
    auto* cr = static_cast<cairo_t*>(cairoContext);
    if (!cr || !handle_) return;
    if (!drawn_ && !source_.empty()) logInfo("drawing art file " + source_);
    drawn_ = true;
    // The save and restore pair keeps the clip from leaking into whatever is drawn next on the
    // same context.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    RsvgRectangle viewport{0, 0, width_, height_};
    GError* gerr = nullptr;
    if (!rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, &gerr)) {
        logError(std::string("SVG drawing failed: ") + (gerr && gerr->message ? gerr->message : "unknown error"));
    }
    if (gerr) g_error_free(gerr);
    cairo_restore(cr);
}

// ---- ArtNode ----------------------------------------------------------------------------

Rect ArtNode::contentBounds() const {
    if (!art_) return {};
    return {0, 0, art_->width(), art_->height()};
}

bool ArtNode::hitsContent(Point local) const { return contentBounds().contains(local.x, local.y); }

void ArtNode::renderContent(Renderer& renderer) const {
    if (art_) art_->render(renderer.cairoContext());
}

// ---- ArtLoader --------------------------------------------------------------------------

ArtLoader::~ArtLoader() {
    // Expires the weak pointers held by the callbacks before cancelling, so one that still runs
    // returns without touching this object.
    alive_.reset();
    if (pending_ && hasCurrent()) current().files().cancel(pending_);
}

void ArtLoader::load(const std::string& relativePath, std::function<void(const ArtFile&)> onComplete,
                     std::function<void(const LoadError&)> onError) {
    // The old art goes at once, so the container stays empty while the new file loads and also if
    // it fails.
    close();
    // Neither callback runs in this case; the log is the only sign.
    if (!hasCurrent()) {
        logError("art file " + relativePath + " asked for with no platform running");
        return;
    }
    std::weak_ptr<int> alive = alive_;
    auto complete = [this, alive, relativePath, onComplete = std::move(onComplete),
                     onError](std::shared_ptr<ArtFile> art) {
        if (alive.expired()) return;
        // Keeps this loader alive while its callbacks run, when a shared_ptr holds it.
        std::shared_ptr<DisplayObject> self = weak_from_this().lock();
        // Cleared before the callbacks, because one of them may call load again, and clearing it
        // afterwards would lose the new request's id.
        pending_ = 0;
        if (!art) {
            LoadError e;
            e.text = "art file " + relativePath + " is not a usable SVG document";
            logError(e.text);
            if (onError) onError(e);
            return;
        }
        art_ = art;
        node_ = std::make_shared<ArtNode>(art);
        addChild(node_);
        // Passes the local pointer's object, which stays valid even if the callback closes this
        // loader.
        if (onComplete) onComplete(*art);
    };
    auto error = [this, alive, onError](const LoadError& e) {
        if (alive.expired()) return;
        std::shared_ptr<DisplayObject> self = weak_from_this().lock();
        pending_ = 0;  // the file service has logged the failure
        if (onError) onError(e);
    };
    pending_ = current().files().loadArt(relativePath, std::move(complete), std::move(error));
}

void ArtLoader::close() {
    // Safe to repeat: each part is tested or simply reset. alive_ is left alone so that the loader
    // can load again.
    if (pending_ && hasCurrent()) current().files().cancel(pending_);
    pending_ = 0;
    if (node_) {
        removeChild(node_.get());
        node_.reset();
    }
    art_.reset();
}

}  // namespace platform
