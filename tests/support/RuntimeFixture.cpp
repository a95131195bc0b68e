/*
 * Builds an engine runtime on fresh data and save folders under one temporary root, and advances
 * it in fixed steps. The paths are declared before the runtime and so exist when its options are
 * made, and the reference is bound last to the object the fixture owns. At the end the order is
 * reversed: the runtime goes first, then the folders it may have used.
 */
#include "support/RuntimeFixture.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace Support
{

namespace
{

std::filesystem::path UniqueRoot()
{
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
    {
        if (c == '/' || c == '\\')
        {
            c = '_'; // parameterised test names carry slashes
        }
    }
    // The process id keeps test programs running side by side apart, and the counter does so for
    // fixtures within one process, as in "linkfall-4242-0-PanelTest.Hides".
    auto root = std::filesystem::temp_directory_path() /
                ("linkfall-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(root);
    return root;
}

Engine::RuntimeOptions OptionsFor(const std::filesystem::path& data, const std::filesystem::path& persistent)
{
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(persistent);
    Engine::RuntimeOptions options;
    options.dataPath = data;
    options.persistentDataPath = persistent;
    options.assetPath = LINKFALL_ASSET_DIR;
    options.system = std::make_unique<Engine::RecordingSystemServices>();
    return options;
}

} // namespace

RuntimeFixture::RuntimeFixture()
    : tempRoot(UniqueRoot()), dataPath(tempRoot / "data"), persistentPath(tempRoot / "save"),
      _runtime(std::make_unique<Engine::Runtime>(OptionsFor(dataPath, persistentPath))), runtime(*_runtime)
{
}

// The runtime reference dangles after this, so an override does its own work with the engine
// before it calls this one.
void RuntimeFixture::TearDown()
{
    _runtime.reset();
}

RuntimeFixture::~RuntimeFixture()
{
    // Already empty when TearDown has run. GoogleTest skips TearDown after a fatal failure in a
    // constructor, and the engine must still end before its folders are removed.
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(tempRoot, ignored);
}

void RuntimeFixture::Frames(int n)
{
    for (int i = 0; i < n; ++i)
    {
        runtime.Frame(kFrame);
    }
}

// A part of a frame counts as a whole one: 0.01 s is 1.2 frames, so two run.
void RuntimeFixture::Seconds(double seconds)
{
    // The small slack keeps 0.5 s at 60 frames despite rounding.
    Frames(static_cast<int>(std::ceil(seconds * 120.0 - 1e-9)));
}

Engine::GameObject& RuntimeFixture::MakeObject(std::string name, Engine::GameObject* parent)
{
    return Engine::GameObject::Create(runtime, std::move(name),
                                      parent != nullptr ? parent : &runtime.canvas());
}

Engine::RecordingSystemServices& RuntimeFixture::systemServices()
{
    // The cast holds because OptionsFor puts a RecordingSystemServices into the options of every
    // runtime made here.
    return static_cast<Engine::RecordingSystemServices&>(runtime.system());
}

} // namespace Support
