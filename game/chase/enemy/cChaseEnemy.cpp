/*
 * Makes chase enemies, bosses and escorts from class names built out of ids, and carries the
 * entry, ageing and movement they share. Creation looks the class up in the script registry,
 * constructs it on the stage object and gives it its defence parameters. SetEntry then adds
 * collision, hit points, marks and visibility trackers to the game object, and UpdateAge later
 * reads those trackers before removing an enemy that has outlived its time. The effect templates
 * and the lists of ids met are shared by the whole class, and unloadAll releases them along with
 * the types' own resources.
 */
#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/enemy/mbChaseFlock.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/runtime/mbChaseTarget.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

constexpr const char* kHitPrefix = "Assets/ABResources/Chase/Effect/Hit/";

Obj<GameObject> LoadPrefab(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}

// "cChaseEnemy011" for ("cChaseEnemy", 11).
std::string NumberedName(const char* stem, int32_t id) {
    char buffer[48];
    // Ids are padded to at least three digits, which the class names rely on: 7 gives "007", while
    // 1234 keeps its four digits.
    std::snprintf(buffer, sizeof buffer, "%s%03d", stem, id);
    return buffer;
}

// The class's own static operation without parameters (preload, unload), when it has one.
void CallStatic(const ScriptClass* klass, std::string_view method) {
    if (klass == nullptr)
        return;
    // Base classes are left out of the search, so a type without its own preload or unload does
    // not run an inherited one in its place.
    const ScriptMethod* m = klass->FindMethod(method, 0, kSearchSkipInstance | kSearchNoBaseClasses);
    if (m != nullptr)
        m->Invoke(nullptr, nullptr, 0);
}

// A boss behaviour class by name ("cBoss009Behaviour"), null when it is not one.
const ScriptClass* BossBehaviourClass(const std::string& name) {
    const ScriptClass* klass = ScriptingClassFromName("Tovrin1.dll", "", name.c_str());
    // The name alone is not enough: a class that does not derive from cBossBehaviour is treated as
    // not found.
    return klass != nullptr && klass->IsSubclassOf(&ScriptClassOf<cBossBehaviour>()) ? klass : nullptr;
}

void ListOnce(std::vector<int32_t>& list, int32_t id) {
    // Keeps one entry per id, so a type met many times on a stage is unloaded once from the list.
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

} // namespace

const ScriptClass* EnemyDetail::ChaseObjectClass(const std::string& name) {
    const ScriptClass* klass = ScriptingClassFromName("Tovrin1.dll", "Tovrin1.Chase", name.c_str());
    const ScriptClass* base = &ScriptClassOf<cChaseEnemy>();
    // The base class itself is refused as well, so a lookup yields a concrete type or null.
    return klass != nullptr && klass != base && klass->IsSubclassOf(base) ? klass : nullptr;
}

Ref<cChaseEnemy> EnemyDetail::ConstructChaseObject(const ScriptClass* klass, const Obj<GameObject>& obj,
                                                   const std::vector<ScriptValue>& args) {
    if (klass == nullptr)
        return nullptr;
    // The stage object always goes first, so the list is never empty and parameters[0] below
    // exists whenever the counts match.
    std::vector<ScriptValue> all{ScriptValueTraits<Obj<GameObject>>::To(obj)};
    all.insert(all.end(), args.begin(), args.end());
    for (const ScriptConstructor& ctor : klass->constructors) {
        // Only the count and the first parameter's class are compared here. The remaining
        // arguments are left to create, and when it gives no chase object the next constructor is
        // tried.
        if (ctor.parameters.size() != all.size() || ctor.parameters[0]->klass != &ScriptClassOf<GameObject>())
            continue;
        if (Ref<cChaseEnemy> made = RefAs<cChaseEnemy>(ctor.create(all.data(), int(all.size()))); made != nullptr)
            return made;
    }
    return nullptr;
}

Ref<cChaseEnemy> EnemyDetail::EnterByName(cMakeMap& mm, const char* className, const std::vector<ScriptValue>& ctorArgs,
                                          const std::vector<ScriptValue>& entryArgs) {
    const ScriptClass* klass = ChaseObjectClass(className);
    const Ref<cChaseEnemy> made = ConstructChaseObject(klass, mm.gameObject(), ctorArgs);
    if (made == nullptr)
        return nullptr;
    std::vector<ScriptValue> all{ScriptValueTraits<Obj<Transform>>::To(mm.transform())};
    all.insert(all.end(), entryArgs.begin(), entryArgs.end());
    Obj<GameObject> entered;
    // The entry is chosen by name and argument count, the stage transform included: three entry
    // arguments look for an EntryDirect with four parameters.
    if (const ScriptMethod* entry = klass->FindMethod("EntryDirect", int(all.size()), kSearchSkipStatic)) {
        ScriptValue result = entry->Invoke(made.Get(), all.data(), int(all.size()));
        ScriptValueTraits<Obj<GameObject>>::From(result, entered);
    } else if (entryArgs.size() == 3) {
        entered = made->EntryDirect(mm.transform(), entryArgs[0].GetFloat(), entryArgs[1].GetFloat(),
                                    entryArgs[2].GetFloat());
    }
    // A constructed object whose entry gave no game object is dropped, so the caller never
    // receives one that did not enter.
    return entered != nullptr ? made : nullptr;
}

// ---- construction ----

cChaseEnemy::cChaseEnemy() {
    Sno = SnoGen;
    // The step is done unsigned because signed overflow is undefined; after the largest int32
    // value the number continues from the smallest.
    SnoGen = int32_t(uint32_t(SnoGen) + 1u);
}

cChaseEnemy::cChaseEnemy(const Obj<GameObject>& obj) : cChaseEnemy() {
    // Counted in 64 bits so that going past the largest int32 value returns to 1 instead of
    // overflowing. A result of zero or below becomes 1 too, so the serial is always positive.
    const int64_t serial = int64_t(m_SerialID) + 1;
    m_SerialID = serial <= 0 || serial > std::numeric_limits<int32_t>::max() ? 1 : int32_t(serial);
    preloadCommon();
    m_Z = 10000.0f;
    // Without a stage object the map root is used. That may be missing as well, which leaves
    // m_MakeMap null, and so the methods below test it before use.
    m_MakeMapObject = obj != nullptr ? obj : cMakeMap::GetMapRoot();
    if (m_MakeMapObject != nullptr)
        m_MakeMap = m_MakeMapObject->GetComponentInChildren<cMakeMap>();
    m_Earth = true;
}

cChaseEnemy::~cChaseEnemy() = default;

// ---- class-wide registry ----

namespace {
// Whether the common templates' first one was found: a scene change within a mission or between two missions may
// release the templates' objects while the loaded flag stays, and then they are loaded again.
bool s_CommonFound = false;
} // namespace

void cChaseEnemy::preloadCommon() {
    // Without the resource service (no game running) there is nothing to load from; a later call loads.
    if ((m_Loaded && !(s_CommonFound && m_GlowtideOrg == nullptr)) || Tovrin1::Sys::cResources::instance() == nullptr)
        return;
    const std::string hit = kHitPrefix;
    m_GlowtideOrg = LoadPrefab("Assets/ABResources/Chase/Effect/Energy/Eff_particle2D.prefab");
    m_RareDrop2D_00Org = LoadPrefab("Assets/ABResources/Chase/Effect/Energy/Eff_RareDrop2D_00.prefab");
    m_RareDrop2D_01Org = LoadPrefab("Assets/ABResources/Chase/Effect/Energy/Eff_RareDrop2D_01.prefab");
    static constexpr std::array<const char*, 4> kRows = {"RobotEnemyWallSlideHit_S", "RobotEnemyWallSlideHit_M",
                                                         "AnimalEnemyWallSlideHit_S", "AnimalEnemyWallSlideHit_M"};
    // One row per wall hit effect, in the order of kRows, with the left version at index 0 and the
    // right one at index 1. Code that indexes the rows depends on this order.
    m_WallAttack_Org.assign(kRows.size(), {});
    for (size_t i = 0; i < kRows.size(); ++i) {
        m_WallAttack_Org[i][0] = LoadPrefab(hit + "Eff_" + kRows[i] + "_L_00.prefab");
        m_WallAttack_Org[i][1] = LoadPrefab(hit + "Eff_" + kRows[i] + "_R_00.prefab");
    }
    m_BodyHit_Org = LoadPrefab(hit + "Eff_BodyHit_00.prefab");
    m_SoftBodyHit_Org = LoadPrefab(hit + "Eff_SoftBodyHit_00.prefab");
    m_ReflectHit_Org = LoadPrefab(hit + "Eff_ReflectHit_00.prefab");
    m_WallHit_Org = LoadPrefab(hit + "Eff_Hit_00.prefab");
    // Recorded after the loading, so that a later null in m_GlowtideOrg can be told apart from a
    // template that was never found.
    s_CommonFound = m_GlowtideOrg != nullptr;
    m_Loaded = true;
}

void cChaseEnemy::unloadCommon() {
    m_WallAttack_Org.clear();
    m_BodyHit_Org = nullptr;
    m_SoftBodyHit_Org = nullptr;
    m_ReflectHit_Org = nullptr;
    m_WallHit_Org = nullptr;
    m_GlowtideOrg = nullptr;
    m_RareDrop2D_00Org = nullptr;
    m_RareDrop2D_01Org = nullptr;
    // Clearing the flag is what lets the next preloadCommon load again; s_CommonFound can keep its
    // value, since it is only consulted while m_Loaded is set.
    m_Loaded = false;
}

void cChaseEnemy::unloadAll() {
    unloadCommon();
    unloadTypes();
    // The limit burst, the escort, the orbium skill objects and last the player's shots unload themselves through
    // the same lookup as the types: each is found by name, and a name no class answers to is skipped.
    for (const char* name : kStageUnloadClasses)
        CallStatic(ChaseObjectClass(name), "unload");
    // No group of a swarm outlives its stage: a group whose members went without leaving would take the next
    // stage's swarm of the same id as members under no leader.
    mbChaseFlock::ClearGroups();
}

void cChaseEnemy::unloadTypes() {
    for (const int32_t id : m_EnemyIdx)
        CallStatic(ChaseObjectClass(NumberedName("cChaseEnemy", id)), "unload");
    // Emptied only after the walk, so the next stage starts its own list and does not unload types
    // it never met.
    m_EnemyIdx.clear();
    // The fade-ins and signals all bosses share; then each boss met on the stage: its entity's templates and its
    // behaviour's (effects, sound body, projectile classes), so that the next stage loads them afresh.
    cBossBehaviour::unloadCommon();
    for (const int32_t id : m_BossIdx) {
        // A boss has two classes sharing one id: id 9 unloads cChaseBoss009 and then
        // cBoss009Behaviour. Either may be missing, and CallStatic skips it.
        CallStatic(ChaseObjectClass(NumberedName("cChaseBoss", id)), "unload");
        CallStatic(BossBehaviourClass(NumberedName("cBoss", id) + "Behaviour"), "unload");
    }
    m_BossIdx.clear();
}

void cChaseEnemy::PreloadEnemy(int32_t id) {
    // Listed even if no class answers to the id; the lookup then gives null both here and at
    // unloading, and nothing is called.
    ListOnce(m_EnemyIdx, id);
    CallStatic(ChaseObjectClass(NumberedName("cChaseEnemy", id)), "preload");
}

void cChaseEnemy::UnloadEnemy(int32_t id) {
    // The id stays in m_EnemyIdx, so unloadTypes will call this type's unload again at the end of
    // the stage.
    CallStatic(ChaseObjectClass(NumberedName("cChaseEnemy", id)), "unload");
}

Ref<cChaseEnemy> cChaseEnemy::CreateEnemy(int32_t id, const Obj<GameObject>& obj, bool) {
    // An enemy made without a preceding PreloadEnemy is listed here, so that its type is still
    // unloaded with the stage.
    ListOnce(m_EnemyIdx, id);
    const Ref<cChaseEnemy> enemy = ConstructChaseObject(ChaseObjectClass(NumberedName("cChaseEnemy", id)), obj);
    if (enemy != nullptr)
        enemy->SetupAttribute(eItemKind(0), id);
    return enemy;
}

Ref<cChaseEnemy> cChaseEnemy::CreateBoss(eItemKind kind, const Obj<GameObject>& obj) {
    const std::string_view name = Chase::ToString(kind);
    // Exactly seven characters means BOSS and three more: "BOSS009" gives id 9 and the class
    // cChaseBoss009. Longer or shorter names go on to the escort test and get null there.
    if (name.size() == 7 && name.starts_with("BOSS")) {
        const int32_t id = std::atoi(std::string(name.substr(4)).c_str());
        ListOnce(m_BossIdx, id);
        const Ref<cChaseEnemy> boss = ConstructChaseObject(ChaseObjectClass(NumberedName("cChaseBoss", id)), obj);
        if (boss == nullptr) {
            // When no boss can be made, the lock-on of the stage object passed in is switched off
            // before giving up.
            SetLockOnVisible(obj, false);
            return nullptr;
        }
        boss->m_DataIndex = 0;
        // The boss's drops are the start reply's boss kinds (a boss mission's or a raid's; a raid draws them per hit).
        if (const auto& res = cMissionStartBridge::s_startMissionRes; res != nullptr)
            cChaseDuelCalcAdapter::setupBossRareDropParam(boss->m_RareDropParam, &res->RareDrops);
        boss->SetupAttribute(kind, 0);
        return boss;
    }
    // Escorts come with their own classes: the five escort kinds make one, no other kind does.
    if (name != "ESCORT001" && name != "ESCORT001_01" && name != "ESCORT001_02" && name != "ESCORT001_03" &&
        name != "ESCORT002")
        return nullptr;
    const bool second = name == "ESCORT002";
    const ScriptClass* klass = ChaseObjectClass(second ? "cChaseEscort002" : "cChaseEscort001");
    // ESCORT001_nn gives escort 001 its index nn (1 to 3); plain ESCORT001 index 0.
    const int32_t index = !second && name.size() >= 12 ? std::atoi(std::string(name.substr(10, 2)).c_str()) : 0;
    // Escort 002 is constructed with the stage object alone, while 001 also takes its index; a
    // class without a matching constructor gives null.
    Ref<cChaseEnemy> escort =
        second ? ConstructChaseObject(klass, obj) : ConstructChaseObject(klass, obj, {ScriptValue::FromInt32(index)});
    if (escort == nullptr)
        return nullptr;
    // The race view is told of an escort only once one has really been made, and only if the stage
    // has a view.
    if (escort->m_MakeMap != nullptr && escort->m_MakeMap->get_raceView() != nullptr)
        escort->m_MakeMap->get_raceView()->SetEscort();
    escort->SetupAttribute(kind, 0);
    return escort;
}

void cChaseEnemy::SetupAttribute(eItemKind kind, int32_t id) {
    // The first call decides: once the parameters are set, a later call with another kind or id
    // changes nothing.
    if (m_DefenceParam != nullptr)
        return;
    m_DefenceParam =
        kind != eItemKind(0) ? GM::cBattleParam::GetBossDefenceParam() : GM::cBattleParam::GetEnemyDefenceParam(id);
}

// ---- entry ----

Obj<GameObject> cChaseEnemy::EntryEnemy(const Obj<Transform>&, eItemKind, int32_t, bool, int32_t, int32_t, int32_t) {
    return nullptr;
}

Obj<GameObject> cChaseEnemy::EntryEnemy(const Obj<Transform>&, eItemKind, int32_t, bool, int32_t,
                                        std::span<const int32_t>) {
    return nullptr;
}

// The shorter forms fill in what they leave out: no offset, radius 1, height 0 and a gauge that is
// not deleted.
void cChaseEnemy::SetEntry(int32_t delay, const std::string& targetName) {
    SetEntrySub(delay, targetName, Vector3(), 1.0f, 0.0f, false);
}
void cChaseEnemy::SetEntry(int32_t delay, const std::string& targetName, float radius, float height) {
    SetEntrySub(delay, targetName, Vector3(), radius, height, false);
}
void cChaseEnemy::SetEntry(int32_t delay, const std::string& targetName, const Vector3& offset) {
    SetEntrySub(delay, targetName, offset, 1.0f, 0.0f, false);
}
void cChaseEnemy::SetEntry(int32_t delay, const std::string& targetName, const Vector3& offset, float radius,
                           float height, bool deleteGauge) {
    SetEntrySub(delay, targetName, offset, radius, height, deleteGauge);
}

// Common body of the SetEntry forms. It expects m_Object, m_Kind, m_EnemyId and m_RarePop to be
// set already, because the collision name, hit points and marks are derived from them. Without a
// game object it still sets the delay, collision and hit points, then stops before anything is
// attached.
void cChaseEnemy::SetEntrySub(int32_t delay, const std::string& targetName, const Vector3& offset, float radius,
                              float height, bool deleteGauge) {
    ForEachInChildren<cChaseShadow>(m_Object, [&](const Obj<cChaseShadow>& s) {
        // Keeps the first component whose object is named "shadow"; a shadow set before the entry
        // is not replaced.
        if (m_Shadow == nullptr && NameIs(s->gameObject(), u"shadow"))
            m_Shadow = s;
    });
    if (m_Shadow != nullptr) {
        m_ShadowRateYmin = m_Shadow->m_RateYmin;
        m_ShadowRateYmax = m_Shadow->m_RateYmax;
    }
    if (delay < 1) {
        m_AppearWait = 0;
        m_IsVisible = true;
    } else {
        // The delay comes in hundredths: 150 gives a wait of 1.5. The renderers are hidden
        // meanwhile, whereas a delay below 1 shows the enemy at once.
        m_AppearWait = float(delay) * 0.01f;
        SetRenderer(false);
    }
    m_Collision2DRadius = radius;
    m_Collision2DHeight = height;
    if (m_MakeMap != nullptr) {
        const std::string name = "enemy_" + std::string(Chase::ToString(m_Kind)) + "_" + std::to_string(m_SerialID);
        m_Collision2D = m_MakeMap->AddCollision2D(m_Rigidbody2D, m_Collider2D, m_Move2D, radius, height, name);
    }
    // The value for an id below 1, and for an id whose parameter name is unknown. Otherwise id 11
    // reads ENEMY_011_HP, with its fraction dropped and the result kept at 1 or more, so no enemy
    // enters with zero hit points.
    m_MaxHP = 1;
    if (m_EnemyId >= 1)
        if (const auto kind = ParseStageParamKind(NumberedName("ENEMY_", m_EnemyId) + "_HP"))
            m_MaxHP = std::max<int64_t>(int64_t(cMakeMap::GetStageParam(*kind)), 1);
    m_HP = m_MaxHP;
    if (m_Object == nullptr) {
        Logger::info("OBJ TRANS null");
        return;
    }
    const Obj<cChaseHP> hp = m_Object->AddComponent<cChaseHP>();
    // The component holds 32-bit copies of the 64-bit values, so a maximum beyond the int32 range
    // would not fit in it.
    hp->m_MaxHP = int32_t(m_MaxHP);
    hp->m_HP = int32_t(m_MaxHP);

    const System::String target = System::String::FromUTF8(targetName);
    // All the marks hang on this node. If the name is not found, none is made, but the enemy still
    // gets its collision scan and the rest of its entry.
    if (const Obj<Transform> node = FindNode(m_Object, target.View()); node != nullptr) {
        const Ref<cChaseRaceView> view = m_MakeMap != nullptr ? m_MakeMap->get_raceView() : nullptr;
        // Without a race view there is no mark. AttachMark is called all the same, because it also
        // sets the body object and the lock-on offset.
        m_LockOnObj = view != nullptr ? view->CreateTargetMark(node, offset, false, deleteGauge, 0) : nullptr;
        AttachMark(node, offset, false);
        // A view implies a map, so m_MakeMap needs no test of its own here. The goal mark sits 0.5
        // above the lock-on point and the rare mark 1.0 above, both hidden at first.
        if (view != nullptr && m_MakeMap->IsGoalEnemy(m_EnemyId)) {
            m_GoalMark = view->CreateGoalMark(node, offset + Vector3(0, 0.5f, 0));
            Send(m_GoalMark, u"SetVisible", false);
        }
        if (view != nullptr && m_RarePop) {
            m_RareMark = view->CreateRarePopMark(node, offset + Vector3(0, 1.0f, 0));
            Send(m_RareMark, u"SetVisible", false);
        }
    }
    SetScanCollision();
    FinishEntry();
}

void cChaseEnemy::AttachMark(const Obj<Transform>& node, const Vector3& offset, bool visible) {
    // Done before the mark is tested, so an enemy without a mark still has its body object and
    // offset.
    SetBodyObject(node, offset);
    m_LockOnOffset = offset;
    if (m_LockOnObj == nullptr) {
        Logger::info("OBJ TRANS null");
        return;
    }
    m_LockOnOk = true;
    m_LockOnVis = visible;
    m_LastLockOn = false;
    m_LockOnVisCount = 0;
    // Sent so that a mark lacking a receiver is no error: the gauge starts at 1 and the visibility
    // matches m_LockOnVis set above.
    Send(m_LockOnObj, u"SetGauge", 1.0f);
    Send(m_LockOnObj, u"SetVisible", visible);
}

// Needs a game object, which SetEntrySub has checked. The trackers added here are what UpdateAge
// asks whether the enemy is on screen; objects named "panel" get none and so do not count.
void cChaseEnemy::FinishEntry() {
    ForEachInChildren<TavroEngine::Renderer>(m_Object, [](const Obj<TavroEngine::Renderer>& r) {
        if (!NameIs(r->gameObject(), u"panel"))
            r->gameObject()->AddComponent<cChaseWillRender>();
    });
    SetupWallAttachNode();
    AddEnemyInfo();
    m_Object->AddComponent<mbChaseTarget>();
}

void cChaseEnemy::AddEnemyInfo() {
    m_Object->AddComponent<cChaseEnemyInfo>()->m_Enemy = this;
}

// ---- the frame ----

float cChaseEnemy::GetDeltaTime() {
    // Time in thirtieths of a second, for values counted in frames at that rate: a frame of 1/60
    // second gives 0.5.
    return TavroEngine::Time::deltaTime() * 30.0f;
}

void cChaseEnemy::UpdateEnemy(float, float) {
    ++m_UpdateCount;
    UpdateWallAttack();
    const float dt = TavroEngine::Time::deltaTime();
    if (m_FreezeCount > 0) {
        m_FreezeCount -= dt;
        if (m_FreezeCount < 0) {
            m_FreezeCount = 0;
            if (m_Move2D != nullptr)
                m_Move2D->m_Freeze = false;
        }
    }
    if (m_SuctionCount > 0) {
        m_SuctionCount -= dt;
        if (m_SuctionCount < 0) {
            m_SuctionCount = 0;
            if (m_Move2D != nullptr)
                m_Move2D->m_Suction = false;
        }
    }
    // The rest needs the map; the wall attack and the freeze and suction counts above run without
    // one.
    if (m_MakeMap == nullptr)
        return;
    if (m_MakeMap->IsRaceStatClosing() && m_RunSePlayer != nullptr) {
        m_RunSePlayer->Stop();
        // Cleared so that the sound is stopped once and not on every update while the race closes.
        m_RunSePlayer = nullptr;
    }
    // The mark goes as soon as the map no longer counts this enemy's id among its goals.
    if (m_GoalMark != nullptr && !m_MakeMap->IsGoalEnemy(m_EnemyId)) {
        TavroEngine::Object::Destroy(m_GoalMark);
        m_GoalMark = nullptr;
    }
}

// Gives true when the race is not running or the enemy has just been removed, and false while it
// lives on in a running race. Callers should not assume that m_Object still exists after true.
bool cChaseEnemy::UpdateAge() {
    if (m_MakeMap == nullptr || !m_MakeMap->IsRaceStatRace()) {
        // Outside the race the lock-on is kept up only for an enemy that still has hit points, and
        // the age stands still.
        if (m_HP != 0)
            UpdateLockOn();
        return true;
    }
    // An enemy in a wall attack neither ages nor is removed here, whatever its age.
    if (m_Type == eAIType::AI_WALL_ATTACK) {
        UpdateLockOn();
        return false;
    }
    m_Age += TavroEngine::Time::deltaTime();
    if (m_Age <= ENEMY_LIFE_TIME || m_Object == nullptr)
        return false;
    bool onScreen = false;
    // One visible renderer is enough to keep the enemy. Its age goes on growing, so it is removed
    // on the first update that finds it over age and out of view.
    ForEachInChildren<cChaseWillRender>(m_Object,
                                        [&](const Obj<cChaseWillRender>& w) { onScreen |= w->m_Visible > 0; });
    if (onScreen)
        return false;
    // The lock-on goes first, while the enemy's object is still set. The pointers are then cleared
    // so that later calls see no object, and state NONE makes IsAlive false.
    DestroyLockOn();
    TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    m_ObjControl = nullptr;
    DestroyCollision();
    m_State = eAIState::AI_STATE_NONE;
    return true;
}

void cChaseEnemy::MoveXZ(float targetX, float targetZ, float range, float speedX, float speedZ) {
    // While the damage camera counts, the enemy is put straight on its target and its 2D body
    // moved there too, with lanes and distance converted to collision units. No velocity is set in
    // this case.
    if (m_MakeMap != nullptr && m_MakeMap->get_DamageCameraCountW() > 0) {
        m_X = targetX;
        m_Z = targetZ;
        if (m_Move2D != nullptr)
            m_Move2D->transform()->set_position(
                Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        return;
    }
    // d is own position minus target, so a positive distance gives a negative velocity. With range
    // 1 and speed 4, a distance of 2.5 gives -4, 1 gives -2 and 0.05 gives 0, the dead zone that
    // stops jitter around the target. The tests run from far to near, each relying on the earlier
    // ones having failed, so their order matters.
    const auto velocity = [range](float d, float s) {
        if (d > 2 * range)
            return -s;
        if (d > 0.1f * range)
            return -0.5f * range * s;
        if (d >= -0.1f * range)
            return 0.0f;
        if (d >= -2 * range)
            return 0.5f * range * s;
        return s;
    };
    if (m_Move2D != nullptr)
        m_Move2D->SetDirection(velocity(m_X - targetX, speedX), velocity(m_Z - targetZ, speedZ));
}

void cChaseEnemy::StopSuicide() {
    if (m_Object == nullptr)
        return;
    // Only the first such component found is changed; it stays on the object with its time put far
    // off.
    if (const Obj<cChaseAutoKill> kill = m_Object->GetComponentInChildren<cChaseAutoKill>(); kill != nullptr)
        kill->m_KillTime = 10000.0f;
}

bool cChaseEnemy::IsAlive() const {
    // Every other state counts as alive, including an enemy that is still appearing.
    return m_State != eAIState::AI_STATE_NONE && m_State != eAIState::AI_STATE_DEAD &&
           m_State != eAIState::AI_STATE_KILL;
}

bool cChaseEnemy::Lottery(eStageParamKind kind, bool always) {
    if (always)
        return true;
    // Drawn before the table is tested, so a roll is used up even when no stage parameters exist
    // and the answer is false. An always call uses none.
    const int32_t r = TavroEngine::Random::Range(0, 100);
    if (cMakeMap::m_StageParam == nullptr)
        return false;
    // The parameter is a percentage cut to a whole number: 30.8 wins on rolls 0 to 29, and 0 never
    // wins.
    return r < int32_t(cMakeMap::GetStageParam(kind));
}

bool cChaseEnemy::IsFlyType() const {
    // A fixed list of ids, so a new flying enemy must be added here to be treated as one.
    return m_EnemyId == 4 || m_EnemyId == 5 || m_EnemyId == 6 || m_EnemyId == 11 || m_EnemyId == 12;
}

float cChaseEnemy::get_Mass() const {
    // Zero stands for an enemy without a 2D body, so callers must not divide by the result
    // unchecked.
    return m_Rigidbody2D != nullptr ? m_Rigidbody2D->mass() : 0.0f;
}

bool cChaseEnemy::IsBossKind(eItemKind kind) {
    const std::string_view name = Chase::ToString(kind);
    // Goes by the prefix alone and counts escorts as bosses. This is wider than CreateBoss, which
    // may still give null for a kind accepted here.
    return (name.size() >= 4 && name.starts_with("BOSS")) || (name.size() >= 6 && name.starts_with("ESCORT"));
}

// The model's plain fields, reachable by name (a projectile set up through the registry); a chase object is never
// stored, so none is saved.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy, "Tovrin1.Chase", "Tovrin1.dll") {
    using C = cChaseEnemy;
    // Public so that the fields can be found by name, and not serialized so that none is written
    // out. A field missing from the list below cannot be reached through this registration.
    constexpr uint32_t kLive = kFieldPublic | kFieldNotSerialized;
    klass.Field<&C::Sno>(kLive)
        .Field<&C::ENEMY_LIFE_TIME>(kLive)
        .Field<&C::m_Age>(kLive)
        .Field<&C::m_PeakburstDistance>(kLive)
        .Field<&C::m_EnemyId>(kLive)
        .Field<&C::m_Earth>(kLive)
        .Field<&C::m_Course>(kLive)
        .Field<&C::m_Invincible>(kLive)
        .Field<&C::m_BodyRadius>(kLive)
        .Field<&C::m_Alpha>(kLive)
        .Field<&C::m_Xold>(kLive)
        .Field<&C::m_X>(kLive)
        .Field<&C::m_Y>(kLive)
        .Field<&C::m_Z>(kLive)
        .Field<&C::m_Xadd>(kLive)
        .Field<&C::m_side>(kLive)
        .Field<&C::m_WaitCount>(kLive)
        .Field<&C::m_Running>(kLive)
        .Field<&C::m_IsGroup>(kLive)
        .Field<&C::m_AppearWait>(kLive)
        .Field<&C::m_IsVisible>(kLive)
        .Field<&C::m_Collision2DRadius>(kLive)
        .Field<&C::m_Collision2DHeight>(kLive);
}

} // namespace Tovrin1::Chase
