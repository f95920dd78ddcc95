#pragma once

// One barrier icon of the heads-up display, with a gauge of the barrier's strength. The barrier icons behaviour
// makes one per raised barrier, adds its object to the GUI root, sets its gauge (timer) while the strength changes
// and its speed when the mission is cleared. The display's own issue completes the panel's look and motion in place;
// until then it holds what it was given. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class mbChaseBuff;

namespace Tovrin1::Chase {

class cBuffIconPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cBuffIconPanel, System::Object)

public:
    cBuffIconPanel(int32_t id, float xpos, float timer, float maxTimer, int32_t posType, const Obj<mbChaseBuff>& buff);

    Obj<TavroEngine::GameObject> obj;
    float timer = 0;
    float speed = 0;

    int32_t id() const { return m_Id; }
    float xpos() const { return m_XPos; }
    float maxTimer() const { return m_MaxTimer; }
    int32_t posType() const { return m_PosType; }

    void Destroy();

private:
    int32_t m_Id = 0;
    float m_XPos = 0;
    float m_MaxTimer = 0;
    int32_t m_PosType = 0;
    Obj<mbChaseBuff> m_Buff;
};

} // namespace Tovrin1::Chase
