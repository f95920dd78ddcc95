#pragma once

// A prefab's set of the eighteen duel motions a rider carries outside the motion set's label vocabulary (start,
// loops, restarts, the levelled special-attack moves and their damage, win, lose, escape, end, the mission
// starts). linkAnimation registers each clip on an animation component under its field's name; a missing
// component or clip is logged and skipped. Main thread.

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <string>

namespace Tovrin1::Duel {

class mbDuelMotionSuite : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelMotionSuite, TavroEngine::ScriptBehaviour)
public:
    using Clip = Obj<TavroEngine::AnimationClip>;
    Clip duel_start, duel_loop, duel_mr_lv3, duel_restart_E, duel_loop2, duel_mr_lv3_damage, duel_restart_P, duel_win,
        duel_lose, duel_escape, duel_end, duel_end_loop, duel_mr_lv5, duel_mr_lv7, duel_mr_lv5_damage,
        duel_mr_lv7_damage, mission_start, mission_start_as_enemy;

    // Every clip on `anime` (this object's animation when null), in field order.
    void linkAnimation(Obj<TavroEngine::Animation> anime);
    static void linkAnimationClip(const Obj<TavroEngine::Animation>& anime, const Clip& clip,
                                  const std::string& clip_name);
};

} // namespace Tovrin1::Duel
