#pragma once

// The duel's label vocabulary and the motion set behaviour. The duel plays its character, bike and camera motions
// by label: sixteen demo labels (eDemoLabel) and, per attack, "duel_attack_" and "duel_damage_" + the attack's
// name. GetKeys is the full ordered list of 88 labels (demo labels, the 36 attack labels, the 36 damage labels);
// a motion set holds one clip slot per label and registers its clips on an animation component, with the keys
// mirrored for the enemy's camera where asked.
//
// The character loader asks mbDuelSituationAssets::GetLabels which labels a duel needs; the duel's bundle lists use
// GetKeys when a duel needs every label. Loading failures are logged and leave the slot empty. Main thread.

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"

#include <string>
#include <vector>

namespace Tovrin1::Duel {

enum class eDemoLabel : int32_t {
    mission_start_player = 0,
    mission_start_enemy,
    duel_defeat_player,
    duel_defeat_enemy,
    mission_clear,
    mission_clear_loop,
    duel_escape_player,
    duel_escape_enemy,
    duel_lose,
    duel_lose_loop,
    mission_escort_start,
    mission_escort_clear,
    mission_escort_clear_loop,
    mission_escort_defeat,
    mission_escort_lose,
    mission_escort_lose_loop,
    Max,
};

// The name of a demo label ("mission_start_player", ...; "Max" for Max).
std::string DemoLabelName(eDemoLabel label);

class mbDuelMotionSet : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelMotionSet, TavroEngine::ScriptBehaviour)
public:
    mbDuelMotionSet();

    static const std::vector<std::string>& GetKeys();
    static void InitKeys() { GetKeys(); }
    // The index of `key` in GetKeys (exact, case-sensitive), or -1 (logged).
    static int32_t GetKeyIndex(const std::string& key);
    // The key as the enemy's camera uses it: "duel_damage_" becomes "duel_attack_" and "_enemy" becomes "_player",
    // except for "duel_regain_enemy", "duel_slot_loop_enemy" and "mission_start_enemy".
    static std::string changeKey4EnemyCamera(const std::string& key);
    // Adds `clip` under `name`, replacing a clip already there; nothing without an animation or a clip.
    static void linkAnimationClip(const Obj<TavroEngine::Animation>& animation,
                                  const Obj<TavroEngine::AnimationClip>& clip, const std::string& name);

    // Fills the key's slot from an ".fbx" or ".anim" asset; false for an empty path, an unknown key or a failed
    // load (the slot is kept).
    bool setMotion(const std::string& key, const std::string& path);
    // Every slot under its key (mirrored for the enemy camera in the second form); a null animation means this
    // object's own.
    void linkAnimation(Obj<TavroEngine::Animation> animation);
    void addEnemyCameraAnimation(Obj<TavroEngine::Animation> animation);

    Ref<System::Array<Obj<TavroEngine::AnimationClip>>> m_AnimationClips;
};

} // namespace Tovrin1::Duel
