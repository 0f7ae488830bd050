/*
 * Runs a chain of picture requests for three slots, one after the other, and turns each result
 * into a button. loadingWhichPromo names the slot being loaded, and iconContent holds the id of
 * its outstanding request. A picture, an error, a time-out and an immediate failure each finish
 * the slot and then call loadNextPromoImage, which starts the next slot or marks the pass as done.
 * Default links and the failsafe mode are read when a fallback is made, so they must be set before
 * the pass starts.
 */
#include "bunyard/utils/AppPromoLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bunyard/core/GameModule.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/utils/APIHelper.h"
#include "platform/Bitmap.h"
#include "platform/Format.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/ClipUtility.h"
#include "tarnwick/api/utils/Tracer.h"

namespace bunyard {

namespace {

// Width of one character's group of digits in an encoded setting, and the offset added to the
// character code.
constexpr size_t kGroupWidth = 3;
// With this offset a group may be at most 115, since gsv refuses character codes above 126.
constexpr int kCodeOffset = 11;

// The characters a store link needs; the strip's colours are made with the same table.
const char* const kLinkAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:/?=&._-%+~#@!$()*,;[]{}^|<>";

// Checks the range before reading. On failure `out` may hold a partial number, so callers must not
// use it.
bool digitsAt(const std::string& s, size_t pos, size_t count, long& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

AppPromoLoader::AppPromoLoader(APIHelper* api, std::string sku, std::string word)
    : apiHelper(api), gameSKU(std::move(sku)), platformWord(std::move(word)), isSetup(true) {
    for (int i = 0; kLinkAlphabet[i]; ++i) {
        // Counting from i + 1 keeps black free to mean "no character": 'a' is 0x020202 and 'b' is
        // 0x040404. The table has room for 127 characters, because a 128th would overflow a colour
        // channel into its neighbour.
        colorTable.push_back(static_cast<uint32_t>(i + 1) * 0x020202u);
        textTable.emplace_back(1, kLinkAlphabet[i]);
    }
}

AppPromoLoader::~AppPromoLoader() {
    // The timer and the requests hold a bare `this`, so they are stopped before the object goes;
    // with no platform running there is no service left to ask.
    if (!platform::hasCurrent()) return;
    stopTimer();
    for (int slot = 1; slot <= 3; ++slot) cleanupFailedPromoImage(slot);
}

// ---- Settings ------------------------------------------------------------------------------

std::string AppPromoLoader::gsv(const std::string& stored) {
    // The first digit says how many digits the length has, then come the length and one
    // three-digit group per character. For example "12086087" has a one-digit length of 2, and 86
    // + 11 and 87 + 11 give "ab". Malformed or short input gives "" rather than a partial text,
    // and whatever follows the record is ignored.
    long digits = 0;
    long length = 0;
    if (!digitsAt(stored, 0, 1, digits) || digits == 0) return {};
    if (!digitsAt(stored, 1, static_cast<size_t>(digits), length)) return {};
    std::string out;
    size_t pos = 1 + static_cast<size_t>(digits);
    for (long i = 0; i < length; ++i, pos += kGroupWidth) {
        long code = 0;
        if (!digitsAt(stored, pos, kGroupWidth, code)) return {};
        code += kCodeOffset;
        if (code <= 0 || code > 126) return {};
        out.push_back(static_cast<char>(code));
    }
    return out;
}

void AppPromoLoader::setDefaultPromoURL(int slot, const std::string& link) {
    if (slot >= 1 && slot <= 3) defaultURL[slot - 1] = link;
}

void AppPromoLoader::setPromoFailsafeMode(const std::string& mode) {
    // An unknown mode becomes "none", which picks the same tablet clips as "tablet" when a
    // fallback is made.
    failsafeMode = (mode == "none" || mode == "tablet" || mode == "phone") ? mode : "none";
}

// ---- The pass ------------------------------------------------------------------------------

std::string AppPromoLoader::promoAddress(int slot) const {
    const double now = std::floor(platform::current().clock().nowMs());
    // The clock reading makes the address differ between requests, so a cached copy of an older
    // picture does not match it.
    return gsv(serverURL) + platformWord + "_" + gameSKU + "_icon" + std::to_string(slot) + ".png?ts=" +
           platform::numToString(now);
}

void AppPromoLoader::loadPromoButtonImages() {
    // A pass started while an earlier one still waits drops the earlier request, so its answer
    // cannot count for the slot this pass loads.
    stopTimer();
    // Zeroing the ids as well as cancelling means that a late answer no longer matches its slot
    // and is dropped.
    for (int slot = 1; slot <= 3; ++slot) cleanupFailedPromoImage(slot);
    loadingWhichPromo = 1;
    loadPromoImage(1);
}

void AppPromoLoader::loadPromoImage(int slot) {
    if (slot < 1 || slot > 3) return;
    const std::string base = gsv(serverURL);
    // Only an absolute secure address is fetched; anything else fails at once.
    if (base.rfind("https://", 0) != 0) {
        // Nothing is awaited on this path, so slots that fail at once nest through
        // loadNextPromoImage, at most three deep, and the pass can be over before the first call
        // returns.
        createDefaultPromoButton(static_cast<int>(loadingWhichPromo));
        loadNextPromoImage();
        return;
    }
    // The id of this request, known once loadImage returns; an answer counts only while it is
    // still the slot's outstanding request.
    auto token = std::make_shared<platform::LoadId>(0);
    auto failedAtOnce = std::make_shared<bool>(false);
    const platform::LoadId id = platform::current().files().loadImage(
        promoAddress(slot),
        [this, slot, token](platform::BitmapDataPtr picture) {
            if (*token == 0 || iconContent[slot - 1] != *token) return;
            iconContent[slot - 1] = 0;
            promoImageLoaded(picture);
        },
        [this, slot, token, failedAtOnce](const platform::LoadError&) {
            // A zero token means that loadImage has not returned yet. The failure is only noted
            // here and handled after the call, so that the slot is not finished twice.
            if (*token == 0) {
                *failedAtOnce = true;
                return;
            }
            if (iconContent[slot - 1] != *token) return;
            // Cleared before the failure is handled, so that the cleanup in
            // createDefaultPromoButton does not cancel a request that has already ended.
            iconContent[slot - 1] = 0;
            promoImageError();
        });
    if (*failedAtOnce || id == 0) {
        createDefaultPromoButton(static_cast<int>(loadingWhichPromo));
        loadNextPromoImage();
        return;
    }
    *token = id;
    iconContent[slot - 1] = id;
    stopTimer();
    // The timer counts in milliseconds: 10 s becomes 10000.
    buttonTimer_ = platform::current().timers().setTimeout(buttonTimeoutSeconds * 1000, [this] { buttonImageTimeout(); });
}

void AppPromoLoader::stopTimer() {
    if (buttonTimer_) platform::current().timers().clear(buttonTimer_);
    buttonTimer_ = 0;
}

void AppPromoLoader::promoImageLoaded(const platform::BitmapDataPtr& picture) {
    stopTimer();
    const int slot = static_cast<int>(loadingWhichPromo);
    if (slot < 1 || slot > 3) return;
    if (picture) {
        // A picture from the network may spell anything: only a store link to one app is
        // taken; anything else is refused, and the link keeps the value it had.
        const std::string link = parseImage(*picture);
        // An empty link is accepted and replaces the old one, unlike a refused link, which leaves
        // it in place.
        if (link.empty() || platform::LinkOpener::isStoreLink(link)) {
            iconURL[slot - 1] = link;
        } else {
            tarnwick::Tracer::error("Refused the link of promotion picture " + std::to_string(slot) + ": " +
                                    platform::LinkOpener::printable(link));
        }
    }
    // A button that exists is kept, even a fallback: a picture that comes later changes its link
    // but not its look.
    if (!iconClip[slot - 1]) {
        auto button = std::make_shared<platform::DisplayContainer>();
        if (picture) button->addChild(std::make_shared<platform::Bitmap>(picture, true));
        iconClip[slot - 1] = button;
    }
    listenForPresses(slot);
    loadNextPromoImage();
}

void AppPromoLoader::promoImageError() {
    stopTimer();
    createDefaultPromoButton(static_cast<int>(loadingWhichPromo));
    loadNextPromoImage();
}

void AppPromoLoader::buttonImageTimeout() {
    // The timer has fired, so its id is just forgotten. Making the fallback then cancels the slow
    // request.
    buttonTimer_ = 0;
    createDefaultPromoButton(static_cast<int>(loadingWhichPromo));
    loadNextPromoImage();
}

void AppPromoLoader::loadNextPromoImage() {
    // The flag stays set after the first full pass, which is why a later pass ends after slot 1.
    if (allIconsLoaded) return;
    if (loadingWhichPromo == 1 || loadingWhichPromo == 2) {
        loadingWhichPromo += 1;
        loadPromoImage(static_cast<int>(loadingWhichPromo));
    } else {
        allIconsLoaded = true;
    }
}

void AppPromoLoader::cleanupFailedPromoImage(int slot) {
    if (slot < 1 || slot > 3) return;
    if (iconContent[slot - 1]) platform::current().files().cancel(iconContent[slot - 1]);
    iconContent[slot - 1] = 0;
}

void AppPromoLoader::createDefaultPromoButton(int slot) {
    if (slot < 1 || slot > 3) return;
    // Comes before the test for an existing button, so that the request is cancelled even when the
    // slot needs no fallback.
    cleanupFailedPromoImage(slot);
    if (iconClip[slot - 1]) return;
    const std::string kind = failsafeMode == "phone" ? "phone" : "tablet";
    iconClip[slot - 1] = tarnwick::ClipUtility::getNewClip("splash_failsafe_" + kind + "_promo" + std::to_string(slot));
    iconURL[slot - 1] = defaultURL[slot - 1];
    listenForPresses(slot);
}

void AppPromoLoader::listenForPresses(int slot) {
    auto& button = iconClip[slot - 1];
    // Called again whenever a slot's link may have changed; the stored listener id keeps one press
    // from opening the link twice. The listener captures the slot and not the link, so it follows
    // later link changes.
    if (!button || pressListener_[slot - 1] || iconURL[slot - 1].empty()) return;
    button->setMouseEnabled(true);
    button->setMouseChildren(false);
    pressListener_[slot - 1] =
        button->addEventListener(platform::events::POINTER_DOWN, [this, slot](platform::Event&) { clickSlot(slot); });
}

std::string AppPromoLoader::parseImage(platform::BitmapData& picture) const {
    std::string link;
    const int first = static_cast<int>(startReadingAtY);
    // Reads left to right, then down. Black pixels and colours outside the table add nothing, so
    // 0x020202, black, 0x060606 spells "ac". A picture that ends above the first strip row gives
    // "".
    for (int y = std::max(0, first); y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t colour = picture.getPixel(x, y);
            if (colour != 0) {
                for (size_t i = 0; i < colorTable.size() && i < textTable.size(); ++i) {
                    if (colorTable[i] == colour) {
                        link += textTable[i];
                        break;
                    }
                }
            }
            picture.setPixel32(x, y, 0x00000000);
        }
    }
    return link;
}

// ---- Buttons -------------------------------------------------------------------------------

void AppPromoLoader::showPromoButton(int slot, platform::DisplayContainer* holder, double x, double y, double scale) {
    if (slot < 1 || slot > 3) return;
    // Making the fallback also cancels this slot's request. If the pass was waiting for it, the
    // running timer moves the pass on.
    if (!iconClip[slot - 1]) createDefaultPromoButton(slot);
    auto& button = iconClip[slot - 1];
    if (!button) return;
    button->setPosition(x, y);
    button->setScale(scale);
    if (holder && button->parent() != holder) holder->addChild(button);
}

void AppPromoLoader::removePromoButtons() {
    // Buttons are only detached; iconClip still owns them, so they can be shown again.
    for (auto& button : iconClip)
        if (button && button->parent()) button->removeFromParent();
}

void AppPromoLoader::clickPromoOne(platform::Event*) { clickSlot(1); }
void AppPromoLoader::clickPromoTwo(platform::Event*) { clickSlot(2); }
void AppPromoLoader::clickPromoThree(platform::Event*) { clickSlot(3); }

void AppPromoLoader::clickSlot(int slot) {
    if (!apiHelper) return;
    GameModule* game = apiHelper->gameObj;
    // The slot is not range-checked, since every caller passes 1 to 3. The sound plays even when
    // there is no link to open.
    if (game && game->soundManager) game->soundManager->playSound(CLICK_SOUND);
    // An empty link (a later pass read an empty strip) opens nothing.
    if (!iconURL[slot - 1].empty()) apiHelper->showAppStoreProduct(iconURL[slot - 1]);
}

}  // namespace bunyard
