#pragma once
// A GoogleTest fixture that owns a whole engine with empty temporary data and save folders,
// made for each test and removed after it. Frames are the fixed 1/120 s of headless runs.
//
//   class PanelTest : public Support::RuntimeFixture {};
//
//   TEST_F(PanelTest, HidesAfterHalfASecond)
//   {
//       Engine::GameObject& panel = MakeObject("Panel");          // under the canvas
//       auto& image = panel.AddComponent<Engine::Image>();
//       runtime.tweens().Fade(image, 0.0f, 0.5f);
//       Seconds(0.5);                                              // 60 frames
//       EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
//       EXPECT_TRUE(std::filesystem::is_empty(persistentPath));
//   }
//
// The runtime ends in TearDown, so components may use members of the derived fixture.

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Support
{

class RuntimeFixture : public ::testing::Test
{
protected:
    static constexpr double kFrame = 1.0 / 120.0;

    RuntimeFixture();
    ~RuntimeFixture() override;
    /** ends the runtime (objects hear OnDisable / OnDestroy) while the derived fixture's members still
        live; an override must call it */
    void TearDown() override;

    /** runs n frames of 1/120 s */
    void Frames(int n);
    /** runs ceil(seconds * 120) frames; 0 or less runs none */
    void Seconds(double seconds);
    /** a new object under parent; null puts it under the canvas */
    Engine::GameObject& MakeObject(std::string name, Engine::GameObject* parent = nullptr);
    /** the stand-in system services the runtime was made with */
    Engine::RecordingSystemServices& systemServices();

    const std::filesystem::path tempRoot;
    const std::filesystem::path dataPath;
    const std::filesystem::path persistentPath;

private:
    std::unique_ptr<Engine::Runtime> _runtime;

protected:
    Engine::Runtime& runtime;
};

} // namespace Support
