/*
 * Checks a counter that writes a running number into a text: the first value, a lower one and the
 * first after a Reset appear at once, while a higher one is counted up to within kLongest. Show
 * sets the goal and the fixture's clock then moves the number.
 */
#include "ui/CountUp.h"

#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class CountUpTest : public Support::RuntimeFixture
{
protected:
    int Shown() const { return std::stoi(text->text()); }

    Engine::Text* text = &MakeObject("Collected").AddComponent<Engine::Text>();
    UISystem::CountUp count;
};

TEST_F(CountUpTest, AHigherValueIsCountedToAndALowerOneShowsAtOnce)
{
    count.Show(*text, 5);
    EXPECT_EQ(text->text(), "5"); // the first value of a record shows at once

    count.Show(*text, 12);
    EXPECT_EQ(text->text(), "5");
    Seconds(0.12);
    EXPECT_GT(Shown(), 5);
    EXPECT_LT(Shown(), 12);
    // The same total again does not start over.
    const int midway = Shown();
    // Asking for 12 again must leave the running count alone; a restart from 5 would drop below
    // midway.
    count.Show(*text, 12);
    Seconds(1.0 / 120.0);
    EXPECT_GE(Shown(), midway);
    Seconds(UISystem::CountUp::kLongest);
    EXPECT_EQ(text->text(), "12");

    count.Show(*text, 3);
    EXPECT_EQ(text->text(), "3");
    Seconds(0.5);
    EXPECT_EQ(text->text(), "3");
}

TEST_F(CountUpTest, ABigJumpTakesNoLongerThanHalfASecondAndAResetShowsTheNextValueAtOnce)
{
    count.Show(*text, 0);
    count.Show(*text, 400);
    Seconds(UISystem::CountUp::kLongest + 1.0 / 120.0);
    EXPECT_EQ(text->text(), "400");

    count.Reset();
    count.Show(*text, 650);
    EXPECT_EQ(text->text(), "650");
}

} // namespace
