#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#if __has_include(<sys/file.h>)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define LINKFALL_HAS_FLOCK 1
#else
#define LINKFALL_HAS_FLOCK 0
#endif

namespace Engine
{

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& problem)
{
#if LINKFALL_HAS_FLOCK
    const std::filesystem::path file = folder / fileName;
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 && (errno == EROFS || errno == EACCES))
    {
        // A folder the game may not write, where no copy can overwrite the save: a lock through a read-only
        // descriptor (flock needs no more), or none when the file cannot be made, and the game plays on.
        descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 && errno == ENOENT)
        {
            return FolderLock(-1);
        }
    }
    if (descriptor < 0)
    {
        problem = "the lock file '" + file.string() + "' cannot be opened (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    int result = 0;
    do
    {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        const int cause = errno;
        ::close(descriptor);
        problem =
            cause == EWOULDBLOCK
                ? "another copy of the game is using the save folder '" + folder.string() + "'"
                : "the save folder '" + folder.string() + "' cannot be locked (" + std::strerror(cause) + ")";
        return std::nullopt;
    }
    return FolderLock(descriptor);
#else
    (void)folder;
    (void)problem;
    return FolderLock(-1);
#endif
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

FolderLock::~FolderLock()
{
    Release();
}

void FolderLock::Release()
{
#if LINKFALL_HAS_FLOCK
    if (_descriptor >= 0)
    {
        // Closing the last descriptor of the open file gives the lock up.
        ::close(_descriptor);
    }
#endif
    _descriptor = -1;
}

} // namespace Engine
