#pragma once
#include "board/BallConfig.h"
#include "board/BallType.h"
#include "engine/core/Event.h"
#include "engine/scene/Prefab.h"
#include "levels/ColorGameData.h"
#include "ui/AbstractGameInfoPanel.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{
class RectTransform;
class Text;
} // namespace Engine

namespace Gameplay
{
class BallSymbols;
}

namespace UISystem
{

class ColorTargetItem;

/** Moves left and one item per target colour with the number of balls of that colour still to collect. */
class ColorGameInfoPanel final : public AbstractGameInfoPanel
{
public:
    static constexpr const char* kBallNotFoundError = "{0} : Ball not found!";
    static constexpr const char* kNoItemError =
        "ColorGameInfoPanel: the item template {0} makes no ColorTargetItem";

    /** the panel's widgets, made by the screen's template before the panel */
    struct Parts
    {
        Engine::Text& movesText;
        /** the items are made under it, side by side and centred */
        Engine::RectTransform& targetItemsHolder;
    };

    ColorGameInfoPanel(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    // Set when the screen is built.
    /** one colour item; its root carries a ColorTargetItem (a template without one makes no items) */
    Engine::Prefab targetItemPrefab;
    /** where an item takes its colour from: the first configuration of its ball type */
    std::vector<Model::BallConfig> ballsConfigs;
    /** distance between the centres of neighbouring items, in canvas units */
    float itemSpacing = 150.0f;
    /** whether the items show the shapes of their colours, as the balls do; may be absent */
    Gameplay::BallSymbols* symbols = nullptr;

    /** the items made by the last Setup, by ball type; empty before the first */
    std::optional<std::map<Model::BallType, ColorTargetItem*>> targetItems;

    /** takes a colour record (any other kind: an error line, the previous record is used) and rebuilds the
     *  items; a colour without a ball configuration gets an error line and no item */
    void Setup(const std::shared_ptr<const Model::CustomGameData>& data) override;
    /** moves and each item's count from the record; a colour without an item is skipped */
    void UpdateInfo() override;

    /** the record in use; null before the first good Setup */
    const Model::ColorGameData* data() const { return _data.get(); }

private:
    const Model::BallConfig* FindConfig(Model::BallType type) const;
    void ClearItems();
    void ArrangeItems(const std::vector<ColorTargetItem*>& items) const;
    void ShowSymbols(bool shown);

    Parts _parts;
    std::shared_ptr<const Model::ColorGameData> _data;
    Engine::ScopedConnection _symbolsChanged;
};

} // namespace UISystem
