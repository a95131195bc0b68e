/*
 * Drives the settings strip inside a shown game screen by clicking its buttons or queuing a key,
 * letting time run, and then comparing the places where a choice can live. The strip holds its own
 * copies of the music, sounds and notifications switches, filled from the save record when it
 * opens or Show() runs. A button press flips the copy and carries the result to the record, and
 * for music and sounds to a mixer channel as well. The M key starts from the record instead, and
 * the symbols choice is kept in the preferences. A test that edits the record must therefore
 * refresh the strip before pressing a button, unless stale copies are its subject.
 */
#include "ui/SettingsSubView.h"

#include "board/BallSymbols.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/GameScreenScene.h"
#include "ui/ShareNotice.h"

#include <gtest/gtest.h>

namespace
{

using Services::SoundType;
using UISystem::SettingsSubView;

class SettingsSubViewTest : public UiTest::GameScreenScene
{
protected:
    /** the strip of a shown screen, opened as a player would */
    SettingsSubView& Settings()
    {
        // Shows the screen on the first call only. A repeated call returns the same strip without
        // a second click, which would close it again.
        if (view == nullptr)
        {
            view = &ShowClassic(10, 5);
            view->parts().m_SettingsView.parts().m_ShowSettingsButton.Click();
            Seconds(SettingsSubView::kOpenTime);
        }
        return view->parts().m_SettingsView;
    }

    // Both lookups are dereferenced unchecked, so the button must have a child named "Icon" that
    // carries an Image.
    static Engine::Image& Icon(const Engine::Button& button)
    {
        return *button.gameObject().Find("Icon")->GetComponent<Engine::Image>();
    }
    // The slash is a child object that is active while the switch is off, so true here means off.
    static bool Slashed(const Engine::Button& button)
    {
        return button.gameObject().Find("Slash")->activeSelf();
    }

    // Filled by Settings(). It stays null in tests that call ShowClassic() themselves because they
    // need the strip still closed.
    UISystem::GameView* view = nullptr;
};

TEST_F(SettingsSubViewTest, TheShownScreenBringsTheRecordAndSetupPlacesTheSettingsButtonAtTheMarkersHeight)
{
    SettingsSubView& settings = Settings();
    EXPECT_EQ(settings.Record(), &Record());

    // The marker's x differs on purpose: Setup() may take only its height, 42, and must leave the
    // button's own x, read before the call, as it was.
    settings.parts().m_SettingsPosition.SetAnchoredPosition({-200.0f, 42.0f});
    const float x = settings.parts().m_SettingsButton.rectTransform().anchoredPosition().x;
    settings.Setup();

    EXPECT_EQ(settings.parts().m_SettingsButton.rectTransform().anchoredPosition(),
              Engine::Vector2(x, 42.0f));
}

TEST_F(SettingsSubViewTest, TheSettingsButtonOpensAndClosesTheStrip)
{
    SettingsSubView& settings = ShowClassic(10, 5).parts().m_SettingsView;
    ASSERT_FALSE(settings.parts().m_SettingsStrip.activeSelf());
    settings.parts().m_MusicButton.Click();
    EXPECT_TRUE(Record().IsMusicOn()); // a closed strip's switches cannot be pressed

    settings.parts().m_ShowSettingsButton.Click();
    // The extra 0.05 s carries the run past the end of the opening animation, so the scale can be
    // compared with exactly 1.
    Seconds(SettingsSubView::kOpenTime + 0.05);
    EXPECT_TRUE(settings.isStripOpen());
    EXPECT_TRUE(settings.parts().m_MusicButton.isActiveAndEnabled());
    EXPECT_FLOAT_EQ(settings.parts().m_SettingsStrip.rectTransform().localScale().x, 1.0f);

    settings.parts().m_ShowSettingsButton.Click();
    // No time has passed since the click: the strip counts as closed from the press on, while its
    // object is checked for being inactive only once the closing time is over.
    EXPECT_FALSE(settings.isStripOpen());
    Seconds(SettingsSubView::kCloseTime + 0.05);
    EXPECT_FALSE(settings.parts().m_SettingsStrip.activeSelf());
}

TEST_F(SettingsSubViewTest, OpeningTheStripCopiesTheSwitchesFromTheSaveRecord)
{
    SettingsSubView& settings = ShowClassic(10, 5).parts().m_SettingsView;
    // Off, on, off: neighbouring switches differ, so a value copied to the wrong switch would
    // show.
    Record().SetMusic(false);
    Record().SetSounds(true);
    Record().SetNotifications(false);

    settings.parts().m_ShowSettingsButton.Click();

    EXPECT_FALSE(settings.isMusicOn);
    EXPECT_TRUE(settings.isSoundsOn);
    EXPECT_FALSE(settings.isNotificationsOn);
    EXPECT_TRUE(Slashed(settings.parts().m_MusicButton));
    EXPECT_FALSE(Slashed(settings.parts().m_SoundsButton));
    EXPECT_TRUE(Slashed(settings.parts().m_NotificationsButton));
    EXPECT_NE(Icon(settings.parts().m_MusicButton).color(), Icon(settings.parts().m_SoundsButton).color());
}

TEST_F(SettingsSubViewTest, TurningMusicOnStartsTheBackgroundMusicAndOpensTheMusicChannel)
{
    SettingsSubView& settings = Settings();
    // The strip was opened while the record still said on. Show() brings the copy to off; without
    // it the click below would turn music off rather than on.
    Record().SetMusic(false);
    settings.Show();
    player->MuteMusic(false);
    // Nothing plays beforehand, so the music found after the click must have been started by it.
    ASSERT_EQ(Playing(SoundType::BackgroundMusic), nullptr);

    settings.parts().m_MusicButton.Click();

    EXPECT_TRUE(settings.isMusicOn);
    EXPECT_NE(Playing(SoundType::BackgroundMusic), nullptr);
    EXPECT_TRUE(Record().IsMusicOn());
    EXPECT_FLOAT_EQ(Decibels("music_vol"), 0.0f);
    EXPECT_FALSE(Slashed(settings.parts().m_MusicButton));
}

TEST_F(SettingsSubViewTest, TurningMusicOffOnlySilencesTheChannel)
{
    SettingsSubView& settings = Settings();
    settings.Show();
    // Started by hand so that there is something to keep: after the switch goes off the music must
    // still be found playing, only with its channel at -80 dB.
    player->Play(SoundType::BackgroundMusic);

    settings.parts().m_MusicButton.Click();

    EXPECT_FALSE(settings.isMusicOn);
    EXPECT_NE(Playing(SoundType::BackgroundMusic), nullptr);
    EXPECT_FALSE(Record().IsMusicOn());
    EXPECT_FLOAT_EQ(Decibels("music_vol"), -80.0f);
    EXPECT_TRUE(Slashed(settings.parts().m_MusicButton));
}

TEST_F(SettingsSubViewTest, TheSoundsSwitchFlipsTheRecordAndTheEffectsChannel)
{
    SettingsSubView& settings = Settings();
    settings.Show();

    settings.parts().m_SoundsButton.Click();
    EXPECT_FALSE(Record().IsSoundsOn());
    EXPECT_FLOAT_EQ(Decibels("effects_vol"), -80.0f);
    EXPECT_TRUE(Slashed(settings.parts().m_SoundsButton));

    // The second press goes back the whole way: record on, channel from -80 to 0 dB, slash gone.
    settings.parts().m_SoundsButton.Click();
    EXPECT_TRUE(Record().IsSoundsOn());
    EXPECT_FLOAT_EQ(Decibels("effects_vol"), 0.0f);
    EXPECT_FALSE(Slashed(settings.parts().m_SoundsButton));
}

TEST_F(SettingsSubViewTest, TheNotificationsSwitchOnlyChangesTheRecord)
{
    SettingsSubView& settings = Settings();
    settings.Show();
    // The levels are read before the press and compared afterwards, so the test holds whatever
    // level the mixer starts from.
    float music = 0.0f;
    float effects = 0.0f;
    runtime.audio().mixer().GetFloat(Services::SFXPlayer::kMusicParameter, music);
    runtime.audio().mixer().GetFloat(Services::SFXPlayer::kEffectsParameter, effects);

    settings.parts().m_NotificationsButton.Click();

    EXPECT_FALSE(Record().IsNotificationsOn());
    EXPECT_TRUE(Slashed(settings.parts().m_NotificationsButton));
    EXPECT_FLOAT_EQ(Decibels(Services::SFXPlayer::kMusicParameter), music);
    EXPECT_FLOAT_EQ(Decibels(Services::SFXPlayer::kEffectsParameter), effects);
    EXPECT_EQ(Playing(SoundType::BackgroundMusic), nullptr);
}

TEST_F(SettingsSubViewTest, TheSwitchesActOnTheirCopiesUntilTheNextRefresh)
{
    SettingsSubView& settings = Settings();
    settings.Show();
    Record().SetSounds(false); // changed behind the strip's back

    settings.parts().m_SoundsButton.Click();

    // The copy said on, so the press turns sounds off: the record stays off.
    EXPECT_FALSE(settings.isSoundsOn);
    // A press that flipped the record instead of the copy would have turned false into true here.
    EXPECT_FALSE(Record().IsSoundsOn());
}

TEST_F(SettingsSubViewTest, ShareHandsTheStoreLinkToTheShareSheetAndShowsTheNotice)
{
    SettingsSubView& settings = Settings();

    settings.parts().m_ShareButton.Click();

    EXPECT_EQ(systemServices().shareCount, 1);
    EXPECT_EQ(systemServices().lastShareText, "https://example.test/linkfall");
    EXPECT_EQ(systemServices().lastShareSubject, "");
    EXPECT_TRUE(settings.parts().m_ShareNotice.isShown());
}

TEST_F(SettingsSubViewTest, WithoutASaveRecordTheSwitchesStillFlipTheirCopiesAndTheMixer)
{
    SettingsSubView& settings = Settings();
    // The strip was opened with a record and loses it only now, so Show() and both presses below
    // have to cope with a null record and an empty share action.
    settings.SetRecord(nullptr, {}); // a screen shown without a record or a share action

    settings.Show();
    settings.parts().m_SoundsButton.Click();
    settings.parts().m_ShareButton.Click();

    // The press ended at off, so the copy was still on after a Show() that had no record to read.
    EXPECT_FALSE(settings.isSoundsOn);
    EXPECT_FLOAT_EQ(Decibels("effects_vol"), -80.0f);
    EXPECT_EQ(systemServices().shareCount, 0);
}

} // namespace

namespace
{

TEST_F(SettingsSubViewTest, TheMKeySwitchesTheMusicFromTheRecordEvenWithTheStripClosed)
{
    SettingsSubView& settings = ShowClassic(10, 5).parts().m_SettingsView;
    ASSERT_FALSE(settings.parts().m_SettingsStrip.activeSelf());
    // The copies are stale on purpose: the key must start from what the record says.
    settings.isMusicOn = false;

    // A queued key takes effect when a frame runs, hence one frame after each press. The record
    // says on and the copy says off: starting from the record gives off, starting from the copy
    // would give on.
    runtime.input().QueueKey(Engine::Key::M);
    Frames(1);
    EXPECT_FALSE(Record().IsMusicOn());
    EXPECT_FLOAT_EQ(Decibels("music_vol"), -80.0f);

    runtime.input().QueueKey(Engine::Key::M);
    Frames(1);
    EXPECT_TRUE(Record().IsMusicOn());
    // Switching on by key also starts the music, as the button does, though the strip was never
    // opened.
    EXPECT_NE(Playing(SoundType::BackgroundMusic), nullptr);
}

} // namespace

namespace
{

TEST_F(SettingsSubViewTest, TheSymbolsSwitchShowsAndFlipsTheBoardsChoice)
{
    SettingsSubView& settings = ShowClassic(10, 5).parts().m_SettingsView;
    symbols->SetShown(true); // chosen in an earlier run

    settings.parts().m_ShowSettingsButton.Click();
    Seconds(SettingsSubView::kOpenTime + 0.05);
    EXPECT_TRUE(settings.isSymbolsOn);
    EXPECT_FALSE(Slashed(settings.parts().m_SymbolsButton));
    EXPECT_EQ(Icon(settings.parts().m_SymbolsButton).sprite(), "icon_symbols");

    settings.parts().m_SymbolsButton.Click();
    EXPECT_FALSE(symbols->IsShown());
    EXPECT_TRUE(Slashed(settings.parts().m_SymbolsButton));
    // The fallback of -1 tells a stored 0 from a choice that was never written.
    EXPECT_EQ(runtime.preferences().GetInt(Gameplay::BallSymbols::kPreferenceKey, -1), 0);
    // The save record does not carry the choice.
    EXPECT_TRUE(Record().IsMusicOn());
    EXPECT_TRUE(Record().IsSoundsOn());
    EXPECT_TRUE(Record().IsNotificationsOn());

    settings.parts().m_SymbolsButton.Click();
    EXPECT_TRUE(symbols->IsShown());
    EXPECT_FALSE(Slashed(settings.parts().m_SymbolsButton));
}

} // namespace
