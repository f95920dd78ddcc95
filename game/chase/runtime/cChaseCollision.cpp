/*
 * Turns physics contacts on the course into game events. An object looks at its own layer and the
 * other's, then records the contact, reports a hit to the map, hurts an enemy, starts a gate
 * judgement or issues an automatic input. Enter and stay callbacks share one dispatcher, exit and
 * trigger callbacks take their own paths, and the per-frame update runs down the waits those paths
 * set and draws objects towards the player's line. The callbacks do nothing without a map or once
 * the race is closing. Smaller components here shift colliders in and out of reach by time and
 * find the nearest id up the hierarchy.
 */
#include "game/chase/runtime/cChaseCollision.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/Collision.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseReflect.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/runtime/mbChaseDispCollider.h"
#include "game/chase/runtime/mbChaseJudge.h"
#include "game/chase/stage/cChaseEnemyInfo.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/sys/cDebugSetting.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

// Only setup values are listed; running state such as m_Hit, m_State and the waits is left out.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseCollision, "", "Tovrin1.dll") {
    klass.Fields<&cChaseCollision::m_EscortTarget, &cChaseCollision::m_AbsorptionRange,
                 &cChaseCollision::m_ObjectID, &cChaseCollision::m_SingleHit, &cChaseCollision::m_Sleep,
                 &cChaseCollision::m_Type>();
}
// A course gate's kind (a slide gate is a good-sliding gate for a slide).
TAVRO_REGISTER_SCRIPT_TYPE(cChaseCollision::eType, "", "cChaseCollision/eType", "Tovrin1.dll") {
    klass.EnumValue("TYPE_MOVE", cChaseCollision::eType::TYPE_MOVE);
    klass.EnumValue("TYPE_JUMP", cChaseCollision::eType::TYPE_JUMP);
    klass.EnumValue("TYPE_SLIDE", cChaseCollision::eType::TYPE_SLIDE);
    klass.EnumValue("TYPE_DENY_X", cChaseCollision::eType::TYPE_DENY_X);
    klass.EnumValue("TYPE_DENY_Z", cChaseCollision::eType::TYPE_DENY_Z);
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseColliderSet, "", "Tovrin1.dll") {
    klass.Fields<&cChaseColliderSet::m_OnTime, &cChaseColliderSet::m_OffTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseID, "", "Tovrin1.dll") {
    klass.Fields<&cChaseID::m_ID, &cChaseID::m_Kind>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseHP, "", "Tovrin1.dll") {
    klass.Fields<&cChaseHP::m_MaxHP, &cChaseHP::m_HP>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseGoalEnemy, "", "Tovrin1.dll") {}

namespace {

using Vector3 = TavroEngine::Vector3;
using GameObjectObj = Obj<TavroEngine::GameObject>;

constexpr int32_t ITEM = cMakeMap::LAYER_HIT_ITEM;
constexpr int32_t ENEMY = cMakeMap::LAYER_HIT_ENEMY;
constexpr int32_t FENCE = cMakeMap::LAYER_HIT_FENCE;
constexpr int32_t PLAYER = cMakeMap::LAYER_HIT_PLAYER;
constexpr int32_t WEAPON = cMakeMap::LAYER_HIT_PLAYER_WEP;
constexpr int32_t BOSS = cMakeMap::LAYER_HIT_BOSS;
constexpr int32_t SCAN = cMakeMap::LAYER_HIT_SCAN;
constexpr int32_t COOL = cMakeMap::LAYER_HIT_COOL;
constexpr int32_t SEMI_SCAN = cMakeMap::LAYER_SEMI_SCAN;

std::string NameOf(const GameObjectObj& obj) { return obj != nullptr ? obj->name().ToUTF8() : std::string(); }

bool Is(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

// Looks on the object itself only, not on its parents or children, so a collider whose
// cChaseCollision sits elsewhere in the hierarchy counts as having none.
Obj<cChaseCollision> CollisionOf(const GameObjectObj& obj) {
    return obj != nullptr ? obj->GetComponent<cChaseCollision>() : nullptr;
}

bool HasRootMarker(const Obj<TavroEngine::Transform>& t) { return t->gameObject()->GetComponent<mbChaseRoot>() != nullptr; }

float Dt() { return TavroEngine::Time::deltaTime(); }

} // namespace

// A zero range switches off the pull in Update until Setup gives a real one.
void cChaseCollision::Awake() {
    m_Hit = false;
    m_Trigger = false;
    m_OtherObject = nullptr;
    m_MakeMapObject = nullptr;
    m_AbsorptionRange = Vector3::zero();
}

// Finds the map and the root of the object this collider belongs to. If either map lookup fails,
// the root stays unset and StageStopped keeps Update and the callbacks idle.
void cChaseCollision::Start() {
    m_MakeMapObject = cMakeMap::GetMapRoot();
    if (m_MakeMapObject == nullptr)
        return;
    m_MakeMap = m_MakeMapObject->GetComponentInChildren<cMakeMap>();
    if (m_MakeMap == nullptr)
        return;
    const Obj<TavroEngine::Transform> stage = m_MakeMap->transform();
    Obj<TavroEngine::Transform> t = transform();
    // Climbs to the nearest ancestor with a root marker, or else to the one two levels below the
    // stage. With stage > row > A > B > this, the climb goes to B and then A, and stops there
    // because A's parent, row, hangs directly on the stage.
    while (t != nullptr) {
        if (HasRootMarker(t))
            break;
        const Obj<TavroEngine::Transform> parent = t->parent();
        if (parent == nullptr || parent->parent() == stage)
            break;
        t = parent;
    }
    m_EffRoot = t;
    // World position at Start; ResetPos puts the root back here after a pull.
    m_DefaultPos = m_EffRoot->position();
    m_Absorption = false;
    m_State = eState::STATE_NONE;
    m_StateCount = 0;
    if (Tovrin1_Debug::cDebugSetting::showCollision())
        gameObject()->AddComponent<mbChaseDispCollider>();
}

// A missing map counts as stopped, so code that has passed this check may use m_MakeMap without
// testing it again.
bool cChaseCollision::StageStopped() const { return m_MakeMap == nullptr || m_MakeMap->IsRaceStatClosing(); }

// Awake zeroes the range and Start looks the map up again, so a range given here lasts only if it
// is set after Awake.
void cChaseCollision::Setup(const GameObjectObj& makeMap, const Vector3& absorptionRange) {
    m_MakeMapObject = makeMap;
    m_MakeMap = makeMap != nullptr ? makeMap->GetComponentInChildren<cMakeMap>() : nullptr;
    m_AbsorptionRange = absorptionRange;
}

void cChaseCollision::Update() {
    if (StageStopped() || m_Sleep)
        return;
    const float dt = Dt();
    // While waking, the other waits below stand still too, and the frame that brings this wait to
    // 0 still returns early.
    if (m_WakupWait > 0) {
        m_WakupWait = std::max(0.0f, m_WakupWait - dt);
        return;
    }
    // The clamp makes the wait end at exactly 0, which EscortHit tests for before it deals damage
    // again.
    if (m_EscortTarget && m_EscortInvincibleWait > 0)
        m_EscortInvincibleWait = std::max(0.0f, m_EscortInvincibleWait - dt);

    if (m_State != eState::STATE_NONE)
        m_StateCount += dt;
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    // Being hurt drops whichever gate state is held. Without that, only the two OUT states run out
    // by themselves, after 0.2 and 0.1 seconds; the IN states last until another contact or an
    // exit changes them.
    const bool hurt = player != nullptr && (player->DamageWaitCount > 0 || player->BarrierWaitCount > 0 ||
                                            player->SlipWaitCount > 0 || player->IsBarricadeBreak());
    if (hurt || (m_State == eState::STATE_OUT_C1 && m_StateCount > 0.2f) ||
        (m_State == eState::STATE_OUT_C2 && m_StateCount > 0.1f)) {
        m_State = eState::STATE_NONE;
        m_StateCount = 0;
    }

    // Scan contacts keep refilling this wait, so the lock outlives the last contact by about
    // LOCKON_TIME. The flag falls on the update after the wait has reached 0.
    if (m_LockOnWait > 0)
        m_LockOnWait = std::max(0.0f, m_LockOnWait - dt);
    else
        m_LockOn = false;

    // From here on the object is drawn towards the player's line. A zero in x or z means it takes
    // no part.
    if (m_AbsorptionRange.x == 0 || m_AbsorptionRange.z == 0 || m_EffRoot == nullptr)
        return;
    const GameObjectObj control = m_MakeMap->GetPlayerControl();
    const GameObjectObj body = m_MakeMap->GetPlayerBody();
    if (control == nullptr || body == nullptr)
        return;
    const Vector3 P = control->transform()->position();
    Vector3 F = control->transform()->forward();
    // Flattened so that a player pitched up or down still measures distance along the ground. S is
    // the level direction at right angles to it: F = (0, 0, 1) gives S = (1, 0, 0).
    F.y = 0;
    F = F.normalized();
    const Vector3 S(F.z, 0, -F.x);
    const Vector3 E = m_EffRoot->position();
    const Vector3 D = E - P;
    const float along = Vector3::Dot(D, F);
    if (along > m_AbsorptionRange.z)
        return;
    // Height is compared at this collider's own transform, while the forward and sideways
    // distances use the root.
    if (std::fabs(m_MakeMap->GetPlayerBodyOffsetY() + body->transform()->position().y - transform()->position().y) >
        m_AbsorptionRange.y)
        return;
    if (std::fabs(Vector3::Dot(D, S)) > m_AbsorptionRange.x)
        return;
    // T is the point on the player's line level with the object, so only the sideways offset
    // shrinks, by a fifth per update whatever the frame time. With the player at the origin facing
    // +z, a root at x = 2, z = 10 goes to x = 1.6, then 1.28, while z stays 10. Height is kept.
    const Vector3 T = P + F * along;
    m_EffRoot->set_position(Vector3(0.8f * E.x + 0.2f * T.x, E.y, 0.8f * E.z + 0.2f * T.z));
    m_Absorption = true;
}

// Marks the hit as coming from a contact. A caller that wants m_Trigger set must do so after this
// call, since it is cleared here.
void cChaseCollision::Record(const Contact& c) {
    m_ContactPos = c.point;
    m_ContactNormal = c.normal;
    m_OtherObject = c.other;
    m_Hit = true;
    m_Trigger = false;
}

// One touch can yield several contact points with the same object. Flagging the later ones lets
// the object count once per dispatch; entries before j are left alone, as the loop has already
// passed them.
void cChaseCollision::MarkDone(const std::vector<Contact>& contacts, size_t j, std::vector<bool>& done) {
    for (size_t k = j + 1; k < contacts.size(); ++k)
        if (contacts[k].other == contacts[j].other)
            done[k] = true;
}

// Copies the contact points into plain records. A null collision gives an empty list, and a point
// without a collider leaves self or other null, which the loops over contacts must check.
std::vector<cChaseCollision::Contact> cChaseCollision::ContactsOf(const Ref<TavroEngine::Collision>& c) {
    std::vector<Contact> out;
    if (c == nullptr || c->contacts() == nullptr)
        return out;
    const auto& points = *c->contacts();
    for (int32_t i = 0; i < points.Length(); ++i) {
        const TavroEngine::ContactPoint& p = points[i];
        Contact contact;
        if (p.thisCollider() != nullptr)
            contact.self = p.thisCollider()->gameObject();
        if (p.otherCollider() != nullptr)
            contact.other = p.otherCollider()->gameObject();
        contact.point = p.point();
        contact.normal = p.normal();
        out.push_back(contact);
    }
    return out;
}

void cChaseCollision::OnCollisionEnter(Ref<TavroEngine::Collision> c) {
    if (StageStopped())
        return;
    Dispatch(ContactsOf(c), true);
}

void cChaseCollision::OnCollisionStay(Ref<TavroEngine::Collision> c) {
    if (StageStopped())
        return;
    const std::vector<Contact> contacts = ContactsOf(c);
    // Same dispatcher as on enter, but the flag shuts out cases that must fire once per touch,
    // such as weapon hits.
    Dispatch(contacts, false);
    StayExtras(contacts);
}

void cChaseCollision::OnCollisionExit(Ref<TavroEngine::Collision> c) {
    if (m_MakeMapObject == nullptr || StageStopped())
        return;
    Exit(ContactsOf(c));
}

void cChaseCollision::OnTriggerEnter(Obj<TavroEngine::Collider> other) {
    if (StageStopped())
        return;
    TriggerEnter(other != nullptr ? other->gameObject() : nullptr);
}

void cChaseCollision::TriggerEnter(const GameObjectObj& other) {
    if (m_MakeMapObject == nullptr) {
        Logger::info("null Trigger Enter " + NameOf(gameObject()) + " " + NameOf(other));
        return;
    }
    if (other == nullptr)
        return;
    const int32_t my = gameObject()->layer();
    const int32_t ol = other->layer();
    // The course's fences and the enemies' attacks are triggers, so an escorted vehicle meets them here rather than
    // through contacts: its own collision takes the hit as the escort case of the contact dispatch does, or no fence
    // would ever damage the vehicle it is there to damage. The course object's side leaves it alone: reported as a
    // fence hit, it would hurt the player for the vehicle's touch.
    if (my == PLAYER && m_EscortTarget) {
        if (ol == FENCE && !m_Sleep) {
            const Obj<cChaseCollision> oc = CollisionOf(other);
            if (oc == nullptr || !oc->m_Sleep) {
                // A trigger reports no contact point, so the fence's position stands in for it and
                // the normal is zero.
                EscortHit({gameObject(), other, other->transform()->position(), Vector3::zero()});
                // Has to follow EscortHit, whose Record call clears the flag.
                m_Trigger = true;
            }
        }
        return;
    }
    // From here this object is the fence and the other is the player or an enemy; the hit is
    // reported for the fence itself, whereas contact dispatch reports the body that touched it.
    if (my != FENCE || (ol != PLAYER && ol != ENEMY))
        return;
    if (const Obj<cChaseCollision> oc = CollisionOf(other); oc != nullptr && oc->m_EscortTarget)
        return;
    m_Hit = false;
    m_Trigger = true;
    m_OtherObject = other;
    m_MakeMap->AddPlayerFenceHit(gameObject());
}

// The contact is recorded even during the invincible time, but damage is dealt only when the wait
// is 0. The wait then restarts from the stage parameter, whether or not an enemy was found.
void cChaseCollision::EscortHit(const Contact& c) {
    Record(c);
    if (m_EscortInvincibleWait != 0)
        return;
    if (const Ref<Tovrin1::Chase::cChaseEnemy> enemy = GetEnemy(c.self ? c.self->transform() : nullptr))
        enemy->ExecuteDamage(Obj<cChaseCollision>(this));
    m_EscortInvincibleTime = m_EscortInvincibleWait = cMakeMap::GetStageParam(eStageParamKind::BOSSVAR_001);
}

// Sorts each contact by the pair of layers, this object's first. Sleeping objects on either side
// are passed over, and an idle one is ignored only by the player.
void cChaseCollision::Dispatch(const std::vector<Contact>& contacts, bool isEnter) {
    const int32_t my = gameObject()->layer();
    if (m_MakeMapObject == nullptr || m_MakeMap == nullptr || m_Sleep || contacts.empty())
        return;
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    // Parallel to contacts: true once an earlier contact has settled the same other object.
    std::vector<bool> done(contacts.size(), false);
    // Keeps one dispatch from issuing more than one automatic slide or jump.
    bool autoIssued = false;
    for (size_t j = 0; j < contacts.size(); ++j) {
        const Contact& c = contacts[j];
        if (c.other == nullptr)
            continue;
        const Obj<cChaseCollision> oc = CollisionOf(c.other);
        const int32_t ol = c.other->layer();
        if (oc != nullptr && (oc->m_Sleep || (oc->m_Idle && my == PLAYER)))
            continue;
        // An escorted vehicle's body is on the player's layer only for the course objects it meets: otherwise its
        // touch would take the player's pick-ups, judge the player's gates and register an enemy's hit on the player
        // for a body the player is not on.
        if ((oc != nullptr && oc->m_EscortTarget) || (m_EscortTarget && !(my == PLAYER && ol == FENCE)))
            continue;
        const std::string selfName = NameOf(c.self);
        const std::string otherName = NameOf(c.other);

        // This object is the item here. During a slide, touches by the player's "bikecollisionD"
        // collider do not pick it up.
        if (my == ITEM && ol == PLAYER) { // A
            if (m_MakeMap->IsSliding() && otherName == "bikecollisionD")
                continue;
            Record(c);
            m_MakeMap->AddItemPlayerHit(gameObject());
        } else if (my == PLAYER && ol == COOL) { // B
            CoolGate(c, oc, isEnter);
        } else if (my == PLAYER && ol == FENCE) { // C
            if (isEnter && m_EscortTarget) {
                if (done[j])
                    continue;
                EscortHit(c);
                MarkDone(contacts, j, done);
                continue;
            }
            // The goal and the tunnel ends are markers and not obstacles. They are handled before
            // the enter-only test below, so the tunnel switch is also set on stay.
            if (otherName == "goal")
                continue;
            if (otherName == "TunnelStart") {
                m_MakeMap->TunnelSwitch(true);
                continue;
            }
            if (otherName == "TunnelEnd") {
                m_MakeMap->TunnelSwitch(false);
                continue;
            }
            // These skips come before MarkDone on purpose: in a jump, "bikecollisionD" touching a
            // bomb is forgiven, yet another collider of the player touching that same bomb later
            // in the list still counts.
            if (m_MakeMap->IsJumping() && selfName == "bikecollisionD" && otherName == "bomb")
                continue;
            if (m_MakeMap->IsSliding() && otherName == "highbomb")
                continue;
            if (done[j])
                continue;
            // On stay, only these two walls go on hitting; other fences hit once, on enter.
            if (!isEnter && otherName != "GoodWall" && otherName != "SlideWall")
                continue;
            // Marked before the steering test, so one verdict on a steering gate covers its
            // remaining contacts too.
            MarkDone(contacts, j, done);
            if (oc != nullptr && player != nullptr) {
                // Left and right count alike. A steer of 0.1 gets through TYPE_DENY_Z but is hit
                // by TYPE_DENY_X, 0.5 is the reverse, and 0.25 lies between the limits and is hit
                // by both.
                const float steer = std::fabs(player->SteerInput);
                if (oc->m_Type == eType::TYPE_DENY_Z && steer < 0.2f)
                    continue;
                if (oc->m_Type == eType::TYPE_DENY_X && steer > 0.3f)
                    continue;
            }
            Record(c);
            m_MakeMap->AddPlayerFenceHit(gameObject());
            // A single-hit fence is told that it has been used, on its own collision component.
            if (const Obj<cChaseCollision> single = c.other->GetComponentInChildren<cChaseCollision>();
                single != nullptr && single->m_SingleHit)
                single->m_Hit = true;
        } else if (!isEnter || my != ENEMY || m_WakupWait != 0) { // D
            if (my == SEMI_SCAN && ol == FENCE) {
                // Automatic input needs auto play to be on, and is held back on stay, while the
                // player is paralysed or damaged, and when the map allows no operation.
                if (autoIssued || !isEnter || cChasePlayer::get_ParalyzeCount() != 0 || cMakeMap::PlayerNoOp() ||
                    !cMakeMap::m_IsAutoPlay || oc == nullptr || (player != nullptr && player->DamageWaitCount != 0))
                    continue;
                // A gate whose move is already under way issues nothing and leaves autoIssued
                // false, so a later gate in the list can still give its input.
                if (oc->m_Type == eType::TYPE_SLIDE && !m_MakeMap->IsSliding()) {
                    m_MakeMap->set_InputSlide(true);
                    m_MakeMap->set_InputSemiAuto(true);
                    autoIssued = true;
                } else if (oc->m_Type == eType::TYPE_JUMP && !m_MakeMap->IsJumping()) {
                    m_MakeMap->set_InputJump(true);
                    m_MakeMap->set_InputSemiAuto(true);
                    autoIssued = true;
                }
            } else if (my == BOSS && ol == FENCE) {
                if (Is(otherName, {"goal", "GoodFence", "NiceFence", "bomb"}))
                    continue;
                Record(c);
                m_MakeMap->AddBossFenceHit(gameObject());
            } else if (my == ENEMY && ol == ENEMY) {
                m_EnemyCollisionEnemy = true;
            }
        } else { // E: an awake enemy, on enter
            if (ol == SCAN) {
                m_LockOn = true;
                m_LockOnWait = LOCKON_TIME;
            } else if (ol == PLAYER) {
                Record(c);
                m_MakeMap->AddEnemyPlayerHit(gameObject());
            } else if (ol == WEAPON) {
                // False means a single-hit weapon or target has been used up, so the remaining
                // contacts are dropped as well.
                if (!WeaponHit(c, oc, done, contacts, j))
                    return;
            } else if (ol == FENCE) {
                const std::string kind(::ToString(cMakeMap::GetAttackKind(c.other->transform())));
                // The prefix has 12 characters, so the size test asks for at least one more after
                // it. Attacks of such a kind pass through enemies.
                if (kind.size() > 12 && kind.rfind("BOSS_ATTACK_", 0) == 0)
                    continue;
                if (Is(otherName, {"bomb", "GoodWall", "GoodFence", "NiceFence", "goal", "JumpStart", "JumpEnd",
                                   "TunnelStart", "TunnelEnd"}))
                    continue;
                if (otherName == "SlideWall" && cMakeMap::IsParent(c.other->transform(), "Eff_Thunder_Demo_00"))
                    continue;
                Record(c);
                m_MakeMap->AddEnemyFenceHit(gameObject());
            }
        }
    }
}

// Returns true to carry on with the next contact and false to end the whole dispatch.
bool cChaseCollision::WeaponHit(const Contact& c, const Obj<cChaseCollision>& oc, std::vector<bool>& done,
                                const std::vector<Contact>& contacts, size_t j) {
    // The reflector shield of an enemy turns the weapon away: the enemy is told, nothing else happens.
    if (c.self != nullptr)
        if (const Obj<cChaseReflect> reflect = c.self->GetComponentInChildren<cChaseReflect>(); reflect != nullptr) {
            if (reflect->m_Enemy != nullptr)
                reflect->m_Enemy->SetReflect(true);
            // Leaves before Record and MarkDone, so a later contact of the same weapon with a
            // collider that has no reflector can still land.
            return true;
        }
    if (done[j])
        return true;
    Record(c);
    const Ref<Tovrin1::Chase::cChaseEnemy> enemy = GetEnemy(c.self ? c.self->transform() : nullptr);
    if (enemy != nullptr) {
        const Obj<cChaseAttackInfo> info = cMakeMap::GetAttackInfo(c.other->transform());
        bool skip = false;
        // With this kind of attack the weapon remembers the enemies it has struck, and each is
        // hurt once by it however often they touch. The list lives on the weapon's collision, so
        // different enemies are still struck separately.
        if (info != nullptr && info->m_Kind == eStageParamKind::SLIP_CHECK && oc != nullptr) {
            auto& seen = oc->m_IgnoreEnemy;
            if (std::find(seen.begin(), seen.end(), enemy.Get()) != seen.end())
                skip = true;
            else
                seen.push_back(enemy.Get());
        }
        if (skip)
            return true;
        // Record has already run, so the collision handed over carries the contact of this hit.
        enemy->ExecuteDamage(Obj<cChaseCollision>(this));
        enemy->HitSignal(Obj<cChaseCollision>(this));
    }
    MarkDone(contacts, j, done);
    const Obj<cChaseCollision> weapon = c.other->GetComponentInChildren<cChaseCollision>();
    // Either side can be the single-hit one; in both cases it is the weapon that is marked as
    // having hit.
    if (weapon != nullptr && (m_SingleHit || weapon->m_SingleHit)) {
        weapon->m_Hit = true;
        return false;
    }
    return true;
}

// Judges the player's pass through a gate and sets the gate state. While jumping only
// "bikecollisionU" counts, and while sliding only "bikecollisionD".
void cChaseCollision::CoolGate(const Contact& c, const Obj<cChaseCollision>& oc, bool isEnter) {
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    if (player != nullptr && player->DamageWaitCount != 0)
        return;
    const std::string selfName = NameOf(c.self);
    if (m_MakeMap->IsJumping() && selfName != "bikecollisionU")
        return;
    if (m_MakeMap->IsSliding() && selfName != "bikecollisionD")
        return;
    const std::string gate = NameOf(c.other);
    const bool slideGate = m_MakeMap->IsSliding() && oc != nullptr && oc->m_Type == eType::TYPE_SLIDE;
    // Stays NONE for "hitCool0" and for slide gates met while sliding, so those clear an IN state
    // left by another gate.
    eState next = eState::STATE_NONE;
    if (gate == "hitCool0") {
        SetJudge(oc, true, isEnter);
    } else if (gate == "hitCool1") {
        SetJudge(oc, true, isEnter);
        if (slideGate) {
            // Runs on stay as well, so the flag test keeps a good slide already in progress from
            // being started again.
            if (!m_MakeMap->get_GoodSliding() && player != nullptr)
                player->ExecGoodSliding(true, c.other);
        } else {
            SetIdleByName("hitCool2", 1.0f);
            next = eState::STATE_IN_C1;
        }
    } else if (gate == "hitCool2") {
        SetJudge(oc, false, isEnter);
        if (slideGate) {
            if (!m_MakeMap->get_GoodSliding() && player != nullptr)
                player->ExecGoodSliding(false, c.other);
        } else {
            next = eState::STATE_IN_C2;
        }
    }
    // The count restarts only on a change. Repeated stay callbacks in one gate leave it running.
    if (next != m_State) {
        m_State = next;
        m_StateCount = 0;
    }
}

// Keeps one judge on the gate's root, created at the first touch and shared by the colliders under
// that root.
void cChaseCollision::SetJudge(const Obj<cChaseCollision>& gate, bool good, bool isEnter) {
    if (gate == nullptr || gate->m_EffRoot == nullptr)
        return;
    const Obj<TavroEngine::GameObject> root = gate->m_EffRoot->gameObject();
    const bool tagged = root->GetComponent<cChaseID>() != nullptr;
    Obj<mbChaseJudge> judge = root->GetComponent<mbChaseJudge>();
    if (judge == nullptr) {
        judge = root->AddComponent<mbChaseJudge>();
        judge->m_MakeMap = m_MakeMap;
    }
    if (isEnter) {
        judge->m_Type = gate->m_Type;
        judge->m_Object = gate->gameObject();
        // The latest enter wins: touching "hitCool2" and then "hitCool1" of one root moves this
        // from 1 to 2.
        judge->m_HitId = good ? 2 : 1;
        // A course gimmick (tagged with its id) is judged when the player is past it, anything else by a timer.
        judge->m_Gimic = tagged;
        judge->m_Wait = tagged ? 0.0f : 1.0f;
    } else if (!tagged) {
        // Staying puts the wait back to a full second, so for an untagged gate the time counts
        // from the last contact and not from the first.
        judge->m_Gimic = false;
        judge->m_Wait = 1.0f;
    }
}

// Effects that go on for as long as objects touch: repeated gravity damage and the renewal of the
// lock.
void cChaseCollision::StayExtras(const std::vector<Contact>& contacts) {
    if (m_MakeMapObject == nullptr || m_MakeMap == nullptr || m_Sleep || m_WakupWait > 0)
        return;
    // Runs down only inside stay callbacks, so it pauses while nothing touches. The clamp to 0
    // matters because the damage test below compares with exactly 0.
    if (m_GravityCount > 0)
        m_GravityCount = std::max(0.0f, m_GravityCount - Dt());
    if (gameObject()->layer() != ENEMY)
        return;
    for (const Contact& c : contacts) {
        if (c.other == nullptr)
            continue;
        const Obj<cChaseCollision> oc = CollisionOf(c.other);
        if (oc != nullptr && oc->m_Sleep)
            continue;
        const int32_t ol = c.other->layer();
        if (ol == WEAPON) {
            const Obj<cChaseAttackInfo> info = cMakeMap::GetAttackInfo(c.other->transform());
            if (info != nullptr && info->m_Kind == eStageParamKind::ORBIUM_ATTACK &&
                info->m_OrbiumAction == Tovrin1::GM::eOrbiumAction::GRAVITY && !info->m_Zoderod &&
                m_GravityCount == 0) {
                if (const Ref<Tovrin1::Chase::cChaseEnemy> enemy = GetEnemy(c.self ? c.self->transform() : nullptr))
                    enemy->ExecuteDamage(Obj<cChaseCollision>(this));
                // Set even when no enemy was found. It also stops further gravity contacts in the
                // same list from hurting twice.
                m_GravityCount = GRAVITY_TIME;
            }
        } else if (ol == SCAN) {
            m_LockOn = true;
            m_LockOnWait = LOCKON_TIME;
        }
    }
}

void cChaseCollision::Exit(const std::vector<Contact>& contacts) {
    // An escorted vehicle leaves no gate or ramp in the player's place: its leaving "JumpStart" would otherwise
    // throw the player into the fence-out big jump.
    if (m_MakeMap == nullptr || m_EscortTarget)
        return;
    const int32_t my = gameObject()->layer();
    const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
    for (const Contact& c : contacts) {
        if (c.other == nullptr || my != PLAYER)
            continue;
        const int32_t ol = c.other->layer();
        const std::string otherName = NameOf(c.other);
        if (ol == COOL) {
            if (player != nullptr && player->InvincibleCount > 0)
                continue;
            const std::string selfName = NameOf(c.self);
            if (m_MakeMap->IsJumping() && selfName != "bikecollisionU")
                continue;
            if (m_MakeMap->IsSliding() && selfName != "bikecollisionD")
                continue;
            // Leaving "hitCool1" or "hitCool2" starts a short grace state that Update ends after
            // 0.2 or 0.1 seconds. Leaving another gate on this layer clears the state at once.
            const eState next = otherName == "hitCool1"   ? eState::STATE_OUT_C1
                                : otherName == "hitCool2" ? eState::STATE_OUT_C2
                                                          : eState::STATE_NONE;
            if (next != m_State) {
                m_State = next;
                m_StateCount = 0;
            }
        } else if (ol == FENCE && otherName == "JumpStart") {
            Record(c);
            m_MakeMap->AddPlayerFenceOut(gameObject());
        }
    }
}

// A call made while already idle is ignored and does not extend the time: SetIdle(1) followed half
// a second later by SetIdle(5) still ends after the first second.
void cChaseCollision::SetIdle(float seconds) {
    if (m_Idle)
        return;
    m_Idle = true;
    StartCoroutine(IdleCollision(seconds));
}

IEnumerator cChaseCollision::IdleCollision(float seconds) {
    co_yield MakeRef<TavroEngine::WaitForSeconds>(seconds);
    m_Idle = false;
}

// Idles only the first collider of that name found under the root; further ones with the same name
// stay active.
void cChaseCollision::SetIdleByName(const std::string& name, float seconds) {
    if (m_EffRoot == nullptr)
        return;
    const auto all = m_EffRoot->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if (NameOf((*all)[i]->gameObject()) == name) {
            (*all)[i]->SetIdle(seconds);
            return;
        }
}

void cChaseCollision::SetIdleAll(float seconds) {
    if (m_EffRoot == nullptr)
        return;
    const auto all = m_EffRoot->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        (*all)[i]->SetIdle(seconds);
}

// Acts only if the pull has moved the root, so objects placed elsewhere by other means keep their
// position.
void cChaseCollision::ResetPos() {
    if (m_Absorption && m_EffRoot != nullptr)
        m_EffRoot->set_position(m_DefaultPos);
}

// Climbs from the touched collider and takes the enemy of the nearest cChaseEnemyInfo. The map's
// own transform ends the search and is not examined, and a null start gives null.
Ref<Tovrin1::Chase::cChaseEnemy> cChaseCollision::GetEnemy(const Obj<TavroEngine::Transform>& from) const {
    if (m_MakeMap == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> stop = m_MakeMap->transform();
    for (Obj<TavroEngine::Transform> t = from; t != nullptr && t != stop; t = t->parent())
        if (const Obj<cChaseEnemyInfo> info = t->GetComponent<cChaseEnemyInfo>(); info != nullptr)
            return info->m_Enemy;
    return nullptr;
}

// The flag check and reset let one lock lower the map's count once, however often this is called,
// and the count never goes below 0 here.
void cChaseCollision::ReduceLockOn() {
    if (m_MakeMapObject == nullptr || m_MakeMap == nullptr || !m_LockOn)
        return;
    m_MakeMap->m_LockOnNum = std::max(0, m_MakeMap->m_LockOnNum - 1);
    m_LockOn = false;
}

// Distance from a world point to the nearest enabled sphere, capsule or box on the object,
// measured in its local space, so a scaled object gives scaled units. Inside a shape the result is
// 0; a null object or one without such colliders gives -1.
float cChaseCollision::GetDistance(const GameObjectObj& obj, const Vector3& point) {
    if (obj == nullptr)
        return -1;
    const Vector3 q = obj->transform()->InverseTransformPoint(point);
    float best = 100000.0f;
    const auto spheres = obj->GetComponents<TavroEngine::SphereCollider>();
    for (int32_t i = 0; i < spheres->Length(); ++i) {
        const auto& s = (*spheres)[i];
        if (!s->enabled())
            continue;
        const float d = (q - s->center()).magnitude() - s->radius();
        if (d < 0)
            return 0;
        best = std::min(best, d);
    }
    const auto capsules = obj->GetComponents<TavroEngine::CapsuleCollider>();
    for (int32_t i = 0; i < capsules->Length(); ++i) {
        const auto& cap = (*capsules)[i];
        if (!cap->enabled())
            continue;
        const int32_t axis = std::clamp(cap->direction(), 0, 2);
        // Half the straight part of the capsule. Beside it the distance is taken to the axis,
        // beyond it to the nearer end centre. With height 4 and radius 1, h is 1; a point 3 up the
        // axis is 2 from the end centre, so 1 from the surface.
        const float h = cap->height() * 0.5f - cap->radius();
        const Vector3 center = cap->center();
        const Vector3 rel = q - center;
        float d;
        if (rel[axis] >= -h && rel[axis] <= h) {
            Vector3 across = rel;
            across[axis] = 0;
            d = across.magnitude();
        } else {
            Vector3 end = center;
            end[axis] += rel[axis] > 0 ? h : -h;
            d = (q - end).magnitude();
        }
        d -= cap->radius();
        if (d < 0)
            return 0;
        best = std::min(best, d);
    }
    const auto boxes = obj->GetComponents<TavroEngine::BoxCollider>();
    for (int32_t i = 0; i < boxes->Length(); ++i) {
        const auto& b = (*boxes)[i];
        if (!b->enabled())
            continue;
        const Vector3 e = b->size() * 0.5f;
        const Vector3 rel = q - b->center();
        // How far the point lies outside the box on each axis, 0 where it is within. Half sizes of
        // 1 and an offset of (4, 0.5, 5) give (3, 0, 4), a distance of 5.
        const Vector3 excess(std::max(0.0f, std::fabs(rel.x) - e.x), std::max(0.0f, std::fabs(rel.y) - e.y),
                             std::max(0.0f, std::fabs(rel.z) - e.z));
        if (excess.x == 0 && excess.y == 0 && excess.z == 0)
            return 0;
        best = std::min(best, excess.magnitude());
    }
    // The start value doubles as the mark for nothing found, so distances of 100000 or more also
    // come back as -1.
    return best == 100000.0f ? -1 : best;
}

void cChaseColliderSet::Start() {
    m_CurTime = 0;
    m_Off = false;
}

void cChaseColliderSet::Update() {
    const float prev = m_CurTime;
    // Done once, before the time tests, because an m_OnTime of 0 can already fire in this same
    // update and must find the colliders lowered. They are enabled but kept out of reach by their
    // offset.
    if (!m_down) {
        const auto colliders = gameObject()->GetComponents<TavroEngine::Collider>();
        for (int32_t i = 0; i < colliders->Length(); ++i)
            (*colliders)[i]->set_enabled(true);
        OffsetCenter(-1000.0f);
        m_down = true;
    }
    m_CurTime += TavroEngine::Time::deltaTime();
    // True only in the update whose time step crosses the mark, so the shift is applied once even
    // when frames are long: with m_OnTime 0.5, a step from 0.48 to 0.51 fires it.
    if (prev <= m_OnTime && m_OnTime < m_CurTime) {
        OffsetCenter(1000.0f);
    } else if (prev <= m_OffTime && m_OffTime < m_CurTime) {
        OffsetCenter(-1000.0f);
        m_Off = true;
    }
}

// Adds to the current centres, so a shift down is undone only by an equal shift up. The object's
// transform does not move.
void cChaseColliderSet::OffsetCenter(float dy) {
    const Vector3 d(0, dy, 0);
    const auto boxes = gameObject()->GetComponents<TavroEngine::BoxCollider>();
    for (int32_t i = 0; i < boxes->Length(); ++i)
        (*boxes)[i]->set_center((*boxes)[i]->center() + d);
    const auto spheres = gameObject()->GetComponents<TavroEngine::SphereCollider>();
    for (int32_t i = 0; i < spheres->Length(); ++i)
        (*spheres)[i]->set_center((*spheres)[i]->center() + d);
    const auto capsules = gameObject()->GetComponents<TavroEngine::CapsuleCollider>();
    for (int32_t i = 0; i < capsules->Length(); ++i)
        (*capsules)[i]->set_center((*capsules)[i]->center() + d);
}

// Returns the nearest id at or above the given transform, so an id on an inner object takes
// precedence over one on its parents; null if there is none.
Obj<cChaseID> cChaseID::GetComponent(const Obj<TavroEngine::Transform>& from) {
    for (Obj<TavroEngine::Transform> t = from; t != nullptr; t = t->parent())
        if (const Obj<cChaseID> id = t->gameObject()->GetComponent<cChaseID>(); id != nullptr)
            return id;
    return nullptr;
}
