/*
 * Runs a foldable strip of setting switches. Each switch handler flips its own flag, repaints its
 * button and then passes the new value to whichever of the save record, sound player and ball
 * symbols it concerns. The flags are working copies: Show reloads them from the record and the
 * symbols object, and it runs before the strip is toggled or the M key acts, so a change made
 * elsewhere is picked up first. The record and the share action arrive through SetRecord and may
 * be absent.
 */
#include "ui/SettingsSubView.h"

#include "base/DataSave.h"
#include "board/BallSymbols.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/SFXPlayer.h"
#include "ui/ShareNotice.h"

#include <utility>

namespace UISystem
{

namespace
{

// A strip folded to nothing would make its transform singular; this is too thin to see.
constexpr float kFoldedScale = 0.02f;

void Wire(Engine::Button& button, std::function<void()> action)
{
    button.onClick.Subscribe(std::move(action));
}

} // namespace

SettingsSubView::SettingsSubView(Engine::GameObject& gameObject, Parts parts)
    : Component(gameObject), _parts(parts)
{
}

void SettingsSubView::Update()
{
    if (runtime().input().GetKeyDown(Engine::Key::M))
    {
        // Reloads the flags first, so the flip starts from the saved value and not from an old
        // copy.
        Show();
        OnMusicButton();
    }
}

void SettingsSubView::Awake()
{
    // A second round of subscriptions would make one press flip a switch twice and so change
    // nothing.
    if (_wired)
    {
        return;
    }
    _wired = true;
    Wire(_parts.m_ShowSettingsButton,
         [this]
         {
             Show();
             ToggleStrip();
         });
    Wire(_parts.m_MusicButton, [this] { OnMusicButton(); });
    Wire(_parts.m_SoundsButton, [this] { OnSoundsButton(); });
    Wire(_parts.m_NotificationsButton, [this] { OnNotificationsButton(); });
    Wire(_parts.m_SymbolsButton, [this] { OnSymbolsButton(); });
    Wire(_parts.m_ShareButton, [this] { OnShareButton(); });
}

void SettingsSubView::Inject() {}

void SettingsSubView::SetRecord(Model::DataSave* record, std::function<void()> share)
{
    // The record is not owned: it has to stay alive until another one, or null, is set.
    _record = record;
    _onShare = std::move(share);
}

void SettingsSubView::Setup()
{
    Inject();
    Engine::RectTransform& rect = _parts.m_SettingsButton.rectTransform();
    // Only the height is taken from the marker; the button keeps its own x.
    rect.SetAnchoredPosition({rect.anchoredPosition().x, _parts.m_SettingsPosition.anchoredPosition().y});
}

void SettingsSubView::Show()
{
    if (const Model::DataSave* record = Record())
    {
        isMusicOn = record->IsMusicOn();
        isSoundsOn = record->IsSoundsOn();
        isNotificationsOn = record->IsNotificationsOn();
    }
    // The symbols state is held by the board's object and not by the record, so it is read even
    // when there is no record.
    if (_parts.m_Symbols != nullptr)
    {
        isSymbolsOn = _parts.m_Symbols->IsShown();
    }
    ShowLooks();
}

void SettingsSubView::OnMusicButton()
{
    isMusicOn = !isMusicOn;
    ApplyLook(_parts.m_MusicButton, isMusicOn ? m_MusicOnSprite : m_MusicOffSprite);
    // Only turning the music on starts the track; turning it off goes through the mixer call
    // below.
    if (isMusicOn && _parts.sfxPlayer != nullptr)
    {
        _parts.sfxPlayer->Play(Services::SoundType::BackgroundMusic);
    }
    if (Model::DataSave* record = Record())
    {
        record->SetMusic(isMusicOn);
    }
    if (_parts.sfxPlayer != nullptr)
    {
        _parts.sfxPlayer->MuteMusic(isMusicOn);
    }
}

void SettingsSubView::OnSoundsButton()
{
    isSoundsOn = !isSoundsOn;
    ApplyLook(_parts.m_SoundsButton, isSoundsOn ? m_SoundsOnSprite : m_SoundsOffSprite);
    if (Model::DataSave* record = Record())
    {
        record->SetSounds(isSoundsOn);
    }
    if (_parts.sfxPlayer != nullptr)
    {
        _parts.sfxPlayer->MuteSounds(isSoundsOn);
    }
}

void SettingsSubView::OnNotificationsButton()
{
    isNotificationsOn = !isNotificationsOn;
    ApplyLook(_parts.m_NotificationsButton,
              isNotificationsOn ? m_NotificationsOnSprite : m_NotificationsOffSprite);
    if (Model::DataSave* record = Record())
    {
        record->SetNotifications(isNotificationsOn);
    }
}

void SettingsSubView::OnSymbolsButton()
{
    isSymbolsOn = !isSymbolsOn;
    ApplyLook(_parts.m_SymbolsButton, isSymbolsOn ? m_SymbolsOnSprite : m_SymbolsOffSprite);
    if (_parts.m_Symbols != nullptr)
    {
        _parts.m_Symbols->SetShown(isSymbolsOn);
    }
}

void SettingsSubView::OnShareButton()
{
    // Without an action there is nothing to confirm, so the notice stays hidden as well.
    if (!_onShare)
    {
        return;
    }
    _onShare();
    _parts.m_ShareNotice.Show();
}

void SettingsSubView::ToggleStrip()
{
    Engine::TweenManager& tweens = runtime().tweens();
    Engine::RectTransform& strip = _parts.m_SettingsStrip.rectTransform();
    // Ends a fold still under way. Its completion step would otherwise deactivate the strip just
    // after it had been opened again.
    tweens.Kill(_parts.m_SettingsStrip);
    _isStripOpen = !_isStripOpen;
    if (_isStripOpen)
    {
        _parts.m_SettingsStrip.SetActive(true);
        // Opening starts from the folded width each time, even if a close was interrupted halfway;
        // the height stays at 1, so the strip unfolds sideways.
        strip.SetLocalScale({kFoldedScale, 1.0f});
        tweens.Scale(strip, Engine::Vector2::One(), kOpenTime).SetEase(Engine::Ease::OutBack);
        return;
    }
    Engine::GameObject* object = &_parts.m_SettingsStrip;
    // Closing starts from the current width, so a press during the opening folds the strip from
    // where it stands. It is deactivated only at the end, to remain visible while it folds.
    tweens.Scale(strip, {kFoldedScale, 1.0f}, kCloseTime)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([object] { object->SetActive(false); });
}

// Paints one state onto a switch button. Plate, "Icon" and "Slash" are each optional, and a
// missing one is skipped while the rest are still painted.
void SettingsSubView::ApplyLook(Engine::Button& button, const SwitchLook& look)
{
    Engine::GameObject& object = button.gameObject();
    if (auto* plate = object.GetComponent<Engine::Image>())
    {
        plate->SetColor(look.plateColor);
    }
    if (Engine::GameObject* iconObject = object.Find("Icon"))
    {
        if (auto* icon = iconObject->GetComponent<Engine::Image>())
        {
            // A look without a sprite name changes only the tint and keeps the icon already there.
            if (!look.sprite.empty())
            {
                icon->SetSprite(look.sprite);
            }
            icon->SetColor(look.iconColor);
        }
    }
    if (Engine::GameObject* slash = object.Find("Slash"))
    {
        slash->SetActive(look.slashed);
    }
}

// Repaints from the flags alone and changes no setting, so it can be repeated freely.
void SettingsSubView::ShowLooks()
{
    ApplyLook(_parts.m_MusicButton, isMusicOn ? m_MusicOnSprite : m_MusicOffSprite);
    ApplyLook(_parts.m_SoundsButton, isSoundsOn ? m_SoundsOnSprite : m_SoundsOffSprite);
    ApplyLook(_parts.m_NotificationsButton,
              isNotificationsOn ? m_NotificationsOnSprite : m_NotificationsOffSprite);
    ApplyLook(_parts.m_SymbolsButton, isSymbolsOn ? m_SymbolsOnSprite : m_SymbolsOffSprite);
}

} // namespace UISystem
