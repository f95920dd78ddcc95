#pragma once

// The HP bar every HUD gauge uses, and the HP number display.
//
// mbHpGaugeParts: a main bar (m_barB, scaled to the share), a trailing bar that shows the share just lost (m_barR,
// right of the main bar's end) or just healed (m_barC, reaching left over it with a negative x scale), a low-HP back
// plate that blinks faster the lower the share, and a shake. The trailing share waits DelayTime after the last
// setGauge, then shrinks linearly over ReduceTime; damage during the wait adds to it and restarts the wait. The bar
// meshes are BAR_WID units wide at scale 1, so a bar of share r over a gauge of m_wid units has x scale
// r * m_wid / BAR_WID.
//
// mbHpNumberDisp: current / max in atlas digits, the current value tinted by the remaining share; rebuilt only when
// the clamped pair changes. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Ref.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cMesh;
}

namespace Tovrin1::Chase {

class mbHpGaugeParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHpGaugeParts, TavroEngine::ScriptBehaviour)
public:
    static constexpr float DelayTime = 0.75f;
    static constexpr float ReduceTime = 0.75f;
    static constexpr float BAR_WID = 22;
    static constexpr float HIDE_DELAY = 1.0f;
    static constexpr float SHAKE_TIME = 0.5f;

    // The blink period of the low-HP plate for a main share: 0.3 s below 0.2, 0.6 s below 0.3, 1.0 s below 0.4,
    // none (-1) from 0.4.
    static float BlinkSpan(float main);

    Obj<TavroEngine::GameObject> m_hp, m_wakuL, m_wakuC, m_wakuR;
    Obj<TavroEngine::GameObject> m_barB, m_barR, m_barC;
    float m_wid = 0;
    bool m_DemoMode = false;
    Obj<TavroEngine::GameObject> m_back;
    float m_HideDelayTime = 0;
    float m_PrevMain = 0;
    float m_SubRateRemain = 0;
    float m_SubRateCurrent = 0;
    float m_SubBarTime = 0;
    float m_shakeTime = 0;
    float m_shakeRadius = 0;
    TavroEngine::Vector3 m_showScale;
    TavroEngine::Vector3 m_HomePos;
    TavroEngine::Vector2 m_LocalOfs;
    bool m_Start = false;
    float m_left = 0;
    float m_blinkTime = 0;
    float m_blinkSpan = -1;
    TavroEngine::Color m_blinkColor = TavroEngine::Color(1, 0, 0, 1);
    Ref<Sys::cMesh> m_blinkMesh;

    void Awake();
    void Update();
    void OnDestroy();

    void setWidth(float wid);
    // rate1 the new share; rate2 >= 0 the trailing share added, negative: from the previous share.
    void setGauge(float rate1, float rate2);
    void resetSubGauge();
    void hideDelay();
    void AnimDamage() { m_shakeTime = SHAKE_TIME; }
    void setBackBlink(float main);
    void updateBack();
    // The trailing bar's step of Update, for a frame of dt seconds.
    void UpdateSubBar(float dt);

private:
    void PlaceSubBars(float x, float scaleR, float scaleC);
};

class mbHpNumberDisp : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHpNumberDisp, TavroEngine::ScriptBehaviour)
public:
    enum class eDispType : int32_t { PlayerChase = 0, PlayerDuel = 1, EnemyDuel = 2 };

    // The tint of the current value for a share: red below 0.2, orange below 0.3, yellow below 0.4, else white.
    static TavroEngine::Color ShareColor(double share);

    static Obj<mbHpNumberDisp> createObj(eDispType type, const Obj<TavroEngine::Transform>& parent,
                                         const TavroEngine::Vector3& position_offset, int64_t current, int64_t max);
    // max <= 0 counts as 1, current is clamped into 0..max.
    void updateNumber(int64_t current, int64_t max);

    int64_t m_Current = -1;
    int64_t m_Max = -1;
    eDispType m_Type = eDispType::PlayerChase;
    Obj<TavroEngine::GameObject> m_CurrentObject;
    Obj<TavroEngine::GameObject> m_Slash;
    Obj<TavroEngine::GameObject> m_MaxObject;
};

} // namespace Tovrin1::Chase
