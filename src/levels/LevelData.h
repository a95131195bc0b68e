#pragma once

namespace Model
{

/** A level of the level list; its class decides the mode the level is played in. */
class LevelData
{
public:
    virtual ~LevelData() = default;

protected:
    LevelData() = default;
    LevelData(const LevelData&) = default;
    LevelData& operator=(const LevelData&) = default;
};

} // namespace Model
