#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define LINKFALL_HAS_POSIX_IO 1
#else
#define LINKFALL_HAS_POSIX_IO 0
#endif

namespace Engine
{

namespace
{

namespace fs = std::filesystem;

// A name next to the target, so the final rename never crosses file systems. The process id keeps
// two running games apart; a leftover from a crashed run is simply truncated and reused.
fs::path TemporaryPathFor(const fs::path& path)
{
#if LINKFALL_HAS_POSIX_IO
    const long id = static_cast<long>(::getpid());
#else
    const long id = 0;
#endif
    // Appended piece by piece: one concatenated temporary trips a false -Wrestrict in g++ 12 at -O3.
    std::string suffix = ".";
    suffix.append(std::to_string(id));
    suffix.append(".tmp");
    fs::path temporary = path;
    temporary += suffix;
    return temporary;
}

#if LINKFALL_HAS_POSIX_IO

bool WriteAll(int descriptor, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteAndSync(const fs::path& path, const std::string& text)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        return false;
    }
    bool ok = WriteAll(descriptor, text);
    // The data must be on disk before the rename makes it the real file.
    ok = ok && ::fsync(descriptor) == 0;
    ok = ::close(descriptor) == 0 && ok;
    return ok;
}

// Makes the rename itself durable; a folder that cannot be opened is not an error.
void SyncFolder(const fs::path& folder)
{
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int descriptor = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

#else

bool WriteAndSync(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return static_cast<bool>(out);
}

void SyncFolder(const fs::path&) {}

#endif

} // namespace

FileSystem::FileSystem(std::filesystem::path dataPath, std::filesystem::path persistentDataPath)
    : _dataPath(std::move(dataPath)), _persistentDataPath(std::move(persistentDataPath))
{
}

std::optional<std::string> FileSystem::LoadResource(const std::string& resourcePath) const
{
    try
    {
        fs::path file = _dataPath / resourcePath;
        file += ".json";
        return ReadText(file);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

bool FileSystem::IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool FileSystem::Exists(const std::filesystem::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> FileSystem::ReadText(const std::filesystem::path& path)
{
    try
    {
        std::error_code error;
        if (!fs::is_regular_file(path, error))
        {
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
        {
            return std::nullopt;
        }
        return text.str();
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

bool FileSystem::WriteTextAtomic(const std::filesystem::path& path, const std::string& text)
{
    try
    {
        std::error_code error;
        if (path.empty() || fs::is_directory(path, error))
        {
            return false;
        }
        const fs::path temporary = TemporaryPathFor(path);
        if (!WriteAndSync(temporary, text))
        {
            fs::remove(temporary, error);
            return false;
        }
        fs::rename(temporary, path, error);
        if (error)
        {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
        SyncFolder(path.parent_path());
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::optional<std::filesystem::path> FileSystem::MoveAside(const std::filesystem::path& path,
                                                           const std::string& suffix)
{
    try
    {
        std::error_code error;
        fs::path target = path;
        target += suffix;
        // An older file kept aside is never replaced: the next free numbered name is used.
        for (int index = 1; fs::exists(target, error); ++index)
        {
            if (index > 1000)
            {
                return std::nullopt;
            }
            target = path;
            target += suffix + "." + std::to_string(index);
        }
        fs::rename(path, target, error);
        if (error)
        {
            return std::nullopt;
        }
        return target;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

bool FileSystem::EnsureDirectory(const std::filesystem::path& path)
{
    try
    {
        std::error_code error;
        if (path.empty())
        {
            return true;
        }
        fs::create_directories(path, error);
        return fs::is_directory(path, error);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace Engine
