// make_sprites <outdir>: draws every sprite of the game into <outdir>/<name>.bmp, uncompressed: the game
// reads each at memory speed where inflating PNGs took a good part of the time to its first picture.

#include "BitmapWriter.h"
#include "IconBook.h"
#include "SpriteBook.h"
#include "SymbolBook.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_sprites <outdir>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "make_sprites: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    auto entries = Tools::SpriteBook::Entries();
    for (auto& entry : Tools::IconBook::Entries())
    {
        entries.push_back(std::move(entry));
    }
    for (auto& entry : Tools::SymbolBook::Entries())
    {
        entries.push_back(std::move(entry));
    }
    for (const auto& entry : entries)
    {
        const Tools::Canvas canvas = entry.draw();
        const std::filesystem::path path = folder / (entry.name + ".bmp");
        // A PNG left by an older build would only take room: the game reads the ".bmp" first.
        std::filesystem::remove(folder / (entry.name + ".png"), error);
        std::string message;
        if (!Tools::BitmapWriter::Save(canvas, path, message))
        {
            std::fprintf(stderr, "make_sprites: cannot write %s: %s\n", path.string().c_str(),
                         message.c_str());
            return 1;
        }
    }
    return 0;
}
