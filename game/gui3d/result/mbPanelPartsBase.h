#pragma once

// The rows inside the mission result panels. mbPanelPartsBase holds what the experience rows share: the gauge bar
// placed for a ratio against its background, text replacement in place of a prefab object, and the level-up pop
// and gauge blink effects (coroutines of the row). mbRankBarParts and mbRankBarParts2 only name one result row's
// objects for the result view. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}

class mbPanelPartsBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbPanelPartsBase, TavroEngine::ScriptBehaviour)
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;
    using eOriginIs = Tovrin1::Sys::eOriginIs;

    // Width of a full gauge bar in panel units.
    static constexpr float BAR_W = 224;
    // The pop lasts this long; the blink this long.
    static constexpr float POP_TIME = 0.3f, BLINK_TIME = 0.2f;

    // (exp - start) / (next - start) from the 64-bit differences.
    static float LevelRatio(int64_t exp, int64_t start, int64_t next) {
        return float(exp - start) / float(next - start);
    }

    // The bar keeps its left end on the background's left end; `r` is clamped to 0..1.
    static void setExpGauge(const GameObjectRef& gauge, const GameObjectRef& bg, float r);
    // A new text object for `str` put in the place of `o` (name, parent, local position and scale); `o` is
    // destroyed. Answers the new object, or `o` unchanged when no text object could be made.
    static GameObjectRef changeText(const GameObjectRef& o, int32_t fsize, const System::String& str,
                                    eOriginIs origin);
    // Moves `n` into the place of `o` and destroys `o`; `n` unchanged when either is missing.
    static GameObjectRef changeGameObject(const GameObjectRef& o, const GameObjectRef& n);

    IEnumerator seqPop(GameObjectRef up, float up_y);
    IEnumerator seqBlink(GameObjectRef ef);
};

class mbRankBarParts : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbRankBarParts, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_rank, m_title, m_sub, m_value, m_score2, m_score3;
};

class mbRankBarParts2 : public mbRankBarParts {
    TAVRO_SCRIPT_CLASS(mbRankBarParts2, mbRankBarParts)
public:
    Obj<TavroEngine::GameObject> m_value2;
};
