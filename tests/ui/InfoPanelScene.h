#pragma once
// One info panel of a mode with its texts, for the panels' tests. A kind names the panel, wires its
// texts under it and makes records of its mode and of another one:
//
//   class ClassicGameInfoPanelTest : public UiTest::InfoPanelScene<UiTest::ClassicPanelKind> {};
//   TEST_F(ClassicGameInfoPanelTest, ...) { panel->Setup(UiTest::ClassicPanelKind::GoodRecord()); }

#include "board/BallConfigLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/ClassicGameData.h"
#include "levels/ColorGameData.h"
#include "levels/TimeGameData.h"
#include "support/RuntimeFixture.h"
#include "ui/ClassicGameInfoPanel.h"
#include "ui/ColorGameInfoPanel.h"
#include "ui/GameViewTemplate.h"
#include "ui/TimeGameInfoPanel.h"

#include <functional>
#include <memory>

namespace UiTest
{

/** a new object under the panel */
using PanelChild = std::function<Engine::GameObject&(const char* name)>;

struct ClassicPanelKind
{
    using Panel = UISystem::ClassicGameInfoPanel;

    static void Wire(Panel& panel, const PanelChild& child)
    {
        panel.m_MovesText = &child("Moves").AddComponent<Engine::Text>();
        panel.m_CurrentTargetText = &child("Current").AddComponent<Engine::Text>();
        panel.m_TargetText = &child("Target").AddComponent<Engine::Text>();
    }
    static std::shared_ptr<Model::ClassicGameData> GoodRecord()
    {
        return std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 40, 18);
    }
    static std::shared_ptr<Model::CustomGameData> WrongRecord()
    {
        return std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 9, 30);
    }
    /** a text the record decides at UpdateInfo, and what GoodRecord's makes it */
    static Engine::Text& Shown(Panel& panel) { return *panel.m_TargetText; }
    static constexpr const char* kShownByGoodRecord = "/40";
};

struct TimePanelKind
{
    using Panel = UISystem::TimeGameInfoPanel;

    static void Wire(Panel& panel, const PanelChild& child)
    {
        panel.m_TimerTextText = &child("Timer").AddComponent<Engine::Text>();
        panel.m_CurrentTargetText = &child("Current").AddComponent<Engine::Text>();
        panel.m_TargetText = &child("Target").AddComponent<Engine::Text>();
    }
    static std::shared_ptr<Model::TimeGameData> GoodRecord()
    {
        return std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 30, 90);
    }
    static std::shared_ptr<Model::CustomGameData> WrongRecord()
    {
        return std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 5, 5);
    }
    static Engine::Text& Shown(Panel& panel) { return *panel.m_TargetText; }
    static constexpr const char* kShownByGoodRecord = "/30";
};

struct ColorPanelKind
{
    using Panel = UISystem::ColorGameInfoPanel;

    /** every ordinary colour but Purple has a ball configuration */
    static void Wire(Panel& panel, const PanelChild& child)
    {
        panel.movesText = &child("Moves").AddComponent<Engine::Text>();
        panel.targetItemsHolder = &child("Items").rectTransform();
        panel.targetItemPrefab = UISystem::GameViewTemplate::ColorTargetItemTemplate();
        for (const Model::BallConfig& config : Model::BallConfigLoader::Defaults().ordinary)
        {
            if (config.BallData().Type() != Model::BallType::Purple)
            {
                panel.ballsConfigs.push_back(config);
            }
        }
    }
    static std::shared_ptr<Model::ColorGameData> Record(const Model::BallCounts& targets, int moves)
    {
        auto record = std::make_shared<Model::ColorGameData>(
            Model::GameType::ColorChallenge, std::make_shared<const Model::BallCounts>(targets), moves);
        record->currentTarget = targets;
        return record;
    }
    static std::shared_ptr<Model::ColorGameData> GoodRecord()
    {
        return Record({{Model::BallType::Red, 4}}, 9);
    }
    static std::shared_ptr<Model::CustomGameData> WrongRecord()
    {
        return std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 5, 5);
    }
    static Engine::Text& Shown(Panel& panel) { return *panel.movesText; }
    static constexpr const char* kShownByGoodRecord = "9";
};

template <typename Kind> class InfoPanelScene : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        panel = &MakeObject("Panel").template AddComponent<typename Kind::Panel>();
        Kind::Wire(*panel,
                   [this](const char* name) -> Engine::GameObject&
                   { return MakeObject(name, &panel->gameObject()); });
    }

    typename Kind::Panel* panel = nullptr;
};

} // namespace UiTest
