#pragma once

// The last seconds of a time-limited stage in big digits in the middle of the screen: "3", "2", "1" and "0" pop one
// second apart (each fades in over 0.15 s, grows from 1x to 2x over 0.8 s, fades out over 0.25 s while growing on
// to 2.3125x, each later digit in front of the one before), and all are removed 5 s after the start. Built from
// the chase/duel atlas sprites "countf_0" .. "countf_3"; no prefab. The speed progress panel makes it once per
// stage at 4.1 s left and keeps its object until the mission clear. Runs on scaled game time. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class mbTimeUpCountDown : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTimeUpCountDown, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FADE_IN = 0.15f, GROW = 0.8f, FADE_OUT = 0.25f;

    // The look of a digit `t` seconds into its pop: alpha and scale.
    struct Look {
        float alpha, scale;
    };
    static Look LookAt(float t);

    static Obj<mbTimeUpCountDown> createObj();
    void setup();
    IEnumerator sequence();
    void popup();
    static IEnumerator popupSequence(Obj<TavroEngine::GameObject> obj);

    int32_t m_Count = 3;
    std::array<Obj<TavroEngine::GameObject>, 4> m_CountObjects{};
};

} // namespace Tovrin1::Chase
