// Text fields, drawn and measured with cairo and FreeType from the DejaVu Sans files, loaded by
// path with fixed font options (grey antialiasing, no hinting, unhinted metrics), so that a
// field measures the same at every scale, in tests and in the window.

#include "platform/TextField.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/RendererInternal.h"

namespace platform {

namespace {

// Layout subtracts this twice from the width: a field 100 wide wraps its words at 96.
constexpr double kGutter = 2;  // space between the field's box and its text, on every side

// Read only when the fonts load, so a new path needs the reload that setFontFiles does.
std::string gRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string gBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One counter serves all fields, so two fields never share a version, and 0 is never handed out.
uint64_t nextContentVersion() {
    static uint64_t next = 0;
    return ++next;
}

// Only the address of this key matters: cairo finds the attached FT_Face by it.
const cairo_user_data_key_t kFaceKey{};

// Owns the two font faces, the drawing options and a cache of sized fonts. Faces are opened on
// first use. Pointers handed out are borrowed, so callers must not destroy them or keep them
// across a reload.
class Fonts {
public:
    static Fonts& get() {
        static Fonts* fonts = new Fonts();  // kept for the program's life, like cairo's own caches
        return *fonts;
    }

    cairo_font_face_t* face(bool bold) {
        if (!loaded_) load();
        return bold ? bold_ : regular_;
    }
    const cairo_font_options_t* options() {
        if (!options_) {
            options_ = cairo_font_options_create();
            cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_subpixel_order(options_, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        }
        return options_;
    }
    // The font at a size, in the field's own units (for measuring and glyph positions).
    cairo_scaled_font_t* scaled(bool bold, double size) {
        auto key = std::make_pair(bold, size);
        auto it = scaled_.find(key);
        if (it != scaled_.end()) return it->second;
        // The cache is emptied whole once it holds more than 64 sizes, which destroys fonts
        // returned earlier. A caller therefore uses the returned pointer at once and doesn't keep
        // it over another call.
        if (scaled_.size() > 64) clearScaled();
        cairo_matrix_t fm, ctm;
        cairo_matrix_init_scale(&fm, size, size);
        cairo_matrix_init_identity(&ctm);
        cairo_scaled_font_t* sf = cairo_scaled_font_create(face(bold), &fm, &ctm, options());
        scaled_[key] = sf;
        return sf;
    }
    uint64_t generation() const { return generation_; }

    // Drops everything built from the old files. The new generation number makes each cached
    // layout stale, so layout() rebuilds it on its next call.
    void reload() {
        clearScaled();
        if (regular_) cairo_font_face_destroy(regular_);
        if (bold_) cairo_font_face_destroy(bold_);
        regular_ = bold_ = nullptr;
        loaded_ = false;
        warned_ = false;
        ++generation_;
    }

private:
    void clearScaled() {
        for (auto& [k, sf] : scaled_) cairo_scaled_font_destroy(sf);
        scaled_.clear();
    }

    void load() {
        // Set before the files are opened, so a file that fails is not tried again at every call,
        // only after reload().
        loaded_ = true;
        if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        regular_ = open(gRegularPath, false);
        bold_ = open(gBoldPath, true);
    }

    // Gives a face the caller owns. The FT_Face must live as long as cairo may draw with it, so it
    // is attached as user data and closed when cairo drops the font face. If attaching fails, both
    // are released here by hand.
    cairo_font_face_t* open(const std::string& path, bool bold) {
        FT_Face ft = nullptr;
        if (library_ && FT_New_Face(library_, path.c_str(), 0, &ft) == 0) {
            cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(ft, 0);
            if (cairo_font_face_status(f) == CAIRO_STATUS_SUCCESS &&
                cairo_font_face_set_user_data(
                    f, &kFaceKey, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) == CAIRO_STATUS_SUCCESS)
                return f;
            cairo_font_face_destroy(f);
            FT_Done_Face(ft);
        }
        // One message covers both files; reload() allows a new one.
        if (!warned_) {
            warned_ = true;
            logError("font file " + path + " cannot be read (package fonts-dejavu-core); text uses a fallback font");
        }
        return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                          bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }

    FT_Library library_ = nullptr;
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
    std::map<std::pair<bool, double>, cairo_scaled_font_t*> scaled_;
    bool loaded_ = false;
    bool warned_ = false;
    uint64_t generation_ = 1;
};

// Replaces bytes that are not well-formed UTF-8 with U+FFFD.
std::string validUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte gives 0 and is rejected.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; ok && k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Also rejects overlong forms (C0 80 would decode to 0), surrogates and values above
        // 0x10FFFF. A zero byte is replaced too, because advance() passes a C string and would
        // stop measuring there.
        if (ok && ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || c == 0))
            ok = false;
        if (ok) {
            out.append(s, i, n);
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so decoding resumes at the next possible lead byte: E2 82
            // followed by A gives two U+FFFD, then A.
            ++i;
        }
    }
    return out;
}

// The pen advance rather than the ink width, so spaces at the end of a line count.
double advance(cairo_scaled_font_t* sf, const std::string& s) {
    if (s.empty()) return 0;
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(sf, s.c_str(), &e);
    return e.x_advance;
}

}  // namespace

// The result of one layout pass. Glyph positions are already absolute in the field's units,
// alignment and baseline included, so drawing adds no offset per line. The size and weight are
// those the glyphs were placed with.
struct TextLayout {
    struct Line {
        std::vector<cairo_glyph_t> glyphs;
        double width = 0;
    };
    std::vector<Line> lines;
    double width = 0, height = 0;
    double size = 0;
    bool bold = false;
    uint64_t fontGeneration = 0;
};

namespace render {

void setFontFiles(const std::string& regular, const std::string& bold) {
    gRegularPath = regular;
    gBoldPath = bold;
    Fonts::get().reload();
}

}  // namespace render

TextField::TextField() : contentVersion_(nextContentVersion()) {}

// Setters call this after storing the new value. It drops the layout, which is rebuilt only when
// next measured or drawn.
void TextField::changed() {
    contentVersion_ = nextContentVersion();
    layout_.reset();
    bumpDisplayRevision();
}

void TextField::setText(const std::string& t) {
    // New text goes back to the default format, so setting the same text again still counts as a
    // change when setTextFormat() had altered the format.
    if (t == text_ && format_ == defaultFormat_) return;
    text_ = t;
    format_ = defaultFormat_;
    changed();
}

// The text now shown keeps its format until the next setText(), so nothing is invalidated here.
void TextField::setDefaultTextFormat(const TextFormat& f) { defaultFormat_ = f; }

void TextField::setTextFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}

void TextField::setFieldSize(double w, double h) {
    // Negative, infinite and NaN sizes become 0, which also keeps NaN from defeating the equality
    // test below.
    w = std::isfinite(w) ? std::max(w, 0.0) : 0;
    h = std::isfinite(h) ? std::max(h, 0.0) : 0;
    if (w == fieldWidth_ && h == fieldHeight_) return;
    fieldWidth_ = w;
    fieldHeight_ = h;
    changed();
}

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}

// Builds the lines and glyphs on first need and keeps them until changed() or a font reload. The
// cache is mutable so that the const measuring and drawing methods can fill it.
const TextLayout& TextField::layout() const {
    Fonts& fonts = Fonts::get();
    if (layout_ && layout_->fontGeneration == fonts.generation()) return *layout_;
    auto l = std::make_shared<TextLayout>();
    l->fontGeneration = fonts.generation();
    l->size = format_.size;
    l->bold = format_.bold;
    // Stored before it is filled, so the early returns below cache an empty layout too.
    layout_ = l;
    // A size below one unit (a fit that shrank too far) shows nothing and measures 0.
    if (!(format_.size >= 1) || !std::isfinite(format_.size) || text_.empty()) return *l;
    // The capped size is recorded in the layout so that drawing uses the same size as the glyph
    // positions.
    double size = std::min(format_.size, 2048.0);
    l->size = size;
    cairo_scaled_font_t* sf = fonts.scaled(format_.bold, size);
    if (cairo_scaled_font_status(sf) != CAIRO_STATUS_SUCCESS) return *l;
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);
    double lineHeight = fe.ascent + fe.descent;

    // Lines: the text's own breaks, then (multiline) words wrapped at the field's inner width.
    std::vector<std::string> lines;
    std::string text = validUtf8(text_);
    double maxWidth = fieldWidth_ - 2 * kGutter;
    size_t start = 0;
    // The test is <= so that text ending in a break gets a last empty line: "a\n" gives "a" and
    // "".
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!multiline_) {
            lines.push_back(para);
        } else {
            std::string current;
            // Tells "no word yet" from an empty first word, which a leading space produces;
            // without it that space would be lost.
            bool any = false;
            size_t w = 0;
            while (w <= para.size()) {
                size_t sp = para.find(' ', w);
                std::string word = para.substr(w, sp == std::string::npos ? std::string::npos : sp - w);
                std::string candidate = any ? current + " " + word : word;
                // The first word is taken even when it is too wide, since words are never split.
                // With 96 available, words of 50 and 40 and a space of 4 fit (94); a further word
                // of 30 would make 128, so it starts a new line and the space between is dropped.
                if (!any || advance(sf, candidate) <= maxWidth) {
                    current = std::move(candidate);
                } else {
                    lines.push_back(current);
                    current = word;
                }
                any = true;
                if (sp == std::string::npos) break;
                w = sp + 1;
            }
            lines.push_back(current);
        }
        if (end == std::string::npos) break;
        // A CR LF pair is one break: in "a\r\nb" the break is at 1 and the next line starts at 3.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }

    double baseline = kGutter + fe.ascent;
    for (const std::string& s : lines) {
        TextLayout::Line line;
        line.width = advance(sf, s);
        double x = kGutter;
        // In a field 100 wide, a line of 60 starts at 20 when centred and at 38 when
        // right-aligned. A line wider than the field can get a negative start, and drawing clips
        // it.
        if (format_.align == TextFormat::Align::Center) x = (fieldWidth_ - line.width) / 2;
        if (format_.align == TextFormat::Align::Right) x = fieldWidth_ - kGutter - line.width;
        if (!s.empty()) {
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            // With a null array passed in, cairo allocates the glyphs, so they are copied and then
            // freed. If the conversion fails, the line stays without glyphs but still takes up its
            // height.
            if (cairo_scaled_font_text_to_glyphs(sf, x, baseline, s.c_str(), static_cast<int>(s.size()), &glyphs,
                                                 &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
                line.glyphs.assign(glyphs, glyphs + count);
            cairo_glyph_free(glyphs);
        }
        l->width = std::max(l->width, line.width);
        l->lines.push_back(std::move(line));
        baseline += lineHeight;
    }
    // Empty lines count, gutters do not.
    l->height = lineHeight * static_cast<double>(l->lines.size());
    return *l;
}

double TextField::textWidth() const { return layout().width; }

double TextField::textHeight() const { return layout().height; }

Rect TextField::contentBounds() const { return {0, 0, fieldWidth_, fieldHeight_}; }

// The whole box takes the hit, whether or not there is text under the point.
bool TextField::hitsContent(Point local) const { return contentBounds().contains(local.x, local.y); }

// Draws the cached glyphs clipped to the box. Save and restore keep the clip, font and colour from
// leaking into what is drawn next.
void TextField::renderContent(Renderer& renderer) const {
    const TextLayout& l = layout();
    if (l.lines.empty() || fieldWidth_ <= 0 || fieldHeight_ <= 0) return;
    auto* cr = static_cast<cairo_t*>(renderer.cairoContext());
    Fonts& fonts = Fonts::get();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, fieldWidth_, fieldHeight_);
    cairo_clip(cr);
    // The face and size are set on the context rather than reusing the measuring font, so glyph
    // shapes follow the context's transform while their positions stay those of the layout.
    cairo_set_font_face(cr, fonts.face(l.bold));
    cairo_set_font_size(cr, l.size);
    cairo_set_font_options(cr, fonts.options());
    uint32_t c = format_.color;
    // Splits 24-bit RGB into fractions: 0xFF8000 gives 1, 128 / 255 and 0.
    cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    for (const TextLayout::Line& line : l.lines)
        if (!line.glyphs.empty()) cairo_show_glyphs(cr, line.glyphs.data(), static_cast<int>(line.glyphs.size()));
    cairo_restore(cr);
}

}  // namespace platform
