#pragma once
// Keeps a folder to one running game: a lock on the file "linkfall.lock" inside it, held for as
// long as the object lives. The system drops the lock when the process ends in any way, so a game
// that was killed never blocks the next start.
//
//   std::string problem;
//   std::optional<Engine::FolderLock> lock = Engine::FolderLock::Acquire(saveFolder, problem);
//   if (!lock) { /* problem: "another copy of the game is using ..." */ }

#include <filesystem>
#include <optional>
#include <string>

namespace Engine
{

class FolderLock
{
public:
    static constexpr const char* fileName = "linkfall.lock";

    /** the lock of the folder, or nothing and the problem when another holder has it or the lock file
     *  cannot be opened; in a folder that cannot be written, a lock through the file as it is, or none when
     *  it is missing (nothing can be overwritten there); never waits */
    static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::string& problem);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    /** gives the lock up */
    ~FolderLock();

private:
    explicit FolderLock(int descriptor) : _descriptor(descriptor) {}
    void Release();

    int _descriptor = -1;
};

} // namespace Engine
