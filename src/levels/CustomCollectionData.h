#pragma once

namespace Model
{

/** What one move collected; each mode has its own kind. */
class CustomCollectionData
{
public:
    virtual ~CustomCollectionData() = default;

protected:
    CustomCollectionData() = default;
    CustomCollectionData(const CustomCollectionData&) = default;
    CustomCollectionData& operator=(const CustomCollectionData&) = default;
};

} // namespace Model
