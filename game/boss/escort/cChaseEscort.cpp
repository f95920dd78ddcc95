/*
 * Builds the two kinds of escort vehicle from their prefabs and keeps them current on the course.
 * A constructor loads the class-wide templates; EntryEnemy clones one, finds its behaviour, wires
 * its parts and ends in FinishEntry; UpdateEnemy then does the work of each update. Position flows
 * one way, from the behaviour on the prefab into the entity through MirrorBehaviour. Hit points
 * are read from the shared enemy side of cBattleParam, which drives the smoke of kind 001. Both
 * entries return null without a map or a vehicle template.
 */
#include "game/boss/escort/cChaseEscort.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/boss/escort/mbChaseEscort.h"
#include "game/chase/player/cPlayerBehaviour.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

constexpr const char* kEscortFolder = "Assets/ABResources/Chase/Escort/";
constexpr const char* kCrashFolder = "Assets/ABResources/Chase/Effect/Escort/Vehicle/";

const GM::cBattlePlayerParam& EnemySide() {
    return GM::cBattleParam::instance()->enemy;
}

} // namespace

// ---- the shared steps ----

void cChaseEscortBase::WireVehicle() {
    using TavroEngine::CollisionDetectionMode;
    using TavroEngine::RigidbodyInterpolation;
    // The walks over the vehicle's parts take its active parts, as every walk of the escort does.
    const auto riders = m_Object->GetComponentsInChildren<cPlayerBehaviour>();
    // Needs m_Object and m_MakeMap to be set; both entries return early without a map and call
    // this after the vehicle is made.
    for (int32_t i = 0; i < riders->Length(); ++i)
        (*riders)[i]->m_PlayerID = 1;
    const auto bodies = m_Object->GetComponentsInChildren<TavroEngine::Rigidbody>();
    for (int32_t i = 0; i < bodies->Length(); ++i) {
        (*bodies)[i]->set_interpolation(RigidbodyInterpolation::Interpolate);
        (*bodies)[i]->set_collisionDetectionMode(CollisionDetectionMode::Continuous);
    }
    m_MakeMap->SetCollisionLayer(m_Object, -1, RigidbodyInterpolation::Interpolate, CollisionDetectionMode::Continuous);
    cMakeMap::SetModelLayer(m_Object, 16);
}

// The behaviour may be null for kind 001, whose entry goes on without one; the 2D body is set up
// all the same.
void cChaseEscortBase::FinishEntry(const Obj<cBossBehaviour>& behaviour, float length, float mass) {
    // The start position goes to the behaviour, not to the entity's own m_X, because
    // MirrorBehaviour overwrites the latter from the behaviour at the next update.
    if (behaviour != nullptr)
        behaviour->m_X = 2.0f;
    SetupBossCollision(nullptr, 1.0f, length, Vector3(0, 1, 0), 0);
    if (m_Rigidbody2D != nullptr)
        m_Rigidbody2D->set_mass(mass);
}

// Without a behaviour the entity keeps the position it last had.
void cChaseEscortBase::MirrorBehaviour(const Obj<cBossBehaviour>& behaviour) {
    if (behaviour == nullptr)
        return;
    m_X = behaviour->m_X;
    m_Y = behaviour->m_Y;
    m_Z = behaviour->m_Z;
}

// For a vehicle that is already instantiated: it is destroyed so that no half-wired clone stays on
// the course, and m_Object is cleared so that the entity holds no reference to it. The null result
// lets an entry log, clean up and return in one statement.
Obj<GameObject> cChaseEscortBase::Refuse(const char* what) {
    Logger::error(std::string(what));
    if (m_Object != nullptr)
        TavroEngine::Object::Destroy(m_Object);
    m_Object = nullptr;
    return nullptr;
}

// ---- kind 001 ----

int32_t cChaseEscort001::SmokeLevel(float ratio) {
    // The tests run from the lowest limit up, so the first that holds is the most severe level.
    // The limits are exclusive: 0.35 gives 2, while exactly 0.4f gives 1 and exactly 0.7f gives no
    // smoke.
    if (ratio < 0.1f)
        return 3;
    if (ratio < 0.4f)
        return 2;
    if (ratio < 0.7f)
        return 1;
    return -1;
}

std::string cChaseEscort001::VehiclePath(int32_t idx) {
    std::string path = kEscortFolder;
    path += "vehicle001";
    // Variant 2 gives "vehicle001_02.prefab". The zero is a fixed character, not padding, so the
    // scheme fits variants of one digit.
    if (idx != 0) {
        path += "_0";
        path += std::to_string(idx);
    }
    path += ".prefab";
    return path;
}

cChaseEscort001::cChaseEscort001(const Obj<GameObject>& obj, int32_t idx) : cChaseEscortBase(obj), m_Variant(idx) {
    preload(idx);
    // Starting from the current hit points keeps UpdateSmoke idle until they first change.
    m_LastHP = EnemySide().hp;
    m_Z = 0;
}

void cChaseEscort001::preload(int32_t idx) {
    // While the flag is set, idx has no effect: a different variant needs unload first.
    if (m_Loaded)
        return;
    m_Enemy01Org = Sys::cResources::LoadGameObject(VehiclePath(idx));
    static constexpr std::array kCrash = {"Eff_VehicleCrash_LV1_00.prefab", "Eff_VehicleCrash_LV2_00.prefab",
                                          "Eff_VehicleCrash_LV3_00.prefab"};
    for (size_t i = 0; i < kCrash.size(); ++i)
        m_CrashOrg[i] = Sys::cResources::LoadGameObject(std::string(kCrashFolder) + kCrash[i]);
    m_Loaded = true;
}

void cChaseEscort001::unload() {
    m_Enemy01Org = nullptr;
    m_CrashOrg = {};
    // The flag must fall together with the templates; if it stayed set, preload would return at
    // once and the next entry would find no vehicle.
    m_Loaded = false;
}

Obj<GameObject> cChaseEscort001::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t, bool, int32_t,
                                            int32_t, int32_t) {
    if (m_MakeMap == nullptr)
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DEFENSE));
    // Cleared before the template is checked, so a failed entry does not leave the vehicle of an
    // earlier one behind.
    m_Object = nullptr;
    m_Kind = kind;
    m_Type = eAIType::AI_NONE;
    const Obj<GameObject> org = m_Enemy01Org;
    if (org == nullptr) {
        Logger::error("cChaseEscort001: no vehicle is loaded (variant " + std::to_string(m_Variant) + ")");
        return nullptr;
    }
    m_Object = TavroEngine::Object::Instantiate(org, org->transform()->position(), org->transform()->rotation());
    Map::cMap::SetReflection(m_Object);
    m_Beh = m_Object->GetComponentInChildren<mbChaseEscort001>();
    // A vehicle without its escort behaviour still takes the course, unparented and without the behaviour's
    // distance; the log says which prefab lacks it.
    if (m_Beh == nullptr)
        Logger::error("cChaseEscort001: the vehicle " + m_Object->name().ToUTF8() + " has no mbChaseEscort001");
    // The gauge hangs on the vehicle's transform, so the vehicle has to exist first. A map without
    // a race view gives an escort without a gauge, and the entry still succeeds.
    if (const Ref<cChaseRaceView>& view = m_MakeMap->get_raceView(); view != nullptr) {
        m_LockOnObj = view->CreateEscortGauge(m_Object->transform(), Vector3(0, 1, 0));
        if (m_LockOnObj != nullptr)
            m_LockOnObj->SendMessage(u"SetVisible", MakeRef<System::Boxed<bool>>(true),
                                     TavroEngine::SendMessageOptions::DontRequireReceiver);
    }
    if (m_Beh != nullptr) {
        set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
        m_Object->transform()->set_parent(parent);
    }
    WireVehicle();
    const auto nodes = m_Object->GetComponentsInChildren<Transform>();
    // One object serves as both emitter and signal. If several active nodes bear this name, the
    // last one walked is kept.
    for (int32_t i = 0; i < nodes->Length(); ++i)
        if ((*nodes)[i]->gameObject()->name() == u"signal")
            m_Emitter = m_Signal = (*nodes)[i]->gameObject();
    m_ObjControl = nullptr;
    GetObjControl();
    m_Behaviour = m_Object->GetComponentInChildren<cBossBehaviour>();
    FinishEntry(m_Behaviour, 3.0f, BOSS_MASS);
    // Which vehicle took the course: a run's log tells the variants apart.
    PrintfConsoleTrace("cChaseEscort001: %s on the course, variant %d\n", m_Object->name().ToUTF8().c_str(),
                       m_Variant);
    return m_Object;
}

void cChaseEscort001::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr)
        return;
    // Runs with or without a behaviour, since the hit points come from the shared enemy side and
    // not from the vehicle.
    UpdateSmoke();
    MirrorBehaviour(m_Behaviour);
}

// Two early returns keep the effect from being rebuilt needlessly: unchanged hit points, then an
// unchanged level. With a maximum of 1000, a fall to 650 makes smoke 1, a further fall to 600
// keeps it, and 90 replaces it with smoke 3. A rise back to 700 or more removes it.
void cChaseEscort001::UpdateSmoke() {
    const GM::cBattlePlayerParam& side = EnemySide();
    if (side.hp == m_LastHP)
        return;
    m_LastHP = side.hp;
    // No maximum: nothing to measure the ratio by, so no smoke rather than a division by zero.
    const float ratio = side.hpMax > 0 ? float(side.hp) / float(side.hpMax) : 1.0f;
    const int32_t level = SmokeLevel(ratio);
    // The stored level starts at 0, which SmokeLevel does not return, so the first change of hit
    // points gets past this test even when the result is -1.
    if (level == m_LastSmokeLevel)
        return;
    // The old effect goes before the new one is made, so a vehicle carries at most one, and a
    // return to level -1 leaves none.
    if (m_SmokeObj != nullptr) {
        TavroEngine::Object::Destroy(m_SmokeObj);
        m_SmokeObj = nullptr;
    }
    // Stored before the checks below, so a level whose template is missing is not tried again
    // until the level changes.
    m_LastSmokeLevel = level;
    PrintfConsoleTrace("cChaseEscort001: smoke level %d at hp %lld of %lld\n", level, (long long)side.hp,
                       (long long)side.hpMax);
    // Levels 1 to 3 map to indices 0 to 2; the test for a level below 1 has to come first, as -1
    // would index outside the array.
    if (level < 1 || m_Object == nullptr || m_CrashOrg[level - 1] == nullptr)
        return;
    m_SmokeObj = TavroEngine::Object::Instantiate(m_CrashOrg[level - 1], Vector3(), Quaternion::identity());
    const Obj<Transform> t = m_SmokeObj->transform();
    // The local values are relative to the parent, so they are set after parenting; they put the
    // smoke at the vehicle's origin, unrotated and at scale 1.
    t->set_parent(m_Object->transform());
    t->set_localPosition(Vector3());
    t->set_localRotation(Quaternion::identity());
    t->set_localScale(Vector3(1, 1, 1));
}

// ---- kind 002 ----

float cChaseEscort002::NextTireAngle(float angle) {
    // From 350 the step gives 369.098587 and so 9.098587. One subtraction is enough as long as the
    // angle passed in is below 360, which the result then is too.
    angle += TIRE_STEP;
    return angle >= 360.0f ? angle - 360.0f : angle;
}

cChaseEscort002::cChaseEscort002(const Obj<GameObject>& obj) : cChaseEscortBase(obj) {
    preload();
    m_body = nullptr;
    m_Z = 0;
}

void cChaseEscort002::preload() {
    // Kind 002 has no unload: a template the scene change released is loaded again, or the next convoy of the
    // session would lay no vehicle.
    if (m_Loaded && m_Enemy01Org != nullptr)
        return;
    // The lamp is loaded along with the vehicle but is not part of the test above, so a missing
    // lamp alone causes no reload.
    m_Enemy01Org = Sys::cResources::LoadGameObject("Assets/ABResources/Chase/Escort/vehicle002.prefab");
    m_Eff_Enemy_TailLamp_00Org =
        Sys::cResources::LoadGameObject("Assets/ABResources/Chase/Effect/EnemyBikeLight/Eff_Enemy_TailLamp_00.prefab");
    m_Loaded = true;
}

Obj<GameObject> cChaseEscort002::EntryEnemy(const Obj<Transform>& parent, eItemKind kind, int32_t, bool, int32_t,
                                            int32_t, int32_t) {
    if (m_MakeMap == nullptr)
        return nullptr;
    m_Defense = int64_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_DEFENSE));
    m_Object = nullptr;
    // Unlike kind 001, which takes whatever kind it is given, this entry turns down a foreign
    // kind, and does so without a log line.
    if (kind != eItemKind::ESCORT002)
        return nullptr;
    m_Kind = kind;
    m_Type = eAIType::AI_NONE;
    if (m_Enemy01Org == nullptr) {
        Logger::error("cChaseEscort002: the vehicle vehicle002.prefab is not loaded");
        return nullptr;
    }
    m_Object = TavroEngine::Object::Instantiate(m_Enemy01Org, m_Enemy01Org->transform()->position(),
                                                m_Enemy01Org->transform()->rotation());
    Map::cMap::SetReflection(m_Object);
    m_Beh = m_Object->GetComponentInChildren<mbChaseEscort002>();
    m_Behaviour = m_Object->GetComponentInChildren<cBossBehaviour>();
    // Checked before the walk below, which reads the names of the body and tyres from m_Beh.
    if (m_Beh == nullptr || m_Behaviour == nullptr)
        return Refuse("cChaseEscort002: the vehicle has no mbChaseEscort002");
    set_BossDistanceOffset(m_Beh->DISTANCE_OFFSET);
    m_Object->transform()->set_parent(parent);
    if (const Obj<cChaseShadow> shadow = m_Object->GetComponentInChildren<cChaseShadow>(); shadow != nullptr)
        m_ChaseBossShadow = shadow->gameObject()->GetComponentInChildren<TavroEngine::MeshRenderer>();
    // The array is filled before the loop, so the tail lamps added inside it are not walked
    // themselves.
    const auto nodes = m_Object->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < nodes->Length(); ++i) {
        const Obj<Transform> node = (*nodes)[i];
        const Obj<GameObject> part = node->gameObject();
        const System::String name = part->name();
        // The first matching name wins: a part called "signal" stays the signal even if the
        // behaviour gives that name to a tyre or the body.
        if (name == u"signal") {
            m_Emitter = m_Signal = part;
        } else if (name == m_Beh->BIKE_BODY_NAME) {
            m_body = part;
        } else if (name == u"body_core") {
            if (m_Eff_Enemy_TailLamp_00Org != nullptr) {
                const Obj<GameObject> lamp =
                    TavroEngine::Object::Instantiate(m_Eff_Enemy_TailLamp_00Org, node->position(), node->rotation());
                // Scaled after parenting, so the lamp is an eighth in size relative to its node.
                // It is optional; without its template the vehicle simply has none.
                lamp->transform()->set_parent(node);
                lamp->transform()->set_localScale(Vector3(0.125f, 0.125f, 0.125f));
            }
        } else if (name == m_Beh->FRONT_TIRE) {
            m_FrontTireObj = part;
        } else if (name == m_Beh->REAR_TIRE) {
            m_RearTireObj = part;
        }
    }
    WireVehicle();
    // The engine sound below is played at m_ObjControl, so GetObjControl has to run before it;
    // clearing the field first keeps out an object from an earlier entry.
    m_ObjControl = nullptr;
    GetObjControl();
    if (m_ObjControl != nullptr && m_Beh->m_AudioClip != nullptr && m_Beh->m_AudioClip->Length() > 0)
        cChaseSe::PlayAtObj(m_ObjControl, (*m_Beh->m_AudioClip)[0], false, false);
    FinishEntry(m_Behaviour, 2.0f, BOSS_MASS);
    PrintfConsoleTrace("cChaseEscort002: %s on the course\n", m_Object->name().ToUTF8().c_str());
    return m_Object;
}

void cChaseEscort002::UpdateEnemy(float, float) {
    if (m_MakeMap == nullptr)
        return;
    // The angle is applied before it is advanced, so the first update shows 0. Both wheels share
    // one angle, and a full turn takes about 19 updates. The whole local rotation is replaced, so
    // any tilt a tyre had about its other axes is lost.
    const Quaternion turn = Quaternion::Euler(m_TireAngle, 0, 0);
    if (m_FrontTireObj != nullptr)
        m_FrontTireObj->transform()->set_localRotation(turn);
    if (m_RearTireObj != nullptr)
        m_RearTireObj->transform()->set_localRotation(turn);
    m_TireAngle = NextTireAngle(m_TireAngle);
    MirrorBehaviour(m_Behaviour);
}

// The registered constructor must match the class's own: kind 001 takes the variant as a second
// argument, kind 002 does not.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseEscort001, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, int32_t>();
    klass.Method<&cChaseEscort001::preload>();
    klass.Method<&cChaseEscort001::unload>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEscort002, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseEscort002::preload>();
}

} // namespace Tovrin1::Chase
