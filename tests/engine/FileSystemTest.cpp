/*
 * Checks the file helpers against real files in temporary folders: reading, replacing a file in
 * one step, moving a damaged file aside, clearing leftovers and judging file names. Failure is
 * reported by an empty optional, false or an empty list, so the tests check that result and then
 * what is left on disk. The failing writes matter most, because the earlier content must survive
 * them.
 */
#include "engine/storage/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

using Engine::FileSystem;
using Support::TempFolder;

// The resource path has no extension: ".json" is added below the data folder. "LevelsData" alone
// therefore means a missing LevelsData.json, even though a folder of that name exists.
TEST(FileSystem, LoadResourceReadsTheJsonFileOfTheResourcePath)
{
    TempFolder data;
    std::filesystem::create_directories(data.path() / "LevelsData");
    data.Write("LevelsData/LevelsData.json", "[{\"moves\":5}]");
    const FileSystem files(data.path(), data.path() / "save");

    EXPECT_EQ(files.LoadResource("LevelsData/LevelsData"), "[{\"moves\":5}]");
    EXPECT_EQ(files.LoadResource("LevelsData/Missing"), std::nullopt);
    EXPECT_EQ(files.LoadResource("LevelsData"), std::nullopt);
}

TEST(FileSystem, ReadTextKeepsEveryByteAndRefusesWhatIsNotAFile)
{
    TempFolder folder;
    // The length is given because the text holds a zero byte; without it the string would stop
    // after "with", at 10 bytes instead of 16.
    const std::string bytes("line\r\nwith\0zero\xff", 16);
    folder.Write("bytes.bin", bytes);
    EXPECT_EQ(FileSystem::ReadText(folder.path() / "bytes.bin"), bytes);
    folder.Write("empty.txt", "");
    // An empty file is a successful read of no text, which callers can tell from the missing file
    // below.
    EXPECT_EQ(FileSystem::ReadText(folder.path() / "empty.txt"), "");
    EXPECT_EQ(FileSystem::ReadText(folder.path() / "missing.txt"), std::nullopt);
    EXPECT_EQ(FileSystem::ReadText(folder.path()), std::nullopt);
}

TEST(FileSystem, WriteTextAtomicReplacesTheFileAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    // Far longer than the new text, so any old bytes left behind would show in the comparison.
    folder.Write("prefs.json", std::string(10000, 'o'));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(folder.path() / "prefs.json", "new"));
    EXPECT_EQ(folder.Read("prefs.json"), "new");
    ASSERT_TRUE(FileSystem::WriteTextAtomic(folder.path() / "other.json", ""));
    // The listing must hold just the two targets; a temporary file left by either write would
    // appear here.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other.json", "prefs.json"}));
}

// Three targets that cannot be written: one in a missing folder, one that is itself a folder and
// an empty path. The missing folder must not be created on the way.
TEST(FileSystem, WriteTextAtomicFailsWithoutTouchingAnything)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "taken");
    folder.Write("taken/inside", "kept");

    EXPECT_FALSE(FileSystem::WriteTextAtomic(folder.path() / "missing" / "save.json", "x"));
    EXPECT_FALSE(FileSystem::WriteTextAtomic(folder.path() / "taken", "x"));
    EXPECT_FALSE(FileSystem::WriteTextAtomic("", "x"));

    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
    EXPECT_EQ(folder.Read("taken/inside"), "kept");
}

TEST(FileSystem, FailedWriteKeepsThePreviousContent)
{
    TempFolder folder;
    folder.Write("save.json", "previous");
    // Block the temporary file's name so the write fails before the rename.
    const std::string temporary = "save.json." + std::to_string(::getpid()) + ".tmp";
    // The name carries this process's id, matching the one the write uses, so the folder stands
    // exactly where the temporary file would go.
    std::filesystem::create_directory(folder.path() / temporary);
    // Filling the folder keeps it from being cleared away by a plain remove.
    folder.Write(temporary + "/inside", "x");

    EXPECT_FALSE(FileSystem::WriteTextAtomic(folder.path() / "save.json", "new"));
    EXPECT_EQ(folder.Read("save.json"), "previous");
}

// Each round writes save.json anew because the move takes it away. The plain suffix is used first,
// then .1 and .2, so the earlier copies keep their content.
TEST(FileSystem, MoveAsideNeverReplacesAnEarlierFile)
{
    TempFolder folder;
    const auto file = folder.path() / "save.json";
    folder.Write("save.json", "one");
    EXPECT_EQ(FileSystem::MoveAside(file, ".corrupt"), folder.path() / "save.json.corrupt");
    folder.Write("save.json", "two");
    EXPECT_EQ(FileSystem::MoveAside(file, ".corrupt"), folder.path() / "save.json.corrupt.1");
    folder.Write("save.json", "three");
    EXPECT_EQ(FileSystem::MoveAside(file, ".corrupt"), folder.path() / "save.json.corrupt.2");

    EXPECT_EQ(folder.Read("save.json.corrupt"), "one");
    EXPECT_EQ(folder.Read("save.json.corrupt.1"), "two");
    EXPECT_EQ(folder.Read("save.json.corrupt.2"), "three");
    EXPECT_FALSE(FileSystem::Exists(file));
    // The last round left no file behind, and moving a missing one gives an empty result.
    EXPECT_EQ(FileSystem::MoveAside(file, ".corrupt"), std::nullopt);
}

TEST(FileSystem, MoveAsideStillKeepsTheFileOnceEveryNumberedNameIsTaken)
{
    TempFolder folder;
    folder.Write("save.json.corrupt", "kept 0");
    // Together with the plain name this takes 1001 names, through .1000.
    for (int index = 1; index <= 1000; ++index)
    {
        folder.Write("save.json.corrupt." + std::to_string(index), "kept " + std::to_string(index));
    }
    const auto file = folder.path() / "save.json";
    folder.Write("save.json", "newest");

    const auto first = FileSystem::MoveAside(file, ".corrupt");
    folder.Write("save.json", "newer still");
    const auto second = FileSystem::MoveAside(file, ".corrupt");

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    // Past the numbered names the ending is left open here: it must only differ between the two
    // moves and keep the same prefix and folder.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), folder.path());
    EXPECT_TRUE(first->filename().string().starts_with("save.json.corrupt.")) << *first;
    EXPECT_EQ(folder.Read(first->filename().string()), "newest");
    EXPECT_EQ(folder.Read(second->filename().string()), "newer still");
    EXPECT_EQ(folder.Read("save.json.corrupt.1000"), "kept 1000");
    EXPECT_FALSE(FileSystem::Exists(file));
}

// A temporary is the file's own name, a dot, digits and ".tmp". No digits, a letter among them,
// something after ".tmp" or another file's name all keep a file in place.
TEST(FileSystem, RemoveLeftoverTemporariesTakesOnlyTheFilesOwnTemporaries)
{
    TempFolder folder;
    for (const char* name :
         {"save.json", "save.json.17.tmp", "save.json.4194304.tmp", "save.json..tmp", "save.json.x1.tmp",
          "save.json.17.tmp.old", "prefs.json.17.tmp", "save.json.corrupt"})
    {
        folder.Write(name, "x");
    }
    const auto removed = FileSystem::RemoveLeftoverTemporaries(folder.path() / "save.json");
    EXPECT_EQ(removed, (std::vector<std::filesystem::path>{folder.path() / "save.json.17.tmp",
                                                           folder.path() / "save.json.4194304.tmp"}));
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"prefs.json.17.tmp", "save.json", "save.json..tmp",
                                        "save.json.17.tmp.old", "save.json.corrupt", "save.json.x1.tmp"}));
    // A missing folder is not an error; there is just nothing to remove.
    EXPECT_TRUE(FileSystem::RemoveLeftoverTemporaries(folder.path() / "missing" / "save.json").empty());
}

TEST(FileSystem, EnsureDirectoryMakesParentsAndFailsWhenAFileIsInTheWay)
{
    TempFolder folder;
    EXPECT_TRUE(FileSystem::EnsureDirectory(folder.path() / "a" / "b" / "c"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a" / "b" / "c"));
    // An existing folder counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::EnsureDirectory(folder.path() / "a"));

    folder.Write("file", "x");
    // Fails both when the file has the wanted name and when it stands in the middle of the path.
    EXPECT_FALSE(FileSystem::EnsureDirectory(folder.path() / "file"));
    EXPECT_FALSE(FileSystem::EnsureDirectory(folder.path() / "file" / "sub"));
}

TEST(FileSystem, APlainFileNameCannotReachBeyondItsFolder)
{
    // Dots are refused only when they are the whole name, as in "." and "..", so "a..b" and a
    // leading dot pass.
    for (const char* name : {"Click.wav", "ball_special", "a..b", ".hidden"})
    {
        EXPECT_TRUE(FileSystem::IsPlainFileName(name)) << name;
    }
    // Both kinds of slash are refused wherever they stand. The last entry gives its length, 10, to
    // keep the zero byte inside the name.
    const std::vector<std::string> outside{
        "", ".", "..", "../Click.wav", "sub/Click.wav", "/etc/passwd", "sub\\Click", {"Click\0.wav", 10}};
    for (const std::string& name : outside)
    {
        EXPECT_FALSE(FileSystem::IsPlainFileName(name)) << name;
    }
}
