/*
 * Reads whole files and replaces, sets aside or tidies up files, reporting failure through the
 * return value instead of an exception. A write goes to a temporary file beside the target, is
 * synced where POSIX calls exist, and is then renamed over the target, so a reader finds the old
 * text or the new one. RemoveLeftoverTemporaries recognises those files by the name pattern of
 * TemporaryPathFor, so the two must change together. MoveAside tries one name after another until
 * a rename finds a free one.
 */
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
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
// writers apart; what a killed run leaves is removed by RemoveLeftoverTemporaries at the next start.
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
    // += adds to the file name without a separator: "save.json" in process 4242 becomes
    // "save.json.4242.tmp".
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
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped;
        // EINTR means a signal came before anything was written, and the same bytes are offered
        // again.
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
    // close stands on the left of && so that it runs after a failed write too; its own error also
    // counts as failure.
    ok = ::close(descriptor) == 0 && ok;
    return ok;
}

// Makes the rename itself durable; a folder that cannot be opened is not an error.
void SyncFolder(const fs::path& folder)
{
    // A bare file name has an empty parent path; its rename took place in the current folder.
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
    // If the file cannot be opened, the stream stays failed through write and flush, so the final
    // test covers all three steps. The flush hands the data to the system without forcing it to
    // disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return static_cast<bool>(out);
}

void SyncFolder(const fs::path&) {}

#endif

constexpr int kNumberedAsideNames = 1000;

enum class Rename
{
    Done,
    Taken,
    Failed,
};

// A rename that never replaces a file already at the target, even one that appears meanwhile: a hard
// link fails when the name is taken. Where links are not possible, a checked rename does.
Rename RenameWithoutReplacing(const fs::path& from, const fs::path& to)
{
    std::error_code error;
#if LINKFALL_HAS_POSIX_IO
    if (::link(from.c_str(), to.c_str()) == 0)
    {
        ::unlink(from.c_str());
        return Rename::Done;
    }
    // Other errors, such as a file system without hard links, fall through to the checked rename.
    if (errno == EEXIST)
    {
        return Rename::Taken;
    }
#endif
    // exists follows links and reports false for one whose target is gone; is_symlink catches that
    // case, as the name is still in use.
    if (fs::exists(to, error) || fs::is_symlink(to, error))
    {
        return Rename::Taken;
    }
    fs::rename(from, to, error);
    return error ? Rename::Failed : Rename::Done;
}

// The present moment in UTC to the nanosecond, and the process: "20261223T153000.123456789Z.4242".
std::string MomentName()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
#if LINKFALL_HAS_POSIX_IO
    gmtime_r(&seconds, &utc);
    const long id = static_cast<long>(::getpid());
#else
    utc = *std::gmtime(&seconds);
    const long id = 0;
#endif
    // The part of the second that to_time_t dropped. An implementation may round up instead, which
    // makes this negative; the clamp below then prints zeros, not a minus sign.
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 now - std::chrono::system_clock::from_time_t(seconds))
                                 .count();
    char text[128]; // room for any int the fields could hold, so the name is never cut
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%09lldZ.%ld", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(std::max<std::int64_t>(nanoseconds, 0)), id);
    return text;
}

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
        // Appended, not set with replace_extension, so a dot in the name survives: "level.1"
        // becomes "level.1.json".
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
    // Both kinds of slash are refused on every platform, and so is a zero character, which would
    // end the name early in system calls that take C strings.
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
        // For an empty file this sets the fail bit on text, not on in, so the result is an empty
        // string and not nullopt.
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
        // An empty path would otherwise leave a temporary named only by its suffix in the current
        // folder.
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
        // The new text is already in place here, so the outcome of the folder sync does not change
        // the result.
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
        if (!fs::exists(path, error))
        {
            return std::nullopt;
        }
        // An older file kept aside is never replaced: the next free numbered name is used, and once they
        // are all taken a name with the moment and the process in it, which nothing else can hold.
        for (int index = 0; index <= kNumberedAsideNames; ++index)
        {
            fs::path target = path;
            // With the suffix ".bad", "save.json" goes to "save.json.bad", then "save.json.bad.1"
            // and so on up to "save.json.bad.1000".
            target += index == 0 ? suffix : suffix + "." + std::to_string(index);
            switch (RenameWithoutReplacing(path, target))
            {
            case Rename::Done:
                return target;
            case Rename::Failed:
                return std::nullopt;
            case Rename::Taken:
                // Leaves only the switch; the loop goes on to the next name.
                break;
            }
        }
        // Read once, so the attempts below differ only in their "-1", "-2" ending.
        const std::string moment = MomentName();
        for (int attempt = 0; attempt < kNumberedAsideNames; ++attempt)
        {
            fs::path target = path;
            target += suffix;
            target += "." + moment;
            if (attempt != 0)
            {
                target += "-" + std::to_string(attempt);
            }
            switch (RenameWithoutReplacing(path, target))
            {
            case Rename::Done:
                return target;
            case Rename::Failed:
                return std::nullopt;
            case Rename::Taken:
                break;
            }
        }
        return std::nullopt;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::vector<std::filesystem::path> FileSystem::RemoveLeftoverTemporaries(const std::filesystem::path& path)
{
    std::vector<fs::path> removed;
    try
    {
        const std::string prefix = path.filename().string() + ".";
        const std::string ending = ".tmp";
        const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        std::error_code error;
        // The error_code forms keep iteration from throwing; a folder that cannot be opened or
        // read further ends the loop, and what was removed so far is still returned.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        {
            const std::string name = entry->path().filename().string();
            // The length test also keeps the subtraction below from wrapping: "save.json.tmp"
            // matches the prefix "save.json." and the ending ".tmp" by sharing one dot, but its 13
            // characters are fewer than 10 + 4.
            if (name.size() <= prefix.size() + ending.size() || !name.starts_with(prefix) ||
                !name.ends_with(ending))
            {
                continue;
            }
            const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - ending.size());
            // Only digits can be a process id, so "save.json.old.tmp" stays. The id is not
            // compared with running processes: call this before anything writes to the path.
            if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            {
                continue;
            }
            std::error_code ignored;
            if (entry->is_regular_file(ignored) && fs::remove(entry->path(), ignored))
            {
                removed.push_back(entry->path());
            }
        }
    }
    catch (const std::exception&)
    {
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(removed.begin(), removed.end());
    return removed;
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
        // create_directories returns false for a folder that already exists, so the answer comes
        // from looking at the path; a plain file in its place gives false.
        return fs::is_directory(path, error);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

} // namespace Engine
