/*
 * Stores flags by hashed name and clip lengths by name, and notes when a clip was started. Setting
 * a flag raises an event only if the value that GetBool reports has changed.
 */
#include "engine/ui/Animator.h"

#include "engine/Runtime.h"

#include <cstdint>

namespace Engine
{

int Animator::StringToHash(std::string_view name)
{
    // FNV-1a: stable across runs and builds.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetBool(int id, bool value)
{
    // A new id is stored at once; for a known id try_emplace leaves the old value in place for the
    // comparison below.
    auto [it, inserted] = _bools.try_emplace(id, value);
    if (!inserted)
    {
        if (it->second == value)
        {
            return;
        }
        it->second = value;
    }
    else if (!value)
    {
        return; // unset parameters read false already
    }
    // Raised after the store, so a handler calling GetBool sees the new value.
    onParameterChanged.Raise(id, value);
}

bool Animator::GetBool(int id) const
{
    const auto it = _bools.find(id);
    return it != _bools.end() && it->second;
}

float Animator::GetClipLength(std::string_view clip) const
{
    const auto it = _clipLengths.find(std::string(clip));
    return it != _clipLengths.end() ? it->second : 0.0f;
}

void Animator::SetClipLength(std::string clip, float seconds)
{
    _clipLengths[std::move(clip)] = seconds;
}

void Animator::Play(std::string clip)
{
    _currentClip = std::move(clip);
    _clipStartTime = runtime().time().time();
}

} // namespace Engine
