#pragma once

// The speed and progress views of the chase HUD.
// - mbSpeedMeter: a lamp and a bar segment per speed level; reached levels are full and glow through an additive
//   copy of their bar, the segment being filled is a parallelogram stretched to the rate (its top edge 14 pixels
//   right of its bottom edge), a level-up pops its lamp for 0.5 s, and a damage shakes the meter (following the HP
//   gauge's shake when it is given one).
// - mbSpeedMeterParts: a needle turned from -90 to +90 degrees.
// - mbProgressParts: the player and boss icons on the progress line (local x -81 to 108), the blinking time and
//   remaining-distance displays.
// - mbSpeedProgressPanel: the speed progress prefab's view, holding the strip and its two sounds.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Ref.h"

#include <cstdint>

namespace TavroEngine {
class AudioClip;
class GameObject;
class Material;
class Transform;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cAtlasInfo;
}

namespace Tovrin1::Chase {

class mbHpGaugeParts;

class mbSpeedMeter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSpeedMeter, TavroEngine::ScriptBehaviour)
public:
    static constexpr float StretchTime = 0.5f;
    static constexpr const char* BAR_SPRITE = "speed_gauge3";
    static constexpr const char* LEVEL_UP_EFFECT =
        "Assets/Fixdata/Quen/GUIEffect/Prefab/Eff_Orbium_PushEffect/Eff_Orbium_BackEffect.prefab";

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Bars;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Levels;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_LightBars;
    Ref<System::Array<float>> m_StretchTimes;
    Ref<Sys::cAtlasInfo> m_BarAtlasInfo;
    float m_BlinkTime = 0;
    float m_BlinkSpan = 0.625f;
    float m_shakeTime = 0;
    float m_shakeRadius = 0;
    TavroEngine::Vector3 m_showScale;
    TavroEngine::Vector3 m_HomePos;
    bool m_Start = false;
    Obj<mbHpGaugeParts> m_HpGp;

    void Awake();
    void Start();
    void Update();
    void LateUpdate();

    void updateGauge(int32_t level, float rate);
    void updateBar(int32_t index, float rate);
    void levelUp(int32_t level);
    void AnimDamage(const Obj<mbHpGaugeParts>& gauge);

private:
    static inline Obj<TavroEngine::Material> s_lightMaterial;
};

class mbSpeedMeterParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSpeedMeterParts, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_needle;
    Obj<TavroEngine::GameObject> m_speed;
    void setNeedle(float rate);
};

class mbProgressParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbProgressParts, TavroEngine::ScriptBehaviour)
public:
    static constexpr float PROGRESS_X0 = -81, PROGRESS_X1 = 108;

    Obj<TavroEngine::GameObject> m_time, m_timeFrame, m_timeEffect, m_player, m_boss, m_guard, m_remain, m_remainText,
        m_remainFuel;
    Obj<TavroEngine::Material> m_remainMat;
    TavroEngine::Color m_remainCol = TavroEngine::Color(1, 1, 1, 1);
    float m_remainBlinkTime = 0;
    float m_timeBlinkTime = 0;
    bool m_timeBlink = false;
    TavroEngine::Color m_effectColor = TavroEngine::Color(1, 1, 1, 1);
    float m_effectTime = 0;

    static void setIconLocation(const Obj<TavroEngine::Transform>& icon, float rate);
    void setPlayerLocation(float rate);
    void setBossLocation(float rate);
    void setBossVisible(bool f);
    void changeBoss2Guest();

    void Start();
    void Update();
    void OnDestroy() { m_remainMat = nullptr; }
};

class mbSpeedProgressPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSpeedProgressPanel, TavroEngine::ScriptBehaviour)
public:
    Obj<mbProgressParts> m_progress;
    Obj<TavroEngine::AudioClip> m_PopupSe;
    Obj<TavroEngine::AudioClip> m_CountDownSe;
};

} // namespace Tovrin1::Chase
