// Runs a fuzz target's entry point over files and folders of inputs, one after the other: the seed
// corpus and every input a fuzzer once found become a regular test in any build, g++ included.
//
//   fuzz_save_replay tests/fuzz/corpus/fuzz_save crash-1234

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{

int RunFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        std::cerr << "cannot read " << file << '\n';
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path = argv[i];
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path))
            {
                if (entry.is_regular_file())
                {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
        }
        else
        {
            files.push_back(path);
        }
        for (const auto& file : files)
        {
            failures += RunFile(file);
            ++inputs;
        }
    }
    if (inputs == 0)
    {
        std::cerr << "no inputs\n";
        return 1;
    }
    std::cout << inputs << " inputs read without a finding\n";
    return failures == 0 ? 0 : 1;
}
