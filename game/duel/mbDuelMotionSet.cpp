/*
 * Files animation clips under text labels and registers them on animation components. The position
 * of a label in GetKeys is also its slot in m_AnimationClips, so filling and linking both rest on
 * that one order. setMotion loads a clip into its slot; linkAnimation or addEnemyCameraAnimation
 * then hands the slots to a component, and a slot changed later reaches that component only when
 * it is linked again. mbDuelSituationAssets builds the label list for a given set of attacks, and
 * its getAnimationClip does the loading, or at least the logging of failures, for both classes.
 */
#include "game/duel/mbDuelMotionSet.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "game/duel/mbDuelSituationAssets.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <array>

namespace Tovrin1::Duel {

using TavroEngine::Animation;
using TavroEngine::AnimationClip;
using TavroEngine::GameObject;

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelMotionSet, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelMotionSet::m_AnimationClips>();
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelSituationAssets, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelSituationAssets::MainCameraMotion, &mbDuelSituationAssets::SubCameraMotion,
                 &mbDuelSituationAssets::CharacterMotion, &mbDuelSituationAssets::BikeMotion,
                 &mbDuelSituationAssets::SePrefab>();
}

namespace motion_set {

// Indexed by the value of eDemoLabel, so the entries must stay in the enum's order. The last one
// is there for Max itself; GetKeys stops before it.
constexpr std::array<const char*, 17> kDemoLabels = {"mission_start_player",
                                                     "mission_start_enemy",
                                                     "duel_defeat_player",
                                                     "duel_defeat_enemy",
                                                     "mission_clear",
                                                     "mission_clear_loop",
                                                     "duel_escape_player",
                                                     "duel_escape_enemy",
                                                     "duel_lose",
                                                     "duel_lose_loop",
                                                     "mission_escort_start",
                                                     "mission_escort_clear",
                                                     "mission_escort_clear_loop",
                                                     "mission_escort_defeat",
                                                     "mission_escort_lose",
                                                     "mission_escort_lose_loop",
                                                     "Max"};

// The search goes on behind the inserted text, so a replacement that contains `from` isn't
// replaced again. `from` must not be empty, as an empty string is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace motion_set

// A value outside the enum comes back as its number, 20 as "20", so the table isn't read out of
// bounds. 16 is still inside and gives "Max".
std::string DemoLabelName(eDemoLabel label) {
    const auto index = int32_t(label);
    if (index < 0 || index > int32_t(eDemoLabel::Max))
        return std::to_string(index);
    return motion_set::kDemoLabels[size_t(index)];
}

// Taking the length from GetKeys lets the index of a key serve directly as its slot number.
mbDuelMotionSet::mbDuelMotionSet()
    : m_AnimationClips(MakeRef<System::Array<Obj<AnimationClip>>>(int32_t(GetKeys().size()))) {}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Demo labels take 0 to 15; with 36 attacks, attack a has its attack label at 15 + a and its
// damage label at 51 + a, so attack 1 is at 16 and 52.
const std::vector<std::string>& mbDuelMotionSet::GetKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list;
        for (int32_t i = 0; i < int32_t(eDemoLabel::Max); ++i)
            list.push_back(DemoLabelName(eDemoLabel(i)));
        // The prefix is the outer loop so that all attack labels come before all damage labels.
        // Swapping the loops would interleave them and move clips to other keys.
        for (const char* prefix : {"duel_attack_", "duel_damage_"})
            for (int32_t a = 1; a < int32_t(eDuelAttack::Max); ++a)
                list.push_back(prefix + KeyName(eDuelAttack(a)));
        return list;
    }();
    return keys;
}

int32_t mbDuelMotionSet::GetKeyIndex(const std::string& key) {
    const std::vector<std::string>& keys = GetKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return int32_t(i);
    Logger::info("cDuelMotionSet: key(" + key + ") is not exist");
    return -1;
}

// Two keys can end up with one name: "duel_defeat_enemy" becomes "duel_defeat_player", which is
// also what "duel_defeat_player" stays. addEnemyCameraAnimation relies on its slot order to settle
// such pairs.
std::string mbDuelMotionSet::changeKey4EnemyCamera(const std::string& key) {
    if (key == "duel_regain_enemy" || key == "duel_slot_loop_enemy" || key == "mission_start_enemy")
        return key;
    return motion_set::ReplaceAll(motion_set::ReplaceAll(key, "duel_damage_", "duel_attack_"), "_enemy", "_player");
}

void mbDuelMotionSet::linkAnimationClip(const Obj<Animation>& animation, const Obj<AnimationClip>& clip,
                                        const std::string& name) {
    // Leaving before the lookup means an empty slot doesn't remove a clip already registered under
    // the name.
    if (animation == nullptr || clip == nullptr)
        return;
    const System::String clipName = System::String::FromUTF8(name);
    if (animation->GetClip(clipName) != nullptr) {
        animation->RemoveClip(clipName);
        Logger::info("override clip:" + name);
    }
    animation->AddClip(clip, clipName);
}

// The key is checked before anything is loaded, and the slot is written as the last step, so each
// early return leaves it untouched.
bool mbDuelMotionSet::setMotion(const std::string& key, const std::string& path) {
    if (path.empty())
        return false;
    const int32_t index = GetKeyIndex(key);
    if (index < 0) {
        // GetKeyIndex has already logged the unknown key; this adds the path that was meant for
        // it.
        Logger::error(path);
        return false;
    }
    // An ".fbx" model found without a default clip stores an empty slot and still counts as filled.
    Obj<AnimationClip> clip;
    // The model is loaded here because a null from getAnimationClip could mean a failed load or
    // just a model without a default clip, and only the first is a failure for this method. The
    // extension test is case-sensitive: ".FBX" takes the other branch and is refused there.
    if (path.ends_with(".fbx")) {
        const Obj<GameObject> model = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
        const Obj<Animation> animation = model != nullptr ? model->GetComponent<Animation>() : nullptr;
        if (animation == nullptr) {
            mbDuelSituationAssets::getAnimationClip(path); // logs why
            return false;
        }
        clip = animation->clip();
    } else {
        clip = mbDuelSituationAssets::getAnimationClip(path);
        if (clip == nullptr)
            return false;
    }
    (*m_AnimationClips)[index] = clip;
    return true;
}

// If this object has no animation component either, linkAnimationClip returns at once for each
// slot and nothing is linked.
void mbDuelMotionSet::linkAnimation(Obj<Animation> animation) {
    if (animation == nullptr)
        animation = GetComponent<Animation>();
    const std::vector<std::string>& keys = GetKeys();
    // The array is a public field, so its length isn't tied to the number of keys; the shorter of
    // the two ends the walk.
    for (int32_t i = 0; i < m_AnimationClips->Length() && size_t(i) < keys.size(); ++i)
        linkAnimationClip(animation, (*m_AnimationClips)[i], keys[size_t(i)]);
}

void mbDuelMotionSet::addEnemyCameraAnimation(Obj<Animation> animation) {
    if (animation == nullptr)
        animation = GetComponent<Animation>();
    const std::vector<std::string>& keys = GetKeys();
    // Where two keys mirror to one name, the later slot replaces the earlier. The damage clip of
    // an attack (slot 52 for attack 1) thus takes the "duel_attack_" name from the attack clip
    // (slot 16). If the later slot is empty, the earlier clip stays.
    for (int32_t i = 0; i < m_AnimationClips->Length() && size_t(i) < keys.size(); ++i)
        linkAnimationClip(animation, (*m_AnimationClips)[i], changeKey4EnemyCamera(keys[size_t(i)]));
}

// ---- situation assets ----

std::vector<std::string> mbDuelSituationAssets::GetLabels(eDuelAttack player_attack, eDuelAttack enemy_attack,
                                                          eDuelAttack support_attack) {
    // Max on any one of the three sides stands for "every label", whatever the other two are.
    if (player_attack == eDuelAttack::Max || enemy_attack == eDuelAttack::Max || support_attack == eDuelAttack::Max)
        return mbDuelMotionSet::GetKeys();
    std::vector<std::string> labels;
    for (int32_t i = 0; i < int32_t(eDemoLabel::Max); ++i)
        labels.push_back(DemoLabelName(eDemoLabel(i)));
    // The number of labels in use, moved on by addAttack. With a player and a support attack but
    // no enemy attack it goes 16, 18, 18, 20. The same attack on two sides is listed twice.
    auto count = int32_t(labels.size());
    addAttack(labels, count, player_attack);
    addAttack(labels, count, enemy_attack);
    addAttack(labels, count, support_attack);
    labels.resize(size_t(count));
    return labels;
}

// `count` is the next free index. At 16 the list grows to 18, the pair goes to 16 and 17, and
// `count` becomes 18.
void mbDuelSituationAssets::addAttack(std::vector<std::string>& labels, int32_t& count, eDuelAttack attack) {
    if (attack == eDuelAttack::None)
        return;
    if (labels.size() < size_t(count) + 2)
        labels.resize(size_t(count) + 2);
    labels[size_t(count)] = "duel_attack_" + KeyName(attack);
    labels[size_t(count) + 1] = "duel_damage_" + KeyName(attack);
    count += 2;
}

// The extension decides what is loaded: a model gives its animation's default clip, an ".anim" is
// the clip itself. A null result is logged except for an empty path and for a model whose
// animation has no default clip.
Obj<AnimationClip> mbDuelSituationAssets::getAnimationClip(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (path.ends_with(".fbx")) {
        const Obj<GameObject> model = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
        if (model == nullptr) {
            Logger::error("File Not Exist:" + path);
            return nullptr;
        }
        const Obj<Animation> animation = model->GetComponent<Animation>();
        if (animation == nullptr) {
            Logger::error("fbx:" + path + ": check Rig. Is this not Legacy?");
            return nullptr;
        }
        return animation->clip();
    }
    if (path.ends_with(".anim")) {
        const Obj<AnimationClip> clip = Tovrin1::Sys::cResources::Load(path).As<AnimationClip>();
        if (clip == nullptr)
            Logger::error("File Not Exist:" + path);
        return clip;
    }
    Logger::error("This is not animation File:" + path);
    return nullptr;
}

// Like the three setters below, this stores whatever the load gives, so an empty path or a failed
// load clears the earlier motion, unlike mbDuelMotionSet::setMotion.
Obj<AnimationClip> mbDuelSituationAssets::setMainCameraMotion(const std::string& path) {
    return MainCameraMotion = getAnimationClip(path);
}
Obj<AnimationClip> mbDuelSituationAssets::setSubCameraMotion(const std::string& path) {
    return SubCameraMotion = getAnimationClip(path);
}
Obj<AnimationClip> mbDuelSituationAssets::setCharacterMotion(const std::string& path) {
    return CharacterMotion = getAnimationClip(path);
}
Obj<AnimationClip> mbDuelSituationAssets::setBikeMotion(const std::string& path) {
    return BikeMotion = getAnimationClip(path);
}

void mbDuelSituationAssets::setSePrefab(const std::string& path) {
    // Cleared first, so an empty path removes the prefab without a log line and a failed load
    // doesn't leave the old one in place.
    SePrefab = nullptr;
    if (path.empty())
        return;
    SePrefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
    if (SePrefab == nullptr)
        Logger::error("SePrefab: " + path + ": not exist!");
}

// A path that failed to load counts as empty too, since the setters leave null behind.
bool mbDuelSituationAssets::isEmpty() const {
    return MainCameraMotion == nullptr && SubCameraMotion == nullptr && CharacterMotion == nullptr &&
           BikeMotion == nullptr && SePrefab == nullptr;
}

} // namespace Tovrin1::Duel
