#pragma once

// The action judge of a course object: the collision dispatch adds one to an obstacle's effect root when the player
// touches one of its cool gates (cChaseCollision::SetJudge) and sets what it judges. It grades the pass (1 nice,
// 2 cool) and, once the player is past the object (a gimmick judge: the object behind the player) or its timer ran
// out (a timed judge), reports a nice dodge to the stage manager and counts a gimmick jumped or slid under. A hit on
// the player cancels it. It destroys itself once judged or cancelled; the stage switches every judge off (m_Stop)
// when the course is torn down. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/runtime/cChaseCollision.h"

#include <cstdint>

namespace TavroEngine {
class GameObject;
}
class cMakeMap;

class mbChaseJudge : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseJudge, TavroEngine::ScriptBehaviour)

public:
    using eType = cChaseCollision::eType;

    // Local z, in the player's frame, behind which a gimmick counts as passed.
    float GIMIC_PASS_Z = -2.0f;
    // 0 nothing earned yet, 1 or 2 the grade earned, -1 judged or cancelled.
    int32_t m_Judge = 0;
    // Judged by passing (true) or by the timer (false).
    bool m_Gimic = false;
    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::GameObject> m_Object;
    eType m_Type = eType::TYPE_MOVE;
    float m_Wait = 0;
    bool m_Jumped = false;
    bool m_Slided = false;
    // The grade a success earns, 1 or 2.
    int32_t m_HitId = 0;
    bool m_Stop = false;
    // The stage was in semi-automatic input at some point of the judgement (no cool grade then).
    bool m_SemiAuto = false;

    void Judge();
    void UpdateSub();

    void Awake();
    void Start() {}
    void Update();
    void OnDestroy();
};
