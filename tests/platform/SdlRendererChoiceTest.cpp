/*
 * Checks how a renderer is chosen: by the name that OpenGL reports, and by an environment variable
 * that overrides the choice. The first test maps renderer names to whether they draw on the CPU,
 * with small and capital letters mixed. The second sets the variable, calls Choose, and reads both
 * the kind returned and the reason written to the string.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

using Platform::SdlRendererChoice;

TEST(SdlRendererChoice, GlRenderersThatRunOnTheCpuAreNoGpu)
{
    struct Case
    {
        std::string_view glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"LLVMPIPE (LLVM 17)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
         false}, // LLVM compiles for a GPU here
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"virgl (Intel)", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SdlRendererChoice::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(SdlRendererChoice, TheEnvironmentMayNameTheRenderer)
{
    std::string reason;
    ::setenv("LINKFALL_RENDERER", "software", 1);
    EXPECT_EQ(SdlRendererChoice::Choose(reason), SdlRendererChoice::Kind::Software);
    EXPECT_NE(reason.find("LINKFALL_RENDERER"), std::string::npos) << reason;
    ::setenv("LINKFALL_RENDERER", "GPU", 1);
    // The value is understood in capitals here, as it was in small letters above.
    EXPECT_EQ(SdlRendererChoice::Choose(reason), SdlRendererChoice::Kind::Gpu);
    ::unsetenv("LINKFALL_RENDERER");
}

} // namespace
