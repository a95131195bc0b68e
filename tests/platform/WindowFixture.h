#pragma once
// A real window on SDL's dummy video driver (set by ctest): no display, a software renderer,
// and the same event queue a desktop has. Events are pushed by the test.

#include "engine/Runtime.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlWindow.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Support
{

class WindowFixture : public RuntimeFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        std::string error;
        window = Platform::SdlWindow::Open("test", Platform::SdlWindow::kStartWidth,
                                           Platform::SdlWindow::kStartHeight, error);
        ASSERT_NE(window, nullptr) << error;
    }

    void TearDown() override
    {
        ReleaseWindowUsers();
        window.reset();
        RuntimeFixture::TearDown();
    }

    /** a derived fixture frees what draws into the window here */
    virtual void ReleaseWindowUsers() {}

    Platform::SdlApp app{Platform::SdlApp::Mode::Windowed};
    std::unique_ptr<Platform::SdlWindow> window;
};

} // namespace Support
