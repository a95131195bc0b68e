#pragma once
// The settings strip of the game screen: music, sounds, notifications and ball symbols switches and share.
// The settings button opens and closes it; every press also refreshes the switches from the save record.
//
//   auto& settings = area.AddComponent<SettingsSubView>(SettingsSubView::Parts{...});
//   settings.Setup();              // once the screen is built: places the button
//   settings.SetRecord(record, share); // at each show of the game screen
//   settings.OnMusicButton();      // as a press of the music switch

#include "base/IInjectable.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine
{
class Button;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Model
{
class DataSave;
}

namespace Services
{
class SFXPlayer;
}

namespace Gameplay
{
class BallSymbols;
}

namespace UISystem
{

class ShareNotice;

class SettingsSubView final : public Engine::Component, public Services::IInjectable
{
public:
    /** how a switch looks in one state: its icon sprite and tint, its plate's tint, and whether a slash
     *  crosses it */
    struct SwitchLook
    {
        std::string sprite;
        Engine::Color iconColor = Engine::Color::White();
        Engine::Color plateColor = Engine::Color::White();
        bool slashed = false;
    };

    static constexpr float kOpenTime = 0.22f;
    static constexpr float kCloseTime = 0.15f;

    /** the strip's widgets, made by the screen's template before the strip's component */
    struct Parts
    {
        /** marker whose vertical anchored position the settings button takes */
        Engine::RectTransform& m_SettingsPosition;
        /** opens and closes the strip */
        Engine::Button& m_ShowSettingsButton;
        /** the settings button whose rectangle is placed at set-up; the game's template hands the same
         *  button twice */
        Engine::Button& m_SettingsButton;
        /** the strip that opens; built inactive (closed) */
        Engine::GameObject& m_SettingsStrip;
        /** a switch button carries an image (its plate), a child "Icon" image and a child "Slash" object */
        Engine::Button& m_MusicButton;
        Engine::Button& m_SoundsButton;
        Engine::Button& m_NotificationsButton;
        /** shows and hides the shapes of the ball colours */
        Engine::Button& m_SymbolsButton;
        Engine::Button& m_ShareButton;
        /** confirms a share (on a desktop the link went to the clipboard) */
        ShareNotice& m_ShareNotice;
        /** the board's choice the symbols switch shows and flips; without it the switch only changes its
         *  look */
        Gameplay::BallSymbols* m_Symbols = nullptr;
        /** plays the music and mutes the mixer's groups; without it the switches change only the record */
        Services::SFXPlayer* sfxPlayer = nullptr;
    };

    SettingsSubView(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    // Set when the screen is built.
    SwitchLook m_MusicOnSprite;
    SwitchLook m_MusicOffSprite;
    SwitchLook m_SoundsOnSprite;
    SwitchLook m_SoundsOffSprite;
    SwitchLook m_NotificationsOnSprite;
    SwitchLook m_NotificationsOffSprite;
    SwitchLook m_SymbolsOnSprite;
    SwitchLook m_SymbolsOffSprite;

    bool isMusicOn = true;
    bool isSoundsOn = true;
    bool isNotificationsOn = true;
    bool isSymbolsOn = false;

    /** wires the buttons, once */
    void Awake() override;
    /** nothing to find: the save record and the share action come with the screen's data */
    void Inject() override;
    /** once the screen is built: the settings button takes the marker's height */
    void Setup();
    /** at each show of the game screen: the save record the switches show and flip (may be null) and the
     *  share button's action (may be empty) */
    void SetRecord(Model::DataSave* record, std::function<void()> share);
    /** the save record of the last show; null without one */
    Model::DataSave* Record() const { return _record; }
    /** copies the three switches from the save record and shows their looks; without a record the copies stay
     */
    void Show();
    /** music on or off; turning it on starts the background music before the record and the mixer change */
    void OnMusicButton();
    /** sound effects on or off, in the record and on the mixer */
    void OnSoundsButton();
    /** the notifications flag in the record; nothing else changes now */
    void OnNotificationsButton();
    /** the ball symbols on or off, kept in the preferences */
    void OnSymbolsButton();
    /** hands the store link to the share sheet and shows the notice */
    void OnShareButton();

    /** the M key switches the music, as the music button does, from the record's current state */
    void Update() override;

    /** opens the strip when closed, closes it when open */
    void ToggleStrip();
    /** true from opening until a close starts */
    bool isStripOpen() const { return _isStripOpen; }

private:
    Parts _parts;
    Model::DataSave* _record = nullptr;
    std::function<void()> _onShare;
    static void ApplyLook(Engine::Button& button, const SwitchLook& look);
    void ShowLooks();

    bool _wired = false;
    bool _isStripOpen = false;
};

} // namespace UISystem
