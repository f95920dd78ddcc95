/*
 * Registers a prefab's clips on an animation component, each under the name of its own field.
 * linkAnimation settles which component to use and walks a table of fields and names;
 * linkAnimationClip checks and adds one pair at a time, so one missing clip doesn't hold up the
 * others.
 */
#include "game/duel/mbDuelMotionSuite.h"

#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelMotionSuite, "Tovrin1.Duel", "Tovrin1.dll") {
    using S = mbDuelMotionSuite;
    klass.Fields<&S::duel_start, &S::duel_loop, &S::duel_mr_lv3, &S::duel_restart_E, &S::duel_loop2,
                 &S::duel_mr_lv3_damage, &S::duel_restart_P, &S::duel_win, &S::duel_lose, &S::duel_escape,
                 &S::duel_end, &S::duel_end_loop, &S::duel_mr_lv5, &S::duel_mr_lv7, &S::duel_mr_lv5_damage,
                 &S::duel_mr_lv7_damage, &S::mission_start, &S::mission_start_as_enemy>();
}

void mbDuelMotionSuite::linkAnimation(Obj<TavroEngine::Animation> anime) {
    if (anime == nullptr)
        anime = gameObject()->GetComponent<TavroEngine::Animation>();
    // The table points at the fields and is built anew on each call, so it sees the clips as they
    // are now. A new motion needs an entry here as well as its member and its place in the
    // registration above.
    const std::pair<const Clip*, const char*> clips[] = {
        {&duel_start, "duel_start"},
        {&duel_loop, "duel_loop"},
        {&duel_mr_lv3, "duel_mr_lv3"},
        {&duel_restart_E, "duel_restart_E"},
        {&duel_loop2, "duel_loop2"},
        {&duel_mr_lv3_damage, "duel_mr_lv3_damage"},
        {&duel_restart_P, "duel_restart_P"},
        {&duel_win, "duel_win"},
        {&duel_lose, "duel_lose"},
        {&duel_escape, "duel_escape"},
        {&duel_end, "duel_end"},
        {&duel_end_loop, "duel_end_loop"},
        {&duel_mr_lv5, "duel_mr_lv5"},
        {&duel_mr_lv7, "duel_mr_lv7"},
        {&duel_mr_lv5_damage, "duel_mr_lv5_damage"},
        {&duel_mr_lv7_damage, "duel_mr_lv7_damage"},
        {&mission_start, "mission_start"},
        {&mission_start_as_enemy, "mission_start_as_enemy"},
    };
    for (const auto& [clip, name] : clips)
        linkAnimationClip(anime, *clip, name);
}

void mbDuelMotionSuite::linkAnimationClip(const Obj<TavroEngine::Animation>& anime, const Clip& clip,
                                          const std::string& clip_name) {
    // Checked per clip, so a call without any component logs this line once for each entry of the
    // table.
    if (anime == nullptr) {
        Logger::info("linkAnimationClip: anime is not found!!!!!");
        return;
    }
    if (clip == nullptr) {
        Logger::info("linkAnimationClip: clip[" + clip_name + "]is not found!!!!!");
        return;
    }
    // Unlike mbDuelMotionSet::linkAnimationClip, no clip of the same name is looked up or removed
    // first.
    anime->AddClip(clip, System::String::FromUTF8(clip_name));
}

} // namespace Tovrin1::Duel
