#pragma once

// The mission result panels on the roots of their prefabs, shown one after another by the duel's result view,
// which fills their texts and polls m_DoneAll (never cleared once set):
// - mbResultPanel0: the header with the tap-to-go-on indicator.
// - mbResultPanel1: the rank panel; its rows fade in one by one (the first after 1 s, then every 0.5 s, the last
//   two 1 s apart, each in 0.1 s with its sound; the last row is the clear rank with the rank's sound) and it is done
//   1 s after the last; a tap before the current wait runs out shows every row at once, silently, and is done. A
//   panel without rows is done at once and logs the prefab error (the view would otherwise wait for ever).
// - mbResultPanel2, mbResultPanel3, mbResultTreasure: done after 1 s or at the first tap.
// - mbResultGrowth: done when the player's row and every present orbium row have ended, or at the first tap, which
//   also sets Skip on the rows (they then finish on their own) and marks the panel skipped.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

#include <cstdint>

namespace TavroEngine {
class AudioClip;
class GameObject;
} // namespace TavroEngine

class mbPanel2Parts;
class mbPanel3Parts;
class mbRankBarParts;

class mbResultPanel0 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultPanel0, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_ahead;
    Obj<TavroEngine::GameObject> m_text;

    void setAheadVisible(bool v);
};

class mbResultPanel1 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultPanel1, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FIRST_INTERVAL = 1.0f, VISIBLE_INTERVAL = 0.5f, EVAL_INTERVAL = 1.0f, FADEIN_TIME = 0.1f;

    Ref<System::Array<Obj<mbRankBarParts>>> m_ss;
    bool m_DoneAll = false;
    // [0] row, [1] rank S, [2] rank A, [3] rank B, [4] any other rank.
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> m_Se;
    float m_TimeCount = 0;
    float m_TimeLap = 0;
    int32_t m_VisibleIdx = -1;
    bool m_playedSe = false;

    // Tints every active renderer of row `idx` white with alpha `val`.
    void SetVisible(int32_t idx, float val);
    void Start();
    void Update();

private:
    void playSe(int32_t index);
};

// The panels that hold for one second or until a tap.
class mbResultPanel2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultPanel2, TavroEngine::ScriptBehaviour)
public:
    static constexpr float HOLD_TIME = 1.0f;

    Obj<mbPanel2Parts> m_s1, m_s2, m_s3;
    Ref<System::Array<Obj<mbRankBarParts>>> m_ss;
    bool m_DoneAll = false;
    float m_Time = 0;

    void Start();
    void Update();
};

class mbResultPanel3 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultPanel3, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<mbPanel3Parts>>> m_qv;
    Ref<System::Array<Obj<mbRankBarParts>>> m_ss;
    bool m_DoneAll = false;
    float m_Time = 0;

    void Start();
    void Update();
};

class mbResultGrowth : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultGrowth, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<mbPanel3Parts>>> m_Orbiums;
    Obj<mbRankBarParts> m_OrbiumExp;
    Obj<mbPanel2Parts> m_PlayerExp;
    bool m_DoneAll = false;
    bool m_Skipped = false;

    void Start();
    void Update();
};

class mbResultTreasure : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbResultTreasure, TavroEngine::ScriptBehaviour)
public:
    Obj<mbPanel2Parts> m_FirstTreasure, m_Kor, m_RareDrop;
    bool m_DoneAll = false;
    float m_Time = 0;

    void Start();
    void Update();
};
