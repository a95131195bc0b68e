/*
 * A linear search through the completed ids, where a repeated id changes nothing.
 */
#include "base/DataSave.h"

#include <algorithm>

namespace Model
{

bool DataSave::ContainsCompletedTutorial(std::int32_t id) const
{
    return std::find(completedTutorials.begin(), completedTutorials.end(), id) != completedTutorials.end();
}

} // namespace Model
