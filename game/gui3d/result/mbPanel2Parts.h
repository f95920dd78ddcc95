#pragma once

// The experience rows of the mission result: a gauge runs from the experience before the mission to the one after
// it through every level gained, one full bar per second, with a looping fill sound; each level-up plays its sound,
// counts the level text up, shows the plus label ("+1", "+2", ...), pops the level-up label and blinks the gauge.
// mbPanel2Parts is the player's row (its first level-up also shows the refill notice), mbPanel3Parts one orbium
// slot of the equipped weapon (slot from its object name "OrbiumParts0" to "OrbiumParts3"). Both read their values
// when their object wakes and start themselves; the owning panel reads End and may set Skip, after which the fills
// and pauses no longer wait for frames (each step then advances at least SKIP_MIN_STEP, so a frame time of 0 cannot
// stall it). Destroying a row stops its fill loop. Main thread only.

#include "game/gui3d/result/mbPanelPartsBase.h"
#include "platform/runtime/Array.h"

#include <map>
#include <string>

namespace TavroEngine {
class AudioClip;
}
namespace Tovrin1::Sys {
class cSePlayer;
}

class mbPanel2Parts : public mbPanelPartsBase {
    TAVRO_SCRIPT_CLASS(mbPanel2Parts, mbPanelPartsBase)
public:
    static constexpr float SKIP_MIN_STEP = 1.0f / 60.0f;
    static constexpr float FIRST_WAIT = 0.2f, LEVEL_UP_WAIT = 0.3f;

    Obj<TavroEngine::GameObject> m_item, m_title, m_value, m_Lv, m_Gas, m_Friend, m_LvPlus, m_GasPlus, m_FriendPlus,
        m_Gauge, m_GaugeBg, m_GaugeEf, m_LevelUp;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_Se;
    Ref<Tovrin1::Sys::cSePlayer> m_loopSe;
    float m_lvup_y = 0;
    int64_t m_prevLv = 0, m_nowLv = 0;
    int64_t m_prevExp = 0, m_prevExpMax = 0, m_prevNeedExp = 0;
    int64_t m_nowExp = 0, m_nowExpMax = 0, m_nowNeedExp = 0;
    Obj<TavroEngine::GameObject> m_fullUpGas;

    bool Skip() const { return m_skip; }
    void set_Skip(bool value) { m_skip = value; }
    bool End() const { return m_end; }
    void set_End(bool value) { m_end = value; }

    // The texts the row last wrote into its level and plus labels.
    const System::String& levelText() const { return m_levelText; }
    const System::String& plusText() const { return m_plusText; }

    void Awake();
    IEnumerator seq();
    void OnDestroy();
    void Update() {}

private:
    bool m_skip = false;
    bool m_end = false;
    System::String m_levelText, m_plusText;
};

class mbPanel3Parts : public mbPanelPartsBase {
    TAVRO_SCRIPT_CLASS(mbPanel3Parts, mbPanelPartsBase)
public:
    static constexpr float SKIP_MIN_STEP = mbPanel2Parts::SKIP_MIN_STEP;
    static constexpr float FIRST_WAIT = 0.2f, LEVEL_UP_WAIT = 0.3f;

    Obj<TavroEngine::GameObject> m_Icon, m_QvName, m_Lv, m_Value, m_LvPlus, m_ValuePlus, m_Gauge, m_GaugeBg,
        m_GaugeEf, m_LevelUp;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_Se;
    Ref<Tovrin1::Sys::cSePlayer> m_loopSe;
    bool m_mute = false;
    float m_lvup_y = 0;
    int64_t m_prevLv = 0, m_nowLv = 0, m_prevExp = 0, m_prevNeed = 0, m_prevExpMax = 0, m_nowExp = 0, m_nowNeed = 0,
            m_nowExpMax = 0;

    bool Skip() const { return m_skip; }
    void set_Skip(bool value) { m_skip = value; }
    bool End() const { return m_end; }
    void set_End(bool value) { m_end = value; }
    const System::String& levelText() const { return m_levelText; }
    const System::String& plusText() const { return m_plusText; }
    // The slot the row shows (read at wake-up).
    int32_t slot() const { return m_slot; }

    // The slot of a row object's name: 1 to 3 for "OrbiumParts1" to "OrbiumParts3", otherwise 0.
    static int32_t SlotOf(const std::string& objectName);

    void Awake();
    IEnumerator seq();
    // Stops the fill loop and keeps the row silent from now on.
    void StopLoopSe();
    void OnDestroy();
    void Update() {}

private:
    static inline std::map<std::string, int32_t> s_slots;

    bool m_skip = false;
    bool m_end = false;
    int32_t m_slot = 0;
    System::String m_levelText, m_plusText;
};
