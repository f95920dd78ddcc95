#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/core/utility/DynamicArray.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TransferUtility.h"

// A capsule's axis ("m_Direction") has no setter: a game changes it by loading the field. This reads the capsule's
// own stored form back into it with the axis changed (the int that follows the radius and height), as such a load
// does; the shape is left as it was until the capsule's awake or its next re-create. False when the stored form does
// not hold the fields.
inline bool LoadCapsuleDirection(CapsuleCollider& capsule, int32_t direction) {
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    if (!WriteObjectToBuffer(capsule, buffer, 0))
        return false;
    const float radius = capsule.GetRadius(), height = capsule.GetHeight();
    const int32_t current = capsule.GetDirection();
    uint8_t fields[12];
    std::memcpy(fields, &radius, 4);
    std::memcpy(fields + 4, &height, 4);
    std::memcpy(fields + 8, &current, 4);
    uint8_t* const end = buffer.data() + buffer.size();
    uint8_t* const at = std::search(buffer.data(), end, std::begin(fields), std::end(fields));
    if (at == end)
        return false;
    std::memcpy(at + 8, &direction, 4);
    return ReadObjectFromBuffer(capsule, buffer, 0) && capsule.GetDirection() == direction;
}
