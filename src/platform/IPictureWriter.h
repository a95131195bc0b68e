#pragma once
// Renders a frame's draw list off screen and writes it as a PNG. The headless loop uses it for
// screenshots, so a run with no display can still show what it drew.

#include "engine/render/DrawList.h"

#include <filesystem>
#include <string>

namespace Platform
{

class IPictureWriter
{
public:
    virtual ~IPictureWriter() = default;

    /** draws the list on a width x height picture and writes it; false and the reason on failure */
    virtual bool WritePng(const Engine::DrawList& list, int width, int height,
                          const std::filesystem::path& file, std::string& error) = 0;
};

} // namespace Platform
