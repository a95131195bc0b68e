/*
 * Checks that an animator announces a parameter change only when the stored value differs, and
 * that it keeps clip lengths and the time of the last Play.
 */
#include "engine/ui/Animator.h"

#include "engine/Runtime.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using Engine::Animator;
using ::testing::ElementsAre;

class AnimatorTest : public Support::RuntimeFixture
{
};

TEST_F(AnimatorTest, ParameterChangesAreAnnouncedOnlyWhenTheValueChanges)
{
    auto& animator = MakeObject("Button").AddComponent<Animator>();
    const int armed = Animator::StringToHash("IsArmed");
    std::vector<std::pair<int, bool>> changes;
    animator.onParameterChanged.Subscribe([&](int id, bool value) { changes.emplace_back(id, value); });

    EXPECT_FALSE(animator.GetBool(armed));
    animator.SetBool(armed, false);
    animator.SetBool(armed, true);
    // Names and hashes must reach the same parameter, so this repeats the value just set and stays
    // silent; a separate entry would put a third change in the list.
    animator.SetBool("IsArmed", true);
    animator.SetBool(armed, false);
    EXPECT_THAT(changes, ElementsAre(std::pair{armed, true}, std::pair{armed, false}));
    EXPECT_NE(Animator::StringToHash("IsArmed"), Animator::StringToHash("IsOpen"));
}

TEST_F(AnimatorTest, ClipLengthsAndRestartTime)
{
    auto& animator = MakeObject("Popup").AddComponent<Animator>();
    animator.SetClipLength("LevelComplete", 1.25f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("LevelComplete"), 1.25f);
    EXPECT_FLOAT_EQ(animator.GetClipLength("Unknown"), 0.0f);

    // Moves the clock off zero, so that a start time left at zero would fail below.
    Frames(12);
    animator.Play("LevelComplete");
    EXPECT_EQ(animator.currentClip(), "LevelComplete");
    EXPECT_DOUBLE_EQ(animator.clipStartTime(), runtime.time().time());
}

} // namespace
