#pragma once

// The barrier icons: one heads-up icon per raised barrier (the two barrier skills, buff slots 0 and 1, whose state
// is class-wide), its gauge kept in step with the barrier's strength; a barrier whose effect behaviour went missing
// while it still has life is rebuilt on the stage object; both barriers end at mission clear (SetEnd). The stage
// makes one for the player at start and the player's hit-point panel one on its gauge; outside a chase stage the
// icons take the duel layout (side by side, the newer barrier first). An icon whose barrier ends gets gauge 0 and
// stays with the display; a barrier raised again gets a new icon. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

#include <cstdint>

class cMakeMap;
namespace Tovrin1::Chase {
class cBuffIconPanel;
}

class mbChaseBuff : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseBuff, TavroEngine::ScriptBehaviour)

public:
    static constexpr float DUEL_ICON_WID_HALF = 14.0f;
    static constexpr float BARRIER_MIN_LIFE = 1.0f;
    static constexpr int32_t BUFF_MAX_NUM = 2;
    static constexpr int32_t POS_TYPE_ORBIUM = 0;
    static constexpr int32_t POS_TYPE_DUEL = 1;
    static constexpr int32_t POS_TYPE_SUPPORT = 2;
    static constexpr float SUPPORT_WIDTH = 50.0f;

    mbChaseBuff();

    Obj<cMakeMap> m_MakeMap;
    static inline bool m_Loaded = false;
    Ref<System::Array<Ref<Tovrin1::Chase::cBuffIconPanel>>> m_BuffIcon;
    bool m_BuffDirty = false;
    Ref<System::Array<int64_t>> m_BuffHP;
    Ref<System::Array<float>> m_Xtbl;

    void UpdateBuffDelta(float deltaTime);
    void SetEnd();
    static void ResetIll();
    static void preload();
    static void unload();

    void Start();

private:
    void Update();
    void OnDisable();
    void EnsureSlots();
};
