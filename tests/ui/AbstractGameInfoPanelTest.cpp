/*
 * Runs the same two tests against three kinds of info panel. Each kind supplies a fitting record,
 * a wrong one, and the text object with its expected content. Both tests hand over a wrong record
 * and then null, and check that each is logged while the panel's record and text stay as they
 * were.
 */
#include "ui/AbstractGameInfoPanel.h"

#include "InfoPanelScene.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kWrongData = "You are trying to set wrong data type!";

// The base class depends on the template parameter, so the tests must reach its members through
// this->.
template <typename Kind> class AbstractGameInfoPanelTest : public UiTest::InfoPanelScene<Kind>
{
};

using PanelKinds = ::testing::Types<UiTest::ClassicPanelKind, UiTest::TimePanelKind, UiTest::ColorPanelKind>;
TYPED_TEST_SUITE(AbstractGameInfoPanelTest, PanelKinds);

TYPED_TEST(AbstractGameInfoPanelTest, ARecordOfAnotherModeOrNoneLogsAnErrorEachAndThePreviousOneStays)
{
    const auto kept = TypeParam::GoodRecord();
    this->panel->Setup(kept);
    // Capturing starts after the good record is in, so the expected count of two is one error for
    // the wrong record and one for null, with none from UpdateInfo.
    Engine::LogCapture capture;

    this->panel->Setup(TypeParam::WrongRecord());
    this->panel->Setup(nullptr);
    this->panel->UpdateInfo();

    EXPECT_EQ(capture.Count(kWrongData), 2);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, kWrongData));
    EXPECT_EQ(this->panel->data(), kept.get());
    EXPECT_EQ(TypeParam::Shown(*this->panel).text(), TypeParam::kShownByGoodRecord);
}

TYPED_TEST(AbstractGameInfoPanelTest, BeforeAnyGoodRecordAWrongOneAndAnUpdateChangeNothing)
{
    // The dash is a marker: if UpdateInfo wrote anything without a record, it would be gone.
    TypeParam::Shown(*this->panel).SetText("-");
    Engine::LogCapture capture;

    this->panel->Setup(TypeParam::WrongRecord());
    this->panel->Setup(nullptr);
    this->panel->UpdateInfo();

    EXPECT_EQ(capture.Count(kWrongData), 2);
    EXPECT_EQ(this->panel->data(), nullptr);
    EXPECT_EQ(TypeParam::Shown(*this->panel).text(), "-");
}

} // namespace
