/*
 * Runs timed ailments on the player or an enemy from a table that holds, per kind, the time left,
 * the time last set, the tick interval, the countdown to the next tick and the damage. The setters
 * only write this table; the per-frame update finds a kind with time on it, starts its effect
 * object, counts it down, deals its ticks and ends it. The update does nothing until the prefabs
 * are preloaded. A running ailment lives in its table entries, its effect object and, for the
 * player, an icon and a place in the icon order, which start and end must keep in step. Poison
 * also starts a coroutine that pulses the colour of the body's materials.
 */
#include "game/chase/runtime/mbChaseIll.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cDebuffIconPanel.h"
#include "game/chase/player/cChaseMark.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseInterpolate.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Player effect per kind: poison unless the kind has its own; kinds 10 to 15 default to paralysis.
const char* const kPlayerEffect[mbChaseIll::SD_MAX_NUM] = {
    "Eff_Ailments_Poison_00",   "Eff_Ailments_Firing_00",   "Eff_Ailments_Poison_00",   "Eff_Ailments_Frostbite_00",
    "Eff_Ailments_Poison_00",   "Eff_Ailments_Poison_00",   "Eff_Ailments_Poison_00",   "Eff_Ailments_Poison_00",
    "Eff_Ailments_Poison_00",   "Eff_Ailments_Poison_00",   "Eff_Ailments_Paralyze_00", "Eff_Ailments_Paralyze_00",
    "Eff_Ailments_Paralyze_00", "Eff_Ailments_Paralyze_00", "Eff_Ailments_Darkness_00", "Eff_Ailments_Paralyze_00",
};
const char kPlayerDir[] = "Assets/ABResources/Chase/Effect/Player/Ailments/";
const char kEnemyDir[] = "Assets/ABResources/Chase/Effect/Enemy/Boss/Common000/Eff_Ailments_00/";
const char kSizeLetter[3] = {'S', 'M', 'L'};

// Guards the per-kind tables. The kind is cast to size_t for indexing, where a negative value
// would turn into a huge index.
bool InTable(int32_t kind) {
    return kind >= 0 && kind < mbChaseIll::SD_MAX_NUM;
}

// Reparents `obj` under `parent` at `position` with identity local rotation and unit local scale.
void Attach(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& parent,
            const TavroEngine::Vector3& position) {
    const Obj<TavroEngine::Transform> t = obj->transform();
    if (parent != nullptr)
        t->set_parent(parent->transform());
    // The pose follows the parenting because local rotation and scale are relative to the new
    // parent. A null parent leaves the object where it already hangs.
    t->set_position(position);
    t->set_localRotation(TavroEngine::Quaternion::identity());
    t->set_localScale(TavroEngine::Vector3(1, 1, 1));
}

} // namespace

// Gives an empty path for a kind outside the table. Kind 3, for example, picks the Frostbite entry
// and yields kPlayerDir + "Eff_Ailments_Frostbite_00.prefab".
std::string mbChaseIll::PlayerPrefabPath(int32_t kind) {
    if (!InTable(kind))
        return {};
    return std::string(kPlayerDir) + kPlayerEffect[kind] + ".prefab";
}

// Enemies have two effect families: SD_PARALIZE has its own and the other kinds share the poison
// one. Size 0, 1 or 2 selects the letter, so size 1 with SD_PARALIZE gives
// "Eff_EnemyAilments_Paralyze_M_00.prefab". A size or kind out of range gives an empty path.
std::string mbChaseIll::EnemyPrefabPath(int32_t size, int32_t kind) {
    if (!InTable(kind) || size < 0 || size > 2)
        return {};
    const bool paralysis = kind == SD_PARALIZE;
    std::string name = paralysis ? "Eff_EnemyAilments_Paralyze_" : "Eff_EnemyAilments_Poison_";
    name += kSizeLetter[size];
    name += "_00";
    return std::string(kEnemyDir) + name + ".prefab";
}

// Shared gate of the setters and getters: after a refusal a setter leaves the table as it was and
// a getter answers 0. `what` only names the caller in the warning.
bool mbChaseIll::KindOk(int32_t kind, const char* what) {
    if (InTable(kind))
        return true;
    Logger::warning(std::string("mbChaseIll.") + what + ": ailment kind " + std::to_string(kind) +
                    " is outside 0 to 15; ignored");
    return false;
}

void mbChaseIll::preload() {
    if (m_Loaded)
        return;
    using Tovrin1::Sys::cResources;
    // These player prefabs also gate the enemies' ailments, since UpdateDebuffDelta skips a kind
    // whose entry here is null whichever side it runs for.
    for (int32_t i = 0; i < SD_MAX_NUM; ++i)
        m_AilmentsOrg[size_t(i)] = cResources::LoadGameObject(PlayerPrefabPath(i));
    for (int32_t size = 0; size < 3; ++size)
        for (int32_t i = 0; i < SD_MAX_NUM; ++i)
            m_EAilmentsOrg[size_t(size)][size_t(i)] = cResources::LoadGameObject(EnemyPrefabPath(size, i));
    Tovrin1::Chase::cChaseMark::preload();
    m_Loaded = true;
}

// Clears the prefab tables but no running effects or icons. With m_Loaded false both
// UpdateDebuffDelta and SetEnd return at once, so ailments that should end must be ended before
// this call.
void mbChaseIll::unload() {
    m_AilmentsOrg.fill(nullptr);
    for (auto& row : m_EAilmentsOrg)
        row.fill(nullptr);
    Tovrin1::Chase::cChaseMark::unload();
    m_Loaded = false;
}

// Returns the enemy's ailment component, adding one on first use. Null comes back for a missing
// enemy, an enemy without an object, or one whose hit points are 0.
Obj<mbChaseIll> mbChaseIll::AddIll(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy) {
    if (enemy == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> obj = enemy->GetObject();
    if (obj == nullptr)
        return nullptr;
    // In a BOSS mission the chase boss's hit points are read from cBattleParam instead of the
    // enemy itself, so the zero test below uses that number for it.
    int64_t hp = enemy->CurrentHP();
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root != nullptr) {
        const Obj<cMakeMap> makeMap = root->GetComponentInChildren<cMakeMap>();
        if (makeMap != nullptr && cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS &&
            makeMap->get_ChaseBoss() == enemy)
            hp = Tovrin1::GM::cBattleParam::instance()->enemy.hp;
    }
    // This comes before the lookup of an existing component, so an enemy at 0 gets null even if it
    // already carries one.
    if (hp == 0)
        return nullptr;
    // An existing component is handed back untouched, which keeps the ailments already running on
    // it; only a new one starts with a cleared table.
    if (const Obj<mbChaseIll> existing = obj->GetComponent<mbChaseIll>(); existing != nullptr)
        return existing;
    const Obj<mbChaseIll> ill = obj->AddComponent<mbChaseIll>();
    ill->m_Enemy = enemy;
    ill->m_IsBoss = true;
    ill->m_IllParams = {};
    return ill;
}

// Finds the ailment component responsible for an object, such as a body part, by climbing from the
// object itself through its parents. The climb stops before the cMakeMap transform, so a component
// on that transform or above it is not found.
Obj<mbChaseIll> mbChaseIll::GetFromParent(const Obj<TavroEngine::GameObject>& obj) {
    if (obj == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root == nullptr)
        return nullptr;
    const Obj<cMakeMap> makeMap = root->GetComponentInChildren<cMakeMap>();
    if (makeMap == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> stop = makeMap->transform();
    for (Obj<TavroEngine::Transform> t = obj->transform(); t != nullptr && t != stop; t = t->parent())
        if (const Obj<mbChaseIll> ill = t->GetComponent<mbChaseIll>(); ill != nullptr)
            return ill;
    return nullptr;
}

void mbChaseIll::SetIllTime(int32_t id, float value) {
    if (!KindOk(id, "SetIllTime"))
        return;
    // Only a longer time counts as news for the icons and the sound. With 5 seconds left, setting
    // 8 raises the flag, while setting 3 shortens the ailment without it.
    if (m_IllParams[ILL_TIME][size_t(id)] < value)
        m_DebuffDirty = true;
    m_IllParams[ILL_TIME][size_t(id)] = value;
    // The maximum follows every set. StartPlayerEffect compares the two values to tell a freshly
    // set ailment from one whose time has already begun to run down.
    m_IllParams[ILL_MAXTIME][size_t(id)] = value;
}

float mbChaseIll::GetIllTime(int32_t id) const {
    return KindOk(id, "GetIllTime") ? m_IllParams[ILL_TIME][size_t(id)] : 0.0f;
}

void mbChaseIll::SetIllInterval(int32_t sdIdx, float value) {
    if (KindOk(sdIdx, "SetIllInterval"))
        m_IllParams[ILL_INTERVAL][size_t(sdIdx)] = value;
}

void mbChaseIll::SetIllDamage(int32_t sdIdx, float value) {
    if (KindOk(sdIdx, "SetIllDamage"))
        m_IllParams[ILL_DAMAGE][size_t(sdIdx)] = value;
}

float mbChaseIll::GetIllDamage(int32_t sdIdx) const {
    return KindOk(sdIdx, "GetIllDamage") ? m_IllParams[ILL_DAMAGE][size_t(sdIdx)] : 0.0f;
}

// Clears the table alone. Effects and icons already present stay, and the update passes over a
// kind at time 0; if that kind is set again, its start replaces them through DropStarted.
void mbChaseIll::ResetIll() {
    m_IllParams = {};
}

// Gathers the objects whose materials IllColorAction tints. The player takes precedence over the
// enemy, and with no body the list stays as it was; while it is null, poison starts no colour
// pulse.
void mbChaseIll::CollectMeshObjects() {
    Obj<TavroEngine::GameObject> body;
    if (m_Player != nullptr)
        body = m_Player->GetPlayerControl();
    else if (m_Enemy != nullptr)
        body = m_Enemy->GetObject();
    if (body == nullptr)
        return;
    const auto meshes = body->GetComponentsInChildren<TavroEngine::MeshRenderer>();
    const auto skinned = body->GetComponentsInChildren<TavroEngine::SkinnedMeshRenderer>();
    m_MeshObjects = MakeRef<System::Array<Obj<TavroEngine::GameObject>>>(meshes->Length() + skinned->Length());
    for (int32_t i = 0; i < meshes->Length(); ++i)
        (*m_MeshObjects)[i] = (*meshes)[i]->gameObject();
    // Skinned meshes go behind the plain ones: with 2 plain and 3 skinned renderers the plain ones
    // fill 0 and 1 and the skinned ones 2 to 4.
    for (int32_t i = 0; i < skinned->Length(); ++i)
        (*m_MeshObjects)[meshes->Length() + i] = (*skinned)[i]->gameObject();
}

// m_Player or m_Enemy has to be set before this runs, because the mesh objects are collected here
// and nowhere else. m_IllParams is left alone, so ailments set earlier survive.
void mbChaseIll::Start() {
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root != nullptr)
        m_MakeMap = root->GetComponentInChildren<cMakeMap>();
    m_AilmentsObj.fill(nullptr);
    if (m_Player != nullptr)
        m_DebuffIcon.fill(nullptr);
    CollectMeshObjects();
    m_IllSlot.clear();
}

void mbChaseIll::Update() {
    UpdateDebuffDelta(TavroEngine::Time::deltaTime());
}

// A start while an earlier start's effect or icon is still there (the table was reset under a running ailment and
// set again) replaces them: one effect, one icon and one icon slot per kind.
void mbChaseIll::DropStarted(int32_t i) {
    if (m_AilmentsObj[size_t(i)] != nullptr)
        TavroEngine::Object::Destroy(m_AilmentsObj[size_t(i)]);
    m_AilmentsObj[size_t(i)] = nullptr;
    if (m_DebuffIcon[size_t(i)] != nullptr) {
        m_DebuffIcon[size_t(i)]->Destroy();
        m_DebuffIcon[size_t(i)] = nullptr;
        // The slot must go together with the icon, or the push_back of the following start would
        // list the kind twice and the row would reserve two places for it.
        m_IllSlot.erase(std::remove(m_IllSlot.begin(), m_IllSlot.end(), i), m_IllSlot.end());
    }
}

// Returns false, with nothing changed, while there is no stage manager. The caller then lets the
// time run and tries again on the next update.
bool mbChaseIll::StartPlayerEffect(int32_t i) {
    if (m_MakeMap == nullptr)
        return false;
    DropStarted(i);
    const Obj<TavroEngine::GameObject> control = m_MakeMap->GetPlayerControl();
    const Obj<TavroEngine::GameObject> hips = m_MakeMap->GetPlayerHips();
    const Obj<TavroEngine::GameObject> effect = TavroEngine::Object::Instantiate(
        m_AilmentsOrg[size_t(i)], TavroEngine::Vector3(), TavroEngine::Quaternion::identity());
    m_AilmentsObj[size_t(i)] = effect;
    // The effect hangs under the control object but begins at the hips' position; without hips it
    // begins at the zero position.
    Attach(effect, control, hips != nullptr ? hips->transform()->position() : TavroEngine::Vector3());
    const Obj<mbChaseShadow> shadow = effect->AddComponent<mbChaseShadow>();
    shadow->m_ReferBase = control;
    shadow->m_ReferObject = hips;
    shadow->m_PosReferObject = hips;
    shadow->m_LockPosX = shadow->m_LockPosY = shadow->m_LockPosZ = false;
    // A value other than 0 here marks the kind as started for UpdateDebuffDelta. The lower bound
    // ILL_STOPPER also covers an interval of 0: such a kind rests at the stopper and never ticks.
    m_IllParams[ILL_INTERNAL][size_t(i)] = std::max(m_IllParams[ILL_INTERVAL][size_t(i)], ILL_STOPPER);
    const float time = m_IllParams[ILL_TIME][size_t(i)];
    // A start normally comes before any countdown, so both values are equal and the sound plays.
    // If the time ran down while starts were failing, say to 4 of 5 seconds, the late start is
    // silent.
    if (m_IllParams[ILL_MAXTIME][size_t(i)] == time)
        PlayStageSe(int32_t(cMakeMap::eACID::SE_SYS_DEBUFF_ICON));
    const auto icon = MakeRef<Tovrin1::Chase::cDebuffIconPanel>(i, time, m_IllParams[ILL_MAXTIME][size_t(i)],
                                                                m_MakeMap->m_CameraGUI3d);
    m_DebuffIcon[size_t(i)] = icon;
    Tovrin1::Sys::cGUIRoot::Add(icon->get_obj());
    const size_t before = m_IllSlot.size();
    m_IllSlot.push_back(i);
    // The rows are laid out again only if another icon was already listed; a sole icon keeps the
    // position it was created with.
    if (before >= 1)
        UpdateDebuffIcon();
    return true;
}

// Enemy counterpart of StartPlayerEffect, without icon or sound. False means no effect exists and
// the ailment just runs out.
bool mbChaseIll::StartEnemyEffect(int32_t i) {
    if (m_Enemy == nullptr)
        return false;
    const int32_t size = m_Enemy->get_IllSize();
    if (size < 0 || size > 2) {
        // A failed start is retried on each update while time is left, so without this flag the
        // same warning would be logged every frame.
        if (!m_BadSizeLogged)
            Logger::warning("mbChaseIll: effect size " + std::to_string(size) + " is outside 0 to 2; ignored");
        m_BadSizeLogged = true;
        return false;
    }
    // Comes after the checks, so a refused start does not remove an effect that is still there.
    DropStarted(i);
    const Obj<TavroEngine::GameObject> control = m_Enemy->GetControlObject();
    const Obj<TavroEngine::GameObject> prefab = m_EAilmentsOrg[size_t(size)][size_t(i)];
    // Without its prefab the ailment still runs on an empty holder: its ticks need an effect object.
    const Obj<TavroEngine::GameObject> effect =
        prefab != nullptr
            ? TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3(), TavroEngine::Quaternion::identity())
            : TavroEngine::GameObject::Create(System::String::FromUTF8("Ailment" + std::to_string(i)));
    m_AilmentsObj[size_t(i)] = effect;
    Attach(effect, control, control != nullptr ? control->transform()->position() : TavroEngine::Vector3());
    m_IllParams[ILL_INTERNAL][size_t(i)] = std::max(m_IllParams[ILL_INTERVAL][size_t(i)], ILL_STOPPER);
    return true;
}

void mbChaseIll::PlayStageSe(int32_t id) {
    if (m_MakeMap != nullptr)
        cChaseSe::PlaySlot(m_MakeMap->GetAC(cMakeMap::eACID(id)), false);
}

// Converts damage to whole hit points. Casting a NaN or an out-of-range float to int64_t is
// undefined in C++, so NaN becomes 0 and values too large or too small are held at the ends of the
// range.
int64_t mbChaseIll::TickDamage(float damage) {
    if (std::isnan(damage))
        return 0;
    // 2^63 is the first float beyond the range; -2^63 itself converts exactly.
    if (damage >= 9223372036854775808.0f)
        return INT64_MAX;
    if (damage < -9223372036854775808.0f)
        return INT64_MIN;
    return int64_t(damage);
}

void mbChaseIll::Tick(int32_t i) {
    if (m_Player != nullptr) {
        // Outside the race or while the player is invincible the tick is lost, not postponed: the
        // caller restarts the interval either way.
        if (m_MakeMap == nullptr || m_MakeMap->m_raceStat != eRaceStat::RACE || m_MakeMap->m_PlayerInvincible)
            return;
        PlayStageSe(int32_t(cMakeMap::eACID::SE_SYS_DEBUFF_DAMAGE));
        // Truncated toward zero: 2.9 takes 2, a negative damage its integer part.
        m_Player->DirectReducePlayerHP(TickDamage(m_IllParams[ILL_DAMAGE][size_t(i)]), 1.0f);
        return;
    }
    if (m_Enemy == nullptr || m_AilmentsObj[size_t(i)] == nullptr)
        return;
    if (m_MakeMap != nullptr)
        cChaseSe::PlayAtObj(m_Enemy->GetControlObject(), m_MakeMap->GetAC(cMakeMap::eACID::SE_SYS_DEBUFF_DAMAGE_E),
                            false, false);
    // The table's damage value is not passed here; the enemy receives only the effect object and
    // the kind.
    m_Enemy->AddIllAttack(m_AilmentsObj[size_t(i)], i);
}

// Brings a kind back to the unstarted state. Both table values have to be 0: a time left over
// would start the ailment again on the next update.
void mbChaseIll::End(int32_t i) {
    m_IllParams[ILL_INTERNAL][size_t(i)] = 0;
    m_IllParams[ILL_TIME][size_t(i)] = 0;
    if (m_AilmentsObj[size_t(i)] != nullptr)
        TavroEngine::Object::Destroy(m_AilmentsObj[size_t(i)]);
    m_AilmentsObj[size_t(i)] = nullptr;
    if (m_Player != nullptr && m_DebuffIcon[size_t(i)] != nullptr) {
        m_DebuffIcon[size_t(i)]->Destroy();
        m_DebuffIcon[size_t(i)] = nullptr;
        m_IllSlot.erase(std::remove(m_IllSlot.begin(), m_IllSlot.end(), i), m_IllSlot.end());
        // Closes the gap the removed icon left, since positions follow from the order in
        // m_IllSlot.
        UpdateDebuffIcon();
    }
}

// Advances each kind by `delta` seconds: start if needed, otherwise fade, tick or end. Update
// calls it once a frame, and SetEnd calls it once more to finish ailments at once.
void mbChaseIll::UpdateDebuffDelta(float delta) {
    if (!m_Loaded)
        return;
    m_Started = false;
    for (int32_t i = 0; i < SD_MAX_NUM; ++i) {
        const size_t k = size_t(i);
        // Taken before the countdown, so m_IllTime holds the time each kind had when this pass
        // began.
        m_IllTime[k] = m_IllParams[ILL_TIME][k];
        if (m_AilmentsOrg[k] == nullptr || m_IllParams[ILL_TIME][k] == 0)
            continue;
        // A countdown of 0 with time left means not started yet. That also holds after ResetIll
        // followed by a new SetIllTime, when the old effect object still exists, so the object
        // alone is not a sufficient test.
        if ((m_IllParams[ILL_INTERNAL][k] == 0 && m_IllParams[ILL_TIME][k] > 0) || m_AilmentsObj[k] == nullptr) {
            // An enemy's ailments wait for their enemy: none starts, runs or ends without it.
            if (m_Player == nullptr && m_Enemy == nullptr)
                continue;
            const bool started = m_Player != nullptr ? StartPlayerEffect(i) : StartEnemyEffect(i);
            if (started) {
                m_Started = true;
                // Only one colour coroutine may run at a time. A second one would record the
                // tinted colours as the originals and leave the body tinted after it finished.
                if (i == SD_POISON && m_IllCoroutine == nullptr && m_MeshObjects != nullptr)
                    m_IllCoroutine = StartCoroutine(IllColorAction());
                // The starting pass takes no time off, so an ailment set to 5 seconds still has 5
                // after it.
                continue;
            }
            // An effect that cannot start (no stage manager, a size outside the tables) does not hold the
            // ailment for ever: without an effect it never ticks, but its time runs down and it ends.
        }
        const float time = m_IllParams[ILL_TIME][k];
        const float left = time - delta;
        // True only in the pass that crosses ILL_FADE_TIME, so the fade is triggered once. An
        // ailment set at or below that time never crosses it and ends without this signal.
        if (time > ILL_FADE_TIME && left <= ILL_FADE_TIME && m_AilmentsObj[k] != nullptr) {
            const auto fades = m_AilmentsObj[k]->GetComponentsInChildren<Eff_EnemyEffFade>();
            for (int32_t f = 0; f < fades->Length(); ++f)
                (*fades)[f]->m_EffStop = true;
        }
        if (left > 0) {
            m_IllParams[ILL_TIME][k] = left;
            // Kinds above SD_ABSORB run out without ticking, and so does a kind whose interval is
            // not above ILL_STOPPER.
            if (i <= SD_ABSORB && m_IllParams[ILL_INTERNAL][k] > ILL_STOPPER) {
                const float t = m_IllParams[ILL_INTERNAL][k] - delta;
                if (t > ILL_STOPPER) {
                    m_IllParams[ILL_INTERNAL][k] = t;
                } else {
                    Tick(i);
                    // The countdown restarts from the full interval and drops the overshoot. With
                    // interval 1, delta 0.4 and a stopper below 0.2, the third pass ticks and sets
                    // 1 again, not 0.8. A long frame therefore gives at most one tick.
                    m_IllParams[ILL_INTERNAL][k] = std::max(m_IllParams[ILL_INTERVAL][k], ILL_STOPPER);
                }
            }
        } else {
            End(i);
        }
    }
    if (m_Player != nullptr && m_DebuffDirty) {
        int32_t live = 0;
        for (int32_t k = 0; k < SD_MAX_NUM; ++k) {
            const Ref<Tovrin1::Chase::cDebuffIconPanel>& icon = m_DebuffIcon[size_t(k)];
            if (icon == nullptr)
                continue;
            // Runs for every icon present, not just the lengthened one. Timer and maximum both get
            // the time left after this pass's countdown, for example 7.5 for an ailment set to 8
            // with a delta of 0.5.
            icon->set_timer(m_IllParams[ILL_TIME][size_t(k)]);
            icon->set_timerMax(m_IllParams[ILL_TIME][size_t(k)]);
            if (m_AilmentsObj[size_t(k)] != nullptr)
                ++live;
        }
        // A lengthened ailment is announced only in a frame in which none started (each start announces itself).
        if (!m_Started && live >= 1)
            PlayStageSe(int32_t(cMakeMap::eACID::SE_SYS_DEBUFF_ICON));
        m_DebuffDirty = false;
    }
}

void mbChaseIll::UpdateDebuffIcon() {
    const int32_t n = int32_t(m_IllSlot.size());
    if (n == 0)
        return;
    const auto row = [this](int32_t from, int32_t count, float y) {
        for (int32_t j = 0; j < count; ++j) {
            const Ref<Tovrin1::Chase::cDebuffIconPanel>& icon = m_DebuffIcon[size_t(m_IllSlot[size_t(from + j)])];
            if (icon == nullptr || icon->get_obj() == nullptr)
                continue;
            // Centres a row on x = 426 with 64 between icons. Three icons stand at 362, 426 and
            // 490, two at 394 and 458. A missing icon keeps its place empty because `count` still
            // includes it.
            const float x = 426.0f - float(count - 1) * 32.0f + 64.0f * float(j);
            Tovrin1::Sys::cLayout::SetPosition(icon->get_obj()->transform(), Tovrin1::Sys::eLayout::CENTER, x, y,
                                               -100.0f);
        }
    };
    // Icons fill the upper row in starting order up to FIRST_ICON_SLOT; the rest go to a second
    // row, centred on its own, which is empty when n does not exceed that number.
    const int32_t first = std::min(n, FIRST_ICON_SLOT);
    row(0, first, 486.0f);
    row(first, n - first, 416.0f);
}

// Ends the running ailments through the normal path, so effects, icons and slots are cleaned up by
// End.
void mbChaseIll::SetEnd() {
    if (!m_Loaded)
        return;
    const float delta = TavroEngine::Time::deltaTime();
    for (int32_t i = 0; i < SD_MAX_NUM; ++i)
        if (m_AilmentsOrg[size_t(i)] != nullptr && m_IllParams[ILL_TIME][size_t(i)] != 0)
            m_IllParams[ILL_TIME][size_t(i)] = delta * 0.5f;
    // Makes IllColorAction restore the colours and stop when it next resumes.
    m_ForceEnd = true;
    UpdateDebuffDelta(delta);
}

// Pulses the recorded materials between their own colour and magenta while PoisonCount reports
// poison. The count is read only between pulses, so a pulse under way finishes, and each pulse
// ends by writing the original colours back.
IEnumerator mbChaseIll::IllColorAction() {
    const System::String colorName(u"_Color");
    m_ForceEnd = false;
    // Each renderer's materials that carry the colour, with the colour they had.
    struct Recorded {
        Obj<TavroEngine::Material> material;
        TavroEngine::Color color;
    };
    std::vector<Recorded> recorded;
    for (int32_t n = 0; m_MeshObjects != nullptr && n < m_MeshObjects->Length(); ++n) {
        const Obj<TavroEngine::GameObject>& obj = (*m_MeshObjects)[n];
        const Obj<TavroEngine::Renderer> renderer =
            obj != nullptr ? obj->GetComponent<TavroEngine::Renderer>() : Obj<TavroEngine::Renderer>();
        if (renderer == nullptr)
            continue;
        const auto materials = renderer->materials();
        for (int32_t m = 0; materials != nullptr && m < materials->Length(); ++m) {
            const Obj<TavroEngine::Material> material = (*materials)[m];
            if (material != nullptr && material->HasProperty(colorName))
                recorded.push_back({material, material->GetColor(colorName)});
        }
    }
    const cChaseInterpolate::Function ease = cChaseInterpolate::Ease(cChaseInterpolate::EaseType::EaseInOutQuad);
    for (;;) {
        std::vector<TavroEngine::Color> colors;
        if (PoisonCount() > 0)
            colors.push_back(TavroEngine::Color::magenta());
        if (colors.empty() || m_ForceEnd) {
            recorded.clear();
            // Cleared before the last yield, so a new poison may already start its own coroutine
            // in that frame; this one touches no material any more.
            m_IllCoroutine = nullptr;
            co_yield nullptr;
            co_return;
        }
        for (const TavroEngine::Color& target : colors) {
            // `time` counts down over both halves of the pulse, rising for one ILL_COLOR_FADE and
            // falling for another.
            float time = ILL_COLOR_FADE * 2.0f;
            co_yield nullptr;
            for (;;) {
                time -= TavroEngine::Time::deltaTime();
                float strength = 0;
                if (time < 0 || m_ForceEnd) {
                    time = 0;
                } else {
                    // A triangle over the pulse: with 1.5 or 0.5 of ILL_COLOR_FADE left, s is 2 *
                    // ILL_COLOR_FADE in both cases, and it peaks at 4 * ILL_COLOR_FADE in the
                    // middle.
                    const float s = 4.0f * (time < ILL_COLOR_FADE ? time : ILL_COLOR_FADE * 2.0f - time);
                    strength = ease(0, 1, s, 1);
                }
                m_IllColorRate = strength;
                // Blends from the recorded colour, not the current one, so the tint does not build
                // up from frame to frame and strength 0 restores the original exactly.
                for (const Recorded& r : recorded)
                    if (r.material != nullptr)
                        r.material->SetColor(colorName, TavroEngine::Color::Lerp(r.color, target, strength));
                if (time <= 0)
                    break;
                co_yield nullptr;
            }
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseIll, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseIll::m_MakeMap, &mbChaseIll::m_Player, &mbChaseIll::m_IsBoss, &mbChaseIll::m_DebuffDirty,
                 &mbChaseIll::m_IllColorRate, &mbChaseIll::m_ForceEnd>();
}
