#pragma once

// The least ailment icon of the heads-up display: one object per ailment kind, made from the kind's prefab
// ("Assets/ABResources/ChaseUI4c/DebuffIconPanel/DebuffIconPanel" + kind as two digits + ".prefab"; an empty
// object of that name when the prefab is not loaded), and its gauge values. The HUD's own issue completes its
// look in place. The ailment component creates, places and destroys it. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class cDebuffIconPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cDebuffIconPanel, System::Object)

public:
    cDebuffIconPanel() = default;
    cDebuffIconPanel(int32_t id, float timer, float maxTimer, const Obj<TavroEngine::GameObject>& cameraGUI3D);

    // The prefab path of kind `id`.
    static std::string PrefabPath(int32_t id);

    Obj<TavroEngine::GameObject> obj;
    float timer() const { return m_Timer; }
    void set_timer(float value) { m_Timer = value; }
    float timerMax() const { return m_TimerMax; }
    void set_timerMax(float value) { m_TimerMax = value; }

private:
    float m_Timer = 0;
    float m_TimerMax = 0;
};

} // namespace Tovrin1::Chase
