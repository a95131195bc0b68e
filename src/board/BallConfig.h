#pragma once
#include "board/BallData.h"

#include <string>

namespace Model
{

/** An authored ball kind (from data/Balls.json); hands out copies of its record. */
class BallConfig
{
public:
    BallConfig() = default;
    BallConfig(std::string name, BallData data) : _name(std::move(name)), m_BallData(std::move(data)) {}

    /** the asset's name, e.g. "RedBall" */
    const std::string& name() const { return _name; }
    /** a copy: changing it leaves the asset as it is */
    Model::BallData BallData() const { return m_BallData; }

private:
    std::string _name;
    Model::BallData m_BallData;
};

} // namespace Model
