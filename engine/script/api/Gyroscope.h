#pragma once

#include <cstdint>

#include "engine/script/api/Quaternion.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {

class Input;

// The device's gyroscope as script code reaches it through Input.gyro. There is one: the index is kept for the
// script API's shape but the engine does not read it.
class Gyroscope : public System::Object {
    TAVRO_SCRIPT_CLASS(Gyroscope, System::Object)

    // The device attitude as the motion sensors reported it last.
    Quaternion attitude();
    static Quaternion attitude_Internal(int32_t idx);

private:
    friend class Input;
    explicit Gyroscope(int32_t index) : m_GyroIndex(index) {}

    int32_t m_GyroIndex = 0;
};

} // namespace TavroEngine
