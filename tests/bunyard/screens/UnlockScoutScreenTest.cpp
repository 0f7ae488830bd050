/*
 * Ends a run on a profile that is due a star scout and follows the award, the unlock screen and
 * the return to a yard, once with music on and once muted. The return puts up a tally HUD that
 * flags the scout, and behind its wipe the yard gives way to the unlock screen. That screen's clip
 * is stepped frame by frame while new sounds are matched to frames. Both passes share one game and
 * profile, so the second needs another scout to be due after the first was awarded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bunyard/data/SkinData.h"
#include "bunyard/data/UserData.h"
#include "bunyard/managers/SoundManager.h"
#include "bunyard/models/Slider.h"
#include "bunyard/screens/GameScreen.h"
#include "bunyard/screens/StartingHUD.h"
#include "bunyard/screens/StartingScreen.h"
#include "bunyard/screens/UnlockScoutScreen.h"
#include "bunyard/screens/YardFixture.h"
#include "platform/Clip.h"
#include "platform/Format.h"
#include "platform/TextField.h"

using bunyard::UnlockScoutScreen;

class UnlockScoutScreenTest : public YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        startToYard();
    }
};

TEST_F(UnlockScoutScreenTest, ADueStarScoutIsAwardedWornAndSavedBehindTheTallysWipeAndTheYardComesBack) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        bunyard::SoundManager& music = *game().soundManager;
        if (musicOn) music.unmuteMusic();
        else music.muteMusic();
        // Every owned scout at three stars: far more than the smallest star requirement.
        for (size_t i = 0; i < user().skinStars.size(); ++i)
            if (user().ownsSkin(static_cast<double>(i))) user().skinStars[i] = 3;
        const double due = user().getStarSkinAvailable();
        // A negative index means that no star scout is due, and nothing below would hold.
        ASSERT_GE(due, 0);
        const double need = game().skinData->getSliderStarsRequired(due);
        ASSERT_LE(need, user().getTotalSkinStars());

        // A run without points still ends its tally into the star scout.
        user().todayScore = 0;
        // The standing HUD goes first, so the one checked below is the one the return puts up.
        screen().removeStartingHUD();
        step(1);
        // Cleared before the return, not after the wipe, so a jingle started on the way to the
        // unlock screen is still counted.
        sound().clearCalls();
        screen().returnToStartingScreen(0, 0);
        ASSERT_TRUE(screen().startingHUD->shouldUnlockStarScout);
        ASSERT_TRUE(stepUntil([this] { return screen().unlockScoutScreen != nullptr; }, 120)) << "behind the wipe";
        EXPECT_FALSE(screen().startingScreen) << "the yard is gone";
        UnlockScoutScreen& s = *screen().unlockScoutScreen;
        EXPECT_EQ(s.scoutIndex, due);
        EXPECT_TRUE(user().ownsSkin(due));
        EXPECT_EQ(user().whichSkin, due) << "worn at once";
        // Read back from disk. A missing entry gives -1, which cannot equal a due index of 0 or
        // more.
        EXPECT_EQ(number(savedProfile(), "skin"), due) << "saved";
        EXPECT_EQ(s.clip->childAs<platform::TextField>("stars_txt")->text(), platform::numToString(need) + " SCOUT STARS");
        ASSERT_TRUE(s.skinClip);
        EXPECT_EQ(s.skinClip->symbolName(), *game().skinData->getSliderFilename(due));
        EXPECT_EQ(s.skinClip->scaleX(), 3);
        EXPECT_TRUE(music.isMusicMute) << "silent during the screen";
        // Holds everything played since the return began, before the calls are cleared again for
        // the frame checks.
        const std::vector<std::string> opening = soundsPlayed();
        EXPECT_EQ(std::count(opening.begin(), opening.end(), "grillrangers_unlockskin.wav"), musicOn ? 1 : 0);
        // The backdrop is a device-resolution picture in the vector backdrop's place.
        ASSERT_TRUE(s.backdropBitmap);
        EXPECT_EQ(s.clip->getChildByName("bg"), nullptr);
        EXPECT_EQ(s.backdropBitmap->x(), -20);
        EXPECT_EQ(s.backdropBitmap->y(), -80);
        // A part of a pixel rounds up: an upscale of 1.335 gives 480.6 and so a width of 481.
        EXPECT_EQ(s.backdropBMP->width(), static_cast<int>(std::ceil(360 * game().upscaleAmount)));

        sound().clearCalls();
        // A list for each name, because one sound plays three times. Comparing whole lists also
        // catches a missing or an extra play.
        std::map<std::string, std::vector<int>> soundFrames;
        while (screen().unlockScoutScreen && s.clip->currentFrame() < s.clip->totalFrames()) {
            const size_t seen = sound().calls().size();
            step(1);
            // Starts at the calls added by this step, so each play is noted once, with the frame
            // the clip shows after the step.
            for (size_t i = seen; i < sound().calls().size(); ++i)
                if (sound().calls()[i].kind == platform::SoundCall::Kind::Play)
                    soundFrames[sound().calls()[i].name].push_back(s.clip->currentFrame());
        }
        EXPECT_EQ(soundFrames["checkpoint.wav"], (std::vector<int>{13}));
        EXPECT_EQ(soundFrames["dillworm_notice.wav"], (std::vector<int>{39, 55, 68}));
        EXPECT_EQ(soundFrames["get_badge.wav"], (std::vector<int>{89}));
        EXPECT_TRUE(s.didStartTransition);
        // The wipe needs time to cover the screen, and the clip must not run on or loop meanwhile.
        for (int i = 0; i < 3 && screen().unlockScoutScreen; ++i) {
            step(1);
            EXPECT_EQ(s.clip->currentFrame(), s.clip->totalFrames()) << "held on its last frame";
        }
        ASSERT_TRUE(stepUntil([this] { return screen().unlockScoutScreen == nullptr; }, 120));
        ASSERT_TRUE(screen().startingScreen) << "a new yard";
        EXPECT_EQ(sliderTile(), std::make_pair(5, 7));
        // The screen mutes the music in both passes, so this must be false after the first and
        // true after the second.
        EXPECT_EQ(music.isMusicMute, !musicOn) << "the music is back as it was";
        EXPECT_EQ(user().getStarSkinAvailable() == due, false) << "one star scout per tally";
    }
    // The second pass leaves the music muted.
    game().soundManager->unmuteMusic();
}
