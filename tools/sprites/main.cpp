// make_sprites <outdir>: draws every sprite of the game into <outdir>/<name>.png, a large opaque one
// (the background) into <outdir>/<name>.bmp.

#include "BitmapWriter.h"
#include "IconBook.h"
#include "PngWriter.h"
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
        const bool bitmap = Tools::BitmapWriter::Suits(canvas);
        const std::filesystem::path path = folder / (entry.name + (bitmap ? ".bmp" : ".png"));
        // The game reads a ".bmp" before a ".png": a picture that changed form leaves no old copy behind.
        std::filesystem::remove(folder / (entry.name + (bitmap ? ".png" : ".bmp")), error);
        std::string message;
        if (bitmap ? !Tools::BitmapWriter::Save(canvas, path, message)
                   : !Tools::PngWriter::Save(canvas, path, message))
        {
            std::fprintf(stderr, "make_sprites: cannot write %s: %s\n", path.string().c_str(),
                         message.c_str());
            return 1;
        }
    }
    return 0;
}
