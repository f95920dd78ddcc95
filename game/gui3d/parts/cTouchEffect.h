#pragma once

// The touch effect: a process-wide service that spawns the touch-down effect prefab where a touch begins and swipe
// effects along a held or dragged touch, one every m_swipeDist of travel; holding still earns travel at
// m_swipeDist per 0.15 s. Spawned effects are not tracked: they end by themselves (mbTouchEffectFade) or with the
// 2D layer's root. Start makes the service (a second Start keeps it and its carried distance), End drops it; Update
// runs one frame (the game manager calls it every frame) and does nothing without the service. Main thread only.

#include "engine/script/Obj.h"
#include "game/data/util/GameObjectUtils.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cTouchEffect : public System::Object {
public:
    static constexpr const char* PREFAB = "Common/TouchEffect/Eff_TouchEffect";
    static constexpr const char* PREFAB_SWIPE = "Common/TouchEffect/Eff_TouchEffect_Swipe";
    static constexpr float SWIPE_SPACING = 100;  // design units, times the layout's GUI scale
    static constexpr float HOLD_INTERVAL = 0.15f; // seconds of holding per swipe effect
    static constexpr float DEPTH = -950;

    static void Start();
    static void End();
    static void Update();

    static Ref<cTouchEffect> instance() { return s_inst; }
    float swipeDist() const { return m_swipeDist; }
    float nowDist() const { return m_nowDist; }

    cTouchEffect();

private:
    void update();
    static TavroEngine::Vector3 getPos(const TavroEngine::Vector3& touchPos);
    static void genObj(const Obj<TavroEngine::GameObject>& prefab, const TavroEngine::Vector3& pos);

    Obj<TavroEngine::GameObject> m_prefab;
    Obj<TavroEngine::GameObject> m_prefab2;
    float m_swipeDist = SWIPE_SPACING;
    float m_timeDist = SWIPE_SPACING / HOLD_INTERVAL;
    TavroEngine::Vector3 m_prevPos{0, 0, 0};
    float m_nowDist = 0;

    static inline Ref<cTouchEffect> s_inst;
};

// What the effect prefabs carry: over m_life seconds of real time (so it runs while paused) the object grows from
// m_startScale to its full scale and its renderers' colour fades from its alpha to 0; then it destroys itself.
class mbTouchEffectFade : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTouchEffectFade, MyScriptBehaviour)
public:
    float m_life = 0.3f;
    float m_startScale = 0.4f;

    // The object's life so far, in seconds.
    float age() const { return m_age; }

private:
    void Start();
    void Update();
    void show();

    float m_started = 0;
    float m_age = 0;
    TavroEngine::Vector3 m_scale{1, 1, 1};
    float m_alpha = 1;
};

} // namespace Tovrin1::Common
