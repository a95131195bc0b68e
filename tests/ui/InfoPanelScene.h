/*
 * Builds one info panel with its child texts before each test, for whichever mode the test class
 * picks. InfoPanelScene is a template over a kind, a struct of static functions and constants that
 * it uses without a common base class. SetUp hands the kind an object and a function that makes
 * children under it, and keeps the panel that comes back. Tests then feed the panel records from
 * the same kind and compare the text it shows with the kind's expected string.
 */
#pragma once
// One info panel of a mode with its texts, for the panels' tests. A kind names the panel, makes it with
// its texts under it and makes records of its mode and of another one:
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

    static Panel& Make(Engine::GameObject& object, const PanelChild& child)
    {
        // Parts is filled by position, so the order of the children must follow its fields. The
        // texts are arguments here, which means they exist before the panel component is
        // constructed.
        return object.AddComponent<Panel>(Panel::Parts{child("Moves").AddComponent<Engine::Text>(),
                                                       child("Current").AddComponent<Engine::Text>(),
                                                       child("Target").AddComponent<Engine::Text>()});
    }
    static std::shared_ptr<Model::ClassicGameData> GoodRecord()
    {
        return std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 40, 18);
    }
    // Returned through the base type, so a test can pass another mode's record where the panel
    // takes any CustomGameData.
    static std::shared_ptr<Model::CustomGameData> WrongRecord()
    {
        return std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 9, 30);
    }
    /** a text the record decides at UpdateInfo, and what GoodRecord's makes it */
    static Engine::Text& Shown(Panel& panel) { return panel.parts().m_TargetText; }
    // Tied to GoodRecord: its target of 40 gives "/40", so the two have to change together.
    static constexpr const char* kShownByGoodRecord = "/40";
};

struct TimePanelKind
{
    using Panel = UISystem::TimeGameInfoPanel;

    static Panel& Make(Engine::GameObject& object, const PanelChild& child)
    {
        return object.AddComponent<Panel>(Panel::Parts{child("Timer").AddComponent<Engine::Text>(),
                                                       child("Current").AddComponent<Engine::Text>(),
                                                       child("Target").AddComponent<Engine::Text>()});
    }
    static std::shared_ptr<Model::TimeGameData> GoodRecord()
    {
        return std::make_shared<Model::TimeGameData>(Model::GameType::TimeChallenge, 30, 90);
    }
    static std::shared_ptr<Model::CustomGameData> WrongRecord()
    {
        return std::make_shared<Model::ClassicGameData>(Model::GameType::Classic, 5, 5);
    }
    static Engine::Text& Shown(Panel& panel) { return panel.parts().m_TargetText; }
    // Comes from the target of 30 in GoodRecord, not from its 90 seconds.
    static constexpr const char* kShownByGoodRecord = "/30";
};

struct ColorPanelKind
{
    using Panel = UISystem::ColorGameInfoPanel;

    /** every ordinary colour but Purple has a ball configuration */
    static Panel& Make(Engine::GameObject& object, const PanelChild& child)
    {
        auto& panel = object.AddComponent<Panel>(
            Panel::Parts{child("Moves").AddComponent<Engine::Text>(), child("Items").rectTransform()});
        // The prefab and the ball configurations are plain members set after construction, so both
        // must be in place before a test gives the panel a record.
        panel.targetItemPrefab = UISystem::GameViewTemplate::ColorTargetItemTemplate();
        for (const Model::BallConfig& config : Model::BallConfigLoader::Defaults().ordinary)
        {
            // Leaving Purple out lets a test name a colour for which ballsConfigs has no entry.
            if (config.BallData().Type() != Model::BallType::Purple)
            {
                panel.ballsConfigs.push_back(config);
            }
        }
        return panel;
    }
    static std::shared_ptr<Model::ColorGameData> Record(const Model::BallCounts& targets, int moves)
    {
        auto record = std::make_shared<Model::ColorGameData>(
            Model::GameType::ColorChallenge, std::make_shared<const Model::BallCounts>(targets), moves);
        // Counts here are what is still to collect, so starting equal to the targets means nothing
        // has been collected yet. It is a separate copy, so a test can lower it without touching
        // the shared targets.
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
    // This kind is checked through the moves text, which is why the expected string is the 9 moves
    // of GoodRecord with no slash, and not its target of 4.
    static Engine::Text& Shown(Panel& panel) { return panel.parts().movesText; }
    static constexpr const char* kShownByGoodRecord = "9";
};

template <typename Kind> class InfoPanelScene : public Support::RuntimeFixture
{
protected:
    void SetUp() override
    {
        Engine::GameObject& object = MakeObject("Panel");
        // The function captures the panel's object so that new children land under it; Make uses
        // it during this call and does not keep it.
        panel = &Kind::Make(object,
                            [this, &object](const char* name) -> Engine::GameObject&
                            { return MakeObject(name, &object); });
    }

    // Set in SetUp and not owned here: the component belongs to its game object.
    typename Kind::Panel* panel = nullptr;
};

} // namespace UiTest
