#pragma once

// The component of one situation prefab (one participant motion and one label): the main-camera, sub-camera,
// character and bike clips and the sound prefab of that situation. GetLabels says which labels a duel with these
// three attacks needs: every key of the motion set when any attack is Max, else the sixteen demo labels followed by
// the attack and damage labels of the player's, the enemy's and the supporter's attack (None adds nothing; the same
// attack twice is listed twice). The character loader (mbDuelCharacterResource) reads them. Main thread.

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/duel/eDuelKeys.h"

#include <string>
#include <vector>

namespace Tovrin1::Duel {

class mbDuelSituationAssets : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelSituationAssets, TavroEngine::ScriptBehaviour)
public:
    static std::vector<std::string> GetLabels(eDuelAttack player_attack, eDuelAttack enemy_attack,
                                              eDuelAttack support_attack);
    // Puts the attack's two labels at `count` and `count` + 1 and adds 2; None adds nothing. The list grows as
    // needed (the caller's capacity is no limit).
    static void addAttack(std::vector<std::string>& labels, int32_t& count, eDuelAttack attack);
    // An ".fbx" model's default clip or an ".anim" clip; null (logged) otherwise, null quietly for an empty path.
    static Obj<TavroEngine::AnimationClip> getAnimationClip(const std::string& path);

    Obj<TavroEngine::AnimationClip> setMainCameraMotion(const std::string& path);
    Obj<TavroEngine::AnimationClip> setSubCameraMotion(const std::string& path);
    Obj<TavroEngine::AnimationClip> setCharacterMotion(const std::string& path);
    Obj<TavroEngine::AnimationClip> setBikeMotion(const std::string& path);
    void setSePrefab(const std::string& path);
    bool isEmpty() const;

    Obj<TavroEngine::AnimationClip> MainCameraMotion;
    Obj<TavroEngine::AnimationClip> SubCameraMotion;
    Obj<TavroEngine::AnimationClip> CharacterMotion;
    Obj<TavroEngine::AnimationClip> BikeMotion;
    Obj<TavroEngine::GameObject> SePrefab;
};

} // namespace Tovrin1::Duel
