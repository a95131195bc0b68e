#pragma once
#include <string>

namespace Engine
{

/** A loaded sound. The back end keeps the samples; the game sees the name and the length. */
class AudioClip
{
public:
    AudioClip(std::string name, float lengthSeconds, int backendId)
        : _name(std::move(name)), _length(lengthSeconds), _backendId(backendId)
    {
    }

    const std::string& name() const { return _name; }
    /** seconds at pitch 1 */
    float length() const { return _length; }
    int backendId() const { return _backendId; }

private:
    std::string _name;
    float _length;
    int _backendId;
};

} // namespace Engine
