#pragma once

#include <cstdint>

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/List.h"
#include "platform/runtime/String.h"

// The reference world's probe: a script component with a field of every form the content description can set, which
// reports the values it was loaded with when it starts (so a headless run shows what the level data held), and
// places the prefab named by `rider` into the level, reports whether it plays its clip `riderClip` by itself, and
// reports how high its animation lifts the rider's hips.
namespace DemoGame {

enum class eProbeMode : int32_t { Idle = 0, Ride = 1, Jump = 2 };
}
TAVRO_DECLARE_SCRIPT_TYPE(DemoGame::eProbeMode)

namespace DemoGame {

// A nested record of the probe (serialized by value, in arrays and alone).
class cProbeRow : public System::Object {
    TAVRO_SCRIPT_CLASS(cProbeRow, System::Object)
public:
    System::String name;
    float weight = 0.0f;
    eProbeMode mode = eProbeMode::Idle;
};

class ReferenceProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ReferenceProbe, TavroEngine::ScriptBehaviour)
public:
    int32_t count = 0;
    float scale = 1.0f;
    bool enabledFlag = false;
    System::String label;
    eProbeMode mode = eProbeMode::Idle;
    TavroEngine::Vector3 offset;
    TavroEngine::Color tint;
    TavroEngine::Rect area;
    Ref<System::Array<Ref<cProbeRow>>> rows;
    Ref<System::Collections::Generic::List<int32_t>> steps;
    Ref<cProbeRow> lead;
    Obj<TavroEngine::Transform> target;
    Obj<TavroEngine::GameObject> rider;
    System::String riderClip; // the clip the placed rider's legacy animation should be playing
    Obj<TavroEngine::Object> note;

    void Start();
    void Update();

private:
    Obj<TavroEngine::GameObject> m_Placed;
    int32_t m_Updates = 0;
};

} // namespace DemoGame
