/*
 * Shows the moves left and a row of items, one for each target colour that has a ball
 * configuration. Setup rebuilds the row from the record's targets; UpdateInfo then feeds the items
 * from its currentTarget, matching them by ball type through targetItems. Symbols are applied at
 * the end of a rebuild and again whenever the setting changes.
 */
#include "ui/ColorGameInfoPanel.h"

#include "board/BallSymbols.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ColorTargetItem.h"

#include <string>

namespace UISystem
{

ColorGameInfoPanel::ColorGameInfoPanel(Engine::GameObject& gameObject, Parts parts)
    : AbstractGameInfoPanel(gameObject), _parts(parts)
{
    gameType = Model::GameType::ColorChallenge;
}

void ColorGameInfoPanel::Setup(const std::shared_ptr<const Model::CustomGameData>& data)
{
    if (auto colour = Checked<Model::ColorGameData>(data))
    {
        _data = std::move(colour);
    }
    if (_data == nullptr)
    {
        return;
    }
    _parts.movesText.SetText(std::to_string(_data->movesCount));
    // Cleared before the check for targets, so a record without them leaves an empty row instead
    // of the previous items. It also creates the map that the loop below writes into.
    ClearItems();
    if (_data->targets == nullptr || !targetItemPrefab.IsSet())
    {
        return;
    }
    std::vector<ColorTargetItem*> made;
    for (const auto& [type, count] : *_data->targets)
    {
        const Model::BallConfig* config = FindConfig(type);
        if (config == nullptr)
        {
            Engine::Log::Error(kBallNotFoundError, Model::BallTypeName(type));
            continue;
        }
        Engine::GameObject& copy =
            targetItemPrefab.Instantiate(runtime(), &_parts.targetItemsHolder.gameObject());
        auto* item = copy.GetComponent<ColorTargetItem>();
        if (item == nullptr)
        {
            // Every copy of the template would lack it: one line, no items.
            Engine::Log::Error(kNoItemError, targetItemPrefab.name());
            // The copy was already made under the holder, so it has to be destroyed before the
            // loop is left.
            copy.Destroy();
            break;
        }
        item->Setup(config->BallData().Color(), count);
        (*targetItems)[type] = item;
        made.push_back(item);
    }
    // The vector holds just the items really made, so a colour skipped for want of a configuration
    // leaves no gap in the row.
    ArrangeItems(made);
    // Setup runs again for each new record; the connection check keeps it to one subscription, so
    // a change is not handled several times.
    if (symbols != nullptr && !_symbolsChanged.IsConnected())
    {
        _symbolsChanged = symbols->OnChanged.Subscribe([this](bool shown) { ShowSymbols(shown); });
    }
    // The event reports later changes only, so the new items get the present state here.
    ShowSymbols(symbols != nullptr && symbols->IsShown());
}

void ColorGameInfoPanel::ShowSymbols(bool shown)
{
    if (!targetItems.has_value())
    {
        return;
    }
    for (auto& [type, item] : *targetItems)
    {
        item->SetSymbol(Gameplay::BallSymbols::SpriteOf(type), shown);
    }
}

void ColorGameInfoPanel::UpdateInfo()
{
    if (_data == nullptr)
    {
        return;
    }
    _parts.movesText.SetText(std::to_string(_data->movesCount));
    if (!targetItems.has_value())
    {
        return;
    }
    for (const auto& [type, count] : _data->currentTarget)
    {
        const auto found = targetItems->find(type);
        if (found != targetItems->end())
        {
            found->second->UpdateTarget(count);
        }
    }
}

const Model::BallConfig* ColorGameInfoPanel::FindConfig(Model::BallType type) const
{
    for (const Model::BallConfig& config : ballsConfigs)
    {
        if (config.BallData().Type() == type)
        {
            return &config;
        }
    }
    return nullptr;
}

void ColorGameInfoPanel::ClearItems()
{
    if (targetItems.has_value())
    {
        for (auto& [type, item] : *targetItems)
        {
            // The map holds plain pointers to the items, so their objects are destroyed through it
            // before it is emptied.
            item->gameObject().Destroy();
        }
        targetItems->clear();
    }
    else
    {
        targetItems.emplace();
    }
}

void ColorGameInfoPanel::ArrangeItems(const std::vector<ColorTargetItem*>& items) const
{
    // Besides having nothing to place, an empty list would make the unsigned size() - 1 wrap round
    // to a huge number.
    if (items.empty())
    {
        return;
    }
    // Side by side, the row centred in the holder, in the map's colour order.
    const float first = -itemSpacing * static_cast<float>(items.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Engine::RectTransform& rect = items[i]->rectTransform();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With a spacing of 150, three items stand at -150, 0 and 150, two at -75 and 75, and a
        // single one at 0, measured from the holder's centre.
        rect.SetAnchoredPosition({first + itemSpacing * static_cast<float>(i), 0.0f});
    }
}

} // namespace UISystem
