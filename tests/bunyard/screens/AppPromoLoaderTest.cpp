/*
 * Runs the promotion loader through whole passes over its three picture slots, with no real
 * network. A pass asks for one slot at a time, and a slot ends with a picture, a failed load or a
 * timeout before the next is asked for. The tests hold or fail the loads, or hand pictures to the
 * loader themselves, then check each slot's button and link. Pictures carry their link as coloured
 * pixels below row 143, which the helpers here write with the loader's own table. The last test
 * follows the buttons into the menu and out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bunyard/managers/SoundManager.h"
#include "bunyard/screens/MenuScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "bunyard/utils/APIHelper.h"
#include "bunyard/utils/AppPromoLoader.h"
#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/headless/HeadlessFiles.h"
#include "platform/headless/HeadlessLinkOpener.h"
#include "support/LogCapture.h"

using bunyard::AppPromoLoader;

namespace {

// Both the result expected from decoding the loader's stored record and the prefix every image
// request must start with.
const std::string kBase = "https://promo.tarnwick.invalid/icons/";

// The colour of a character in the loader's strip table.
uint32_t colourOf(const AppPromoLoader& loader, char c) {
    // The two tables run in parallel: the entry at an index in one belongs to the same index in
    // the other.
    for (size_t i = 0; i < loader.textTable.size(); ++i)
        if (loader.textTable[i] == std::string(1, c)) return loader.colorTable[i];
    // A character missing from the table fails the test but lets it run on; the 0 returned becomes
    // a black pixel, which the parser skips.
    ADD_FAILURE() << "no colour for " << c;
    return 0;
}

// A picture whose strip spells `link` from (0, 144), in a row of `width` pixels.
platform::BitmapDataPtr pictureWithLink(const AppPromoLoader& loader, const std::string& link, int width = 16) {
    // Rounds up, so 25 characters in rows of 8 take 4 rows. An empty link still gets one strip row
    // from the max below.
    const int rows = static_cast<int>((link.size() + width - 1) / width);
    auto picture = std::make_shared<platform::BitmapData>(width, 144 + std::max(1, rows), true, 0xff336699);
    for (size_t i = 0; i < link.size(); ++i)
        picture->setPixel32(static_cast<int>(i) % width, 144 + static_cast<int>(i) / width,
                            0xff000000u | colourOf(loader, link[i]));
    return picture;
}

// A null button also gives "<picture>", because the cast of a null pointer fails too, so check
// that the button exists where that matters.
std::string clipName(const platform::DisplayContainerPtr& button) {
    auto* clip = dynamic_cast<platform::Clip*>(button.get());
    return clip ? clip->symbolName() : "<picture>";
}

}  // namespace

class AppPromoLoaderTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }
    AppPromoLoader& loader() { return *game().apiHelper->promoLoader; }

    // The list covers the whole test so far, so counts add up from one pass to the next.
    std::vector<std::string> imageRequests() {
        std::vector<std::string> out;
        for (const auto& r : files().requests())
            if (r.kind == "image") out.push_back(r.path);
        return out;
    }
};

TEST_F(AppPromoLoaderTest, DecodesTheStoredBaseAddressAndRefusesMalformedRecords) {
    EXPECT_EQ(AppPromoLoader::gsv(loader().serverURL), kBase);
    // Each malformed record must give an empty string, never a partly decoded one.
    for (const std::string bad : {"", "0", "3", "3002", "3002093", "x", "3002093x05"}) EXPECT_EQ(AppPromoLoader::gsv(bad), "") << bad;
    // A second record is ignored.
    EXPECT_EQ(AppPromoLoader::gsv("120860873002088088"), "ab");
}

TEST_F(AppPromoLoaderTest, ReadsTheLinkStripAndClearsIt) {
    // The link has 25 characters, so the fourth row of 8 holds just one, at x 0. That leaves x 1
    // and 2 of the last row free for the two stray pixels.
    AppPromoLoader& l = loader();
    auto picture = pictureWithLink(l, "market://details?id=com.x", 8);
    // A black pixel and a colour outside the table add nothing.
    picture->setPixel32(1, picture->height() - 1, 0xff000000);
    picture->setPixel32(2, picture->height() - 1, 0xff123457);
    EXPECT_EQ(l.parseImage(*picture), "market://details?id=com.x");
    // Parsing wipes the whole strip to transparent, stray pixels included, and leaves the row
    // above it alone.
    for (int y = 144; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) EXPECT_EQ(picture->getPixel32(x, y), 0u);
    EXPECT_EQ(picture->getPixel32(0, 143), 0xff336699u);

    // With a height of 144 the last row is 143, so there is no strip to read.
    platform::BitmapData small(10, 144, true, 0xff336699);
    EXPECT_EQ(l.parseImage(small), "");
}

// A picture from the network may spell any link: only a store link to one app is taken, and a
// refused one is logged while the slot keeps the link it had.
TEST_F(AppPromoLoaderTest, OnlyStoreLinksAreTakenFromThePictures) {
    AppPromoLoader& l = loader();
    // Held loads never answer, so the pictures passed in below are the only answers. The call
    // takes no slot number: each one fills the slot being loaded and moves on to the next.
    files().holdLoads("https://*");
    LogCapture log;
    l.loadPromoButtonImages();
    l.promoImageLoaded(pictureWithLink(l, "https://evil.example/x?a=b"));
    EXPECT_EQ(l.iconURL[0], "");
    l.iconClip[0]->dispatchEvent(platform::events::POINTER_DOWN);
    EXPECT_TRUE(links().records().empty());  // the button takes no presses
    l.promoImageLoaded(pictureWithLink(l, "market://details?id=com.tarnwick.two"));
    EXPECT_EQ(l.iconURL[1], "market://details?id=com.tarnwick.two");
    // Plain letters are accepted as an id in the timeout test, so it is the length of 151 that
    // gets this one refused.
    l.promoImageLoaded(pictureWithLink(l, "market://details?id=" + std::string(151, 'a'), 64));
    EXPECT_EQ(l.iconURL[2], "");
    bool refusedFirst = false;
    int refusals = 0;
    for (const std::string& line : log.lines) {
        if (line.find("Refused the link of promotion picture") == std::string::npos) continue;
        ++refusals;
        refusedFirst = refusedFirst || line.find("https://evil.example/x?a=b") != std::string::npos;
    }
    EXPECT_TRUE(refusedFirst);
    // Slots 1 and 3 were refused; slot 2 was taken.
    EXPECT_EQ(refusals, 2);

    // A later pass whose picture spells a refused link leaves slot 1 as it was.
    l.setDefaultPromoURL(1, "market://details?id=fallback");
    // Differs from the default set above, so the check would notice either the default or the
    // refused link replacing it.
    l.iconURL[0] = "market://details?id=com.tarnwick.one";
    l.loadPromoButtonImages();
    l.promoImageLoaded(pictureWithLink(l, "market://details?id=com.x&y=1"));
    EXPECT_EQ(l.iconURL[0], "market://details?id=com.tarnwick.one");
}

TEST_F(AppPromoLoaderTest, FailedLoadsGiveEachSlotItsFallbackAndDefaultLink) {
    AppPromoLoader& l = loader();
    files().failLoads("https://*");
    l.setPromoFailsafeMode("phone");
    for (int slot = 1; slot <= 3; ++slot) l.setDefaultPromoURL(slot, "market://details?id=app" + std::to_string(slot));
    l.loadPromoButtonImages();
    EXPECT_TRUE(stepUntil([&] { return l.areAllIconsAvailable(); }, 10));
    const auto requests = imageRequests();
    // Stops the test here if the count is wrong, since the loop indexes the requests by slot.
    ASSERT_EQ(requests.size(), 3u);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        // Only the start is compared; the value after "ts=" is left open.
        EXPECT_EQ(requests[slot - 1].rfind(kBase + "android_" + game().apiHelper->getGameSKU() + "_icon" +
                                               std::to_string(slot) + ".png?ts=", 0), 0u) << requests[slot - 1];
        EXPECT_EQ(clipName(l.iconClip[slot - 1]), "splash_failsafe_phone_promo" + std::to_string(slot));
        EXPECT_EQ(l.iconURL[slot - 1], "market://details?id=app" + std::to_string(slot));
    }

    // A later pass asks for slot 1 only and keeps every button.
    const auto first = l.iconClip[0];
    // Three requests become four, and although this load fails as well, slot 1 keeps the very same
    // button object.
    l.loadPromoButtonImages();
    step(3);
    EXPECT_EQ(imageRequests().size(), 4u);
    EXPECT_EQ(l.iconClip[0], first);
}

TEST_F(AppPromoLoaderTest, ASlotThatDoesNotAnswerTimesOutAfterTenSeconds) {
    AppPromoLoader& l = loader();
    files().holdLoads("https://*");
    l.loadPromoButtonImages();
    // Slot 1's picture arrives; slot 2 never answers.
    l.promoImageLoaded(pictureWithLink(l, "market://details?id=one"));
    EXPECT_EQ(l.loadingWhichPromo, 2);
    EXPECT_EQ(clipName(l.iconClip[0]), "<picture>");
    EXPECT_EQ(l.iconURL[0], "market://details?id=one");
    // Slot 2's wait began when slot 1 was answered: 9990 ms is still inside the ten seconds, and
    // 20 more make 10010.
    advanceTime(9990);
    EXPECT_FALSE(l.iconClip[1]);
    advanceTime(20);
    // Before any mode is set the fallbacks are the tablet ones; slot 3 is asked for at once.
    EXPECT_EQ(clipName(l.iconClip[1]), "splash_failsafe_tablet_promo2");
    EXPECT_EQ(l.loadingWhichPromo, 3);
    advanceTime(10010);
    EXPECT_TRUE(l.areAllIconsAvailable());
    EXPECT_EQ(clipName(l.iconClip[2]), "splash_failsafe_tablet_promo3");
    // Waiting loads were cancelled: letting them go changes nothing.
    files().completeWaiting("https://*");
    // Gives any late answer a chance to be handled before the link is checked.
    step(2);
    EXPECT_EQ(l.iconURL[0], "market://details?id=one");
}

TEST_F(AppPromoLoaderTest, PressOpensTheSlotsLinkAndClicksOnlyWhenHeard) {
    AppPromoLoader& l = loader();
    files().failLoads("https://*");
    l.setDefaultPromoURL(2, "market://details?id=two");
    l.loadPromoButtonImages();
    ASSERT_TRUE(stepUntil([&] { return l.areAllIconsAvailable(); }, 10));

    l.iconClip[1]->dispatchEvent(platform::events::POINTER_DOWN);
    ASSERT_FALSE(links().records().empty());
    EXPECT_EQ(links().records().back().url, "market://details?id=two");
    auto played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), AppPromoLoader::CLICK_SOUND), 1);

    game().soundManager->muteSound();
    // Calls the handler directly while muted: the sound count stays at 1, but the link still opens
    // as the second record.
    l.clickPromoTwo();
    played = soundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), AppPromoLoader::CLICK_SOUND), 1);
    EXPECT_EQ(links().records().size(), 2u);

    // Slot 1 has no default link: its button takes no presses.
    l.iconClip[0]->dispatchEvent(platform::events::POINTER_DOWN);
    EXPECT_EQ(links().records().size(), 2u);
}

TEST_F(AppPromoLoaderTest, MenuAttachesTheButtonsOnceThePassEndsAndTakesThemOutOnClose) {
    files().failLoads("https://*");
    game().showMenuScreen();
    bunyard::MenuScreen& m = *game().menuScreen;
    EXPECT_TRUE(m.shouldCheckForPromos);
    ASSERT_TRUE(stepUntil([&] { return !m.shouldCheckForPromos; }, 10));
    for (int slot = 1; slot <= 3; ++slot) {
        auto& button = loader().iconClip[slot - 1];
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->parent());
        EXPECT_EQ(button->parent()->name(), "app" + std::to_string(slot));
        EXPECT_TRUE(button->parent()->visible());
        EXPECT_DOUBLE_EQ(button->scaleX(), 0.4098);
    }
    m.clickContinue();
    // The menu does not vanish on the click, so wait for it to go before looking at the buttons.
    ASSERT_TRUE(stepUntil([&] { return !game().menuScreen; }, 30));
    // The loader still holds the buttons after the menu has gone; they only lose their parent.
    for (auto& button : loader().iconClip) EXPECT_FALSE(button->parent());

    // The next menu finds the pass finished and places the kept buttons on its first frame.
    const auto kept = loader().iconClip;
    game().showMenuScreen();
    step(1);
    EXPECT_FALSE(game().menuScreen->shouldCheckForPromos);
    // Compares pointers, so these must be the same buttons and not new ones that look alike.
    EXPECT_EQ(loader().iconClip, kept);
    EXPECT_TRUE(kept[0]->parent());
}
