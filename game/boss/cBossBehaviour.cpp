/*
 * Runs the parts of a boss that do not depend on which boss it is: set-up from the stage's
 * parameters, the per-frame update, the link to its 2D collision body, and sound. Start reads the
 * stage settings and records the colliders, then hands over to Start2, which resets the speed and
 * the position history. From then on Update switches colliders with visibility, measures sideways
 * speed, keeps the signal effect in step and calls StartAction whenever no action is running. The
 * boss's place exists twice, as m_X and m_Z in stage units and as the position of the 2D body,
 * with m_ScaleX and m_ScaleZ converting between them. Without a stage in m_MakeMap, Update does
 * nothing.
 */
#include "game/boss/cBossBehaviour.h"

#include <algorithm>

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/enemybehaviours/mbChaseEnemy.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdlib>
#include <string>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::Sys::cResources;

// The value is used as an index into the table, so the names must stay in the order of the enum's
// values. A value outside the table gives an empty string, never null, and the caller does not own
// the text.
const char* cBossBehaviour::ToString(eAction action) {
    static const char* const names[] = {
        "ACTION_SLEEP",    "ACTION_RANDOM",        "ACTION_MOVE_A",        "ACTION_MOVE_B",        "ACTION_MOVE_C",
        "ACTION_MOVE_D",   "ACTION_MOVE_E",        "ACTION_COURSE_A",      "ACTION_COURSE_B",      "ACTION_ATTACK_A",
        "ACTION_ATTACK_B", "ACTION_ATTACK_C",      "ACTION_ATTACK_D",      "ACTION_ATTACK_E",      "ACTION_ATTACK_F",
        "ACTION_ATTACK_G", "ACTION_NEAR_ATTACK_A", "ACTION_NEAR_ATTACK_B", "ACTION_NEAR_ATTACK_C", "ACTION_RESTART",
        "ACTION_RESTART2", "ACTION_JUMP",          "ACTION_DEAD",
    };
    const int32_t i = int32_t(action);
    return i >= 0 && i < int32_t(std::size(names)) ? names[i] : "";
}

cBossBehaviour::cBossBehaviour() = default;
cBossBehaviour::~cBossBehaviour() = default;
void cBossBehaviour::set_ChaseEnemy(const Ref<cChaseEnemy>& v) {
    m_ChaseEnemy = v;
}

// ---- set-up ----

void cBossBehaviour::Start() {
    // The sound body is the animator's object, so m_Anim has to be set before Start runs;
    // otherwise m_SeBody keeps what it had.
    if (m_Anim != nullptr)
        m_SeBody = m_Anim->gameObject();
    m_XMax = 2.0f;
    m_XSpeed = 1.0f;
    m_ActionRunning = m_CourseRunning = m_NotCollision2D = m_ThroughCollision = m_LastThroughCollision = false;
    // A further body leaves here with only its scales and its Start2 state. The shield, the stage
    // parameters and the collider list below are handled by the first body alone.
    if (m_Slot > 0) {
        // A further body of a multi-body boss: its entity gave it the stage and itself.
        m_ScaleX = cMakeMap::GetLaneSize();
        m_ScaleZ = cMakeMap::GetCollision2DScaleY();
        Start2();
        return;
    }
    m_Action = m_NextAction = eAction::ACTION_RANDOM;
    if (m_MakeMap == nullptr) {
        Start2();
        return;
    }
    preloadCommon();

    const auto& enemy = Tovrin1::GM::cBattleParam::instance()->enemy;
    // The rate is a percentage of full health, cut to a whole number: a rate of 30 with hpMax 5000
    // gives 1500, so a boss that starts with 1500 hp or less has its shield raised at once.
    const int64_t shield =
        int64_t(cMakeMap::GetStageParam(eStageParamKind::BOSS_SHIELD_RATE) * float(enemy.hpMax) * 0.01f);
    if (enemy.hp <= shield)
        m_MakeMap->set_BossShield(true);

    // In the block below a stage parameter of zero or less means "not set" and leaves the member's
    // own value alone. These lines must come before Start2, which copies BOSS_SPEED into m_Speed.
    const auto param = [](eStageParamKind kind) { return cMakeMap::GetStageParam(kind); };
    // The speed loses its fraction here, so 7.8 becomes 7.
    if (const float v = param(eStageParamKind::BOSS_SPEED); v > 0)
        BOSS_SPEED = float(int32_t(v));
    // One stage parameter sets both escape lengths, so a stage cannot give them different values.
    if (const float v = param(eStageParamKind::BOSS_ESCAPE); v > 0)
        AFTER_PEAKBURST_ESCAPE = BOSS_ESCAPE_LENGTH = v;
    if (const float v = param(eStageParamKind::BOSS_MAX_DISTANCE); v > 0)
        if (const Obj<cChaseCamera> camera = m_MakeMap->get_ChaseCamera(); camera != nullptr)
            camera->BOSS_IS_FAR = v;
    if (const float v = param(eStageParamKind::BOSS_ENERGY); v > 0)
        ENERGY_NUM = int32_t(v);
    if (const float v = param(eStageParamKind::BOSS_PARTICLE); v > 0)
        ENERGY_PARTICLE = int32_t(v);
    if (const float v = param(eStageParamKind::BOSS_BORDER_LINE); v > 0)
        BOSS_BORDER_LINE = v;

    m_ScaleX = cMakeMap::GetLaneSize();
    m_ScaleZ = cMakeMap::GetCollision2DScaleY();
    m_ChaseEnemy = m_MakeMap->GetBoss();
    colliderEnabled.clear();
    colliderObj.clear();
    if (m_ChaseEnemy != nullptr && m_ChaseEnemy->GetObject() != nullptr) {
        // The search includes inactive children, so parts that are switched off at the start are
        // recorded as well.
        const auto all = m_ChaseEnemy->GetObject()->GetComponentsInChildren<cChaseCollision>(true);
        for (int32_t i = 0; i < all->Length(); ++i) {
            const Obj<GameObject> go = (*all)[i]->gameObject();
            const Obj<TavroEngine::Collider> c = go->GetComponent<TavroEngine::Collider>();
            // Both lists get one entry per collision part, with an empty object where it has no
            // collider, so one index fits both. The enabled state stored here is what
            // CollisionUpdate later restores.
            colliderEnabled.push_back(c != nullptr && c->enabled());
            colliderObj.push_back(c != nullptr ? go : Obj<GameObject>());
        }
    }
    Start2();
}

namespace {
// The boss number from the class name ("cBoss085Behaviour" gives 85); 0 when the name holds none.
int32_t BossNumberOfClassName(const std::string& name) {
    if (const size_t at = name.find("cBoss"); at != std::string::npos && at + 8 <= name.size()) {
        const std::string digits = name.substr(at + 5, 3);
        if (digits.find_first_not_of("0123456789") == std::string::npos)
            return std::max(0, std::atoi(digits.c_str()));
    }
    return 0;
}
} // namespace

// Projectiles may ask before Start2 named the boss: the class name answers then.
int32_t cBossBehaviour::BulletLinkBossNumber() const {
    return m_BossId != 0 ? m_BossId : BossNumberOfClassName(GetScriptClass().name);
}

// Start-up shared by boss classes, called from their own Start. The animator has to be found
// before the base Start, which takes the sound body from it. The control reference is written only
// when the stage has a boss; otherwise the caller's value stays as it was.
void cBossBehaviour::StartOnControl(const System::String& restart, Obj<GameObject>& control, bool lanes) {
    preload();
    if (lanes) {
        m_XMax = 2.0f;
        m_XSpeed = 2.0f;
        m_ActionRunning = false;
    }
    m_Anim = gameObject()->GetComponentInChildren<TavroEngine::Animator>();
    TR_RESTART_ENEMY = restart;
    // The base's own start: the class's Start is the caller.
    cBossBehaviour::Start();
    if (m_MakeMap != nullptr && m_MakeMap->GetBoss() != nullptr)
        control = m_MakeMap->GetBoss()->GetControlObject();
}

void cBossBehaviour::Start2() {
    m_Speed = BOSS_SPEED;
    // A class name without a number leaves m_BossId untouched instead of setting it to 0.
    if (const int32_t id = BossNumberOfClassName(GetScriptClass().name); id > 0)
        m_BossId = id;
    // Each history slot is three floats: x, z and the frame's time. Filling the slots with the
    // current position and a time of 0 makes the first speeds come out right, since unused slots
    // add neither distance nor time.
    m_History.assign(size_t(HISTORY_MAX) * 3, 0.0f);
    for (int32_t i = 0; i < HISTORY_MAX; ++i) {
        m_History[size_t(i) * 3] = m_X;
        m_History[size_t(i) * 3 + 1] = m_Z;
    }
    m_HistoryIdx = 0;
    m_sumTime = m_aveXt = m_aveX = 0;
    // Only the first 16 values of the first row count. When they add up to more than 0, the
    // stage's boss is given to mbChaseIll; an empty table or a zero sum skips it.
    if (m_MakeMap != nullptr && !cMakeMap::m_BossIllParams.empty()) {
        const std::vector<float>& row = cMakeMap::m_BossIllParams[0];
        float sum = 0;
        for (size_t i = 0; i < 16 && i < row.size(); ++i)
            sum += row[i];
        if (sum > 0)
            mbChaseIll::AddIll(m_MakeMap->GetBoss());
    }
}

// The first prefab stands for the whole set: once it is loaded, further calls return at once.
// unloadCommon therefore has to clear it too, or a later call would leave the other prefabs empty.
void cBossBehaviour::preloadCommon() {
    if (m_FadeInL_00Org != nullptr)
        return;
    const std::string fade = std::string(COMMON00) + "Eff_Fade_00/";
    m_FadeInL_00Org = cResources::LoadGameObject(fade + "Eff_AnimalEnemyFadeIn_L_00.prefab");
    m_FadeInM_00Org = cResources::LoadGameObject(fade + "Eff_AnimalEnemyFadeIn_M_00.prefab");
    m_FadeInS_00Org = cResources::LoadGameObject(fade + "Eff_AnimalEnemyFadeIn_S_00.prefab");
    m_FadeInL_01Org = cResources::LoadGameObject(fade + "Eff_RobotEnemyFadeIn_L_00.prefab");
    m_FadeInM_01Org = cResources::LoadGameObject(fade + "Eff_RobotEnemyFadeIn_M_00.prefab");
    m_FadeInS_01Org = cResources::LoadGameObject(fade + "Eff_RobotEnemyFadeIn_S_00.prefab");
    static const char* const signals[] = {"1", "2", "3"};
    // Slot i holds the prefab of level i + 1, which is why UpdateSignal looks it up with tier - 1.
    // The list of level strings must be at least as long as the prefab array.
    for (size_t i = 0; i < m_DA_Signal_00Org.size(); ++i) {
        std::string path = COMMON00;
        path.append("Eff_Etc_00/Eff_DeadlyAttack_Signal_LV").append(signals[i]).append("_00.prefab");
        m_DA_Signal_00Org[i] = cResources::LoadGameObject(path);
    }
}

void cBossBehaviour::unloadCommon() {
    m_FadeInL_00Org = m_FadeInM_00Org = m_FadeInS_00Org = nullptr;
    m_FadeInL_01Org = m_FadeInM_01Org = m_FadeInS_01Org = nullptr;
    m_DA_Signal_00Org = {};
}

// ---- frame ----

void cBossBehaviour::Update() {
    if (m_MakeMap == nullptr)
        return;
    CollisionUpdate();

    // Until Start2 has sized the history this block is skipped, which keeps the indexing below in
    // bounds.
    if (m_History.size() == size_t(HISTORY_MAX) * 3) {
        const size_t i = size_t(m_HistoryIdx);
        const float oldX = m_History[i];
        const float dt = TavroEngine::Time::deltaTime();
        // The running total gains this frame's time and loses that of the slot about to be
        // overwritten, so it covers just the frames still held. The old x must be read before the
        // slot is replaced.
        m_sumTime += dt - m_History[i + 2];
        m_History[i] = m_X;
        m_History[i + 1] = m_Z;
        m_History[i + 2] = dt;
        m_HistoryIdx += 3;
        // The index moves in steps of three through 0, 3, 6 and 9, so the ring holds four frames
        // and needs HISTORY_MAX to be at least 4. Adding the times up afresh on each wrap stops
        // rounding errors from building up in the running total.
        if (m_HistoryIdx > 11) {
            m_HistoryIdx = 0;
            m_sumTime = 0;
            for (int32_t k = 0; k < HISTORY_MAX; ++k)
                m_sumTime += m_History[size_t(k) * 3 + 2];
        }
        // Speed is the distance from the oldest held x divided by the time held: 0.2 units over
        // four frames of 0.025 s gives 2 per second. With no time passed, the last value stays and
        // nothing is divided by zero.
        if (m_sumTime > 0)
            m_aveXt = (m_X - oldX) / m_sumTime;
        // Each frame closes a tenth of the gap, so a jump in speed from 0 to 2 shows as 0.2, then
        // 0.38, and HandleDir turns smoothly.
        m_aveX = TavroEngine::Mathf::Lerp(m_aveX, m_aveXt, 0.1f);
    }

    // Only the first body runs the signal and chooses actions; further bodies still update their
    // colliders and speed above.
    if (m_Slot < 1) {
        UpdateSignal();
        if (!m_ActionRunning) {
            m_ChanceTime = false;
            eAction next = m_NextAction;
            // The roll waits until the boss is nearer than m_VisibilityOutRange; before that,
            // ACTION_RANDOM itself goes to StartAction. The limits are cumulative, giving moves A
            // to E chances of 40, 20, 20, 10 and 10 percent: a roll of 55 picks ACTION_MOVE_B.
            if (next == eAction::ACTION_RANDOM && m_MakeMap->get_DistanceToBoss() < m_VisibilityOutRange) {
                const float r = TavroEngine::Random::Range(0.0f, 100.0f);
                next = r < 40   ? eAction::ACTION_MOVE_A
                       : r < 60 ? eAction::ACTION_MOVE_B
                       : r < 80 ? eAction::ACTION_MOVE_C
                       : r < 90 ? eAction::ACTION_MOVE_D
                                : eAction::ACTION_MOVE_E;
                m_NextAction = next;
            }
            StartAction(next);
        }
    }
    // Stored last, so an action started in this frame still sees the previous frame's value.
    m_LastBossZ = m_MakeMap->GetBossZ();
}

// Swaps the effect only when the peakburst level changes, and destroys the old one first so that
// two never show together. Level 0 has no effect.
void cBossBehaviour::UpdateSignal() {
    if (m_ChaseEnemy == nullptr || m_ChaseEnemy->m_Signal == nullptr)
        return;
    const int32_t tier = GetPeakburstLevel(m_MakeMap->get_BossPeakburst());
    if (tier != m_LastPeakburstLevel) {
        if (m_DA_SignalObj != nullptr)
            TavroEngine::Object::Destroy(m_DA_SignalObj);
        m_DA_SignalObj = nullptr;
        m_DA_SignalVisible = false;
        if (tier != 0 && m_DA_Signal_00Org[size_t(tier - 1)] != nullptr) {
            const Obj<Transform> anchor = m_ChaseEnemy->m_Signal->transform();
            m_DA_SignalObj = TavroEngine::Object::Instantiate(m_DA_Signal_00Org[size_t(tier - 1)], anchor->position(),
                                                              anchor->rotation());
            m_DA_SignalObj->transform()->set_parent(anchor);
            // Set after the parent, so the scale of 1 is relative to the anchor.
            m_DA_SignalObj->transform()->set_localScale(Vector3(1, 1, 1));
            m_DA_SignalVisible = true;
        }
        // The level is remembered even when its prefab is empty, so the swap is not tried again
        // every frame.
        m_LastPeakburstLevel = tier;
    }
    // Also runs in the frame that creates the effect: it starts out marked visible, so one made
    // while the boss is hidden has its renderers turned off straight away.
    if (m_DA_SignalObj != nullptr) {
        const bool visible = m_MakeMap->IsBossVisible();
        if (visible != m_DA_SignalVisible) {
            const auto renderers = m_DA_SignalObj->GetComponentsInChildren<TavroEngine::Renderer>(true);
            for (int32_t i = 0; i < renderers->Length(); ++i)
                (*renderers)[i]->set_enabled(visible);
            m_DA_SignalVisible = visible;
        }
    }
}

// Takes x from the 2D body but imposes the stage's boss distance on the body's y, so physics can
// move the boss sideways and not along the road. While m_NotCollision2D is set the body is left
// alone, and m_Z is not reset.
void cBossBehaviour::UpdateBoss() {
    if (m_ChaseEnemy == nullptr || m_NotCollision2D)
        return;
    const Obj<GameObject> body = m_ChaseEnemy->get_Collision2D();
    if (body == nullptr || m_MakeMap == nullptr)
        return;
    m_X = get_Collision2DX();
    const Vector3 p = body->transform()->position();
    body->transform()->set_position(Vector3(p.x, m_MakeMap->GetBossZ() * m_ScaleZ, p.z));
    m_Z = 0;
}

// Works only when visibility or the pass-through flag has changed. Collider states set elsewhere
// therefore last until the next change, which overwrites them.
void cBossBehaviour::CollisionUpdate() {
    const bool v = m_MakeMap->IsBossVisible();
    if (v == m_CurCollision && m_ThroughCollision == m_LastThroughCollision)
        return;
    m_CurCollision = v;
    if (!v || m_ThroughCollision) {
        const Obj<cChasePlayer> player = m_MakeMap->get_ChasePlayer();
        // A boss that cannot be hit must not stay the player's target, so the tap is dropped, but
        // only if it points at this boss.
        if (player != nullptr && m_ChaseEnemy != nullptr && player->TappedEnemy.Get() == m_ChaseEnemy.Get()) {
            player->TappedEnemy = nullptr;
            m_ChaseEnemy->set_Targeted(false);
        }
    }
    for (size_t i = 0; i < colliderObj.size(); ++i) {
        if (colliderObj[i] == nullptr)
            continue;
        const Obj<TavroEngine::Collider> c = colliderObj[i]->GetComponent<TavroEngine::Collider>();
        // Turning collision on restores the state recorded in Start, so a collider that was off at
        // the start stays off.
        if (c != nullptr)
            c->set_enabled(m_CurCollision && !m_ThroughCollision ? bool(colliderEnabled[i]) : false);
    }
    m_LastThroughCollision = m_ThroughCollision;
}

// ---- position mapping ----

void cBossBehaviour::ResetCollision2D() {
    if (m_ChaseEnemy == nullptr || m_ChaseEnemy->get_Collision2D() == nullptr || m_MakeMap == nullptr)
        return;
    m_ChaseEnemy->get_Collision2D()->transform()->set_position(
        Vector3(m_X * m_ScaleX, (m_Z + m_MakeMap->GetBossZ()) * m_ScaleZ, 0));
}

// Falls back to m_X when there is no body or the scale is still 0, which also avoids a division by
// zero.
float cBossBehaviour::get_Collision2DX() const {
    const Obj<GameObject> body = m_ChaseEnemy != nullptr ? m_ChaseEnemy->get_Collision2D() : nullptr;
    return body != nullptr && m_ScaleX != 0 ? body->transform()->position().x / m_ScaleX : m_X;
}

float cBossBehaviour::get_Collision2DZ() const {
    const Obj<GameObject> body = m_ChaseEnemy != nullptr ? m_ChaseEnemy->get_Collision2D() : nullptr;
    if (body == nullptr || m_ScaleZ == 0 || m_MakeMap == nullptr)
        return m_Z;
    return body->transform()->position().y / m_ScaleZ - m_MakeMap->GetBossZ();
}

void cBossBehaviour::SetNotCollision2D(bool val) {
    if (!m_NotCollision2D || val) {
        m_NotCollision2D = val;
        return;
    }
    const Obj<GameObject> body = m_ChaseEnemy != nullptr ? m_ChaseEnemy->get_Collision2D() : nullptr;
    if (body != nullptr && m_ScaleZ != 0) {
        m_MakeMap->set_DuelBossDistance(body->transform()->position().y / m_ScaleZ);
        m_MakeMap->FlashBossZ();
    }
    m_Z = 0;
    m_NotCollision2D = false;
}

// ---- small operations ----

float cBossBehaviour::HandleDir() const {
    return TavroEngine::Mathf::Clamp(AVEX_SCALE * m_aveX, -1.0f, 1.0f);
}

// Fills posIdx with the numbers 0 to num - 1 in random order, none repeated; zero or less leaves
// it empty. Each round draws a from the count of free numbers and steps to the free one at that
// place. For num 3, draws of 1, 1 and 0 give 1, 2, 0.
void cBossBehaviour::SetRandomIndex(int32_t num) {
    posIdx.clear();
    std::vector<bool> taken(size_t(num > 0 ? num : 0), false);
    for (int32_t i = 0; i < num; ++i) {
        int32_t a = TavroEngine::Random::Range(0, num - i);
        for (int32_t k = 0; k < num; ++k) {
            if (taken[size_t(k)])
                continue;
            if (a-- == 0) {
                taken[size_t(k)] = true;
                posIdx.push_back(k);
                break;
            }
        }
    }
}

bool cBossBehaviour::IsOut() const {
    return m_MakeMap->get_DistanceToBoss() > m_VisibilityOutRange;
}
// Without a stage the boss counts as not far. The limit is m_VisibilityInRange, a separate setting
// from the one that holds back the random roll in Update.
bool cBossBehaviour::IsFar() const {
    return m_MakeMap != nullptr && m_MakeMap->get_DistanceToBoss() > m_VisibilityInRange;
}

// Climbs from the object through its parents until it meets the boss's root. The root counts as
// its own child, since the climb starts at the object itself.
bool cBossBehaviour::IsChild(const Obj<GameObject>& obj) const {
    if (obj == nullptr || m_ChaseEnemy == nullptr || m_ChaseEnemy->GetObject() == nullptr)
        return false;
    const Obj<Transform> root = m_ChaseEnemy->GetObject()->transform();
    for (Obj<Transform> t = obj->transform(); t != nullptr; t = t->parent())
        if (t.Get() == root.Get())
            return true;
    return false;
}

// Lower bounds are inclusive: 0.6 gives 1, 0.85 gives 2 and 0.9 gives 3. The result also selects
// the signal prefab, so it must not exceed the number of those.
int32_t cBossBehaviour::GetPeakburstLevel(float val) {
    return val >= 0.9f ? 3 : val >= 0.8f ? 2 : val >= 0.6f ? 1 : 0;
}

// Places a copy of the sound prefab beside the boss, under the same parent, and makes the sound
// body's clip component refer to it. Start must have set m_SeBody for that link to be made. The
// result is false only for an empty prefab; true does not prove that a clip component was found.
bool cBossBehaviour::WireSoundObject(const Obj<TavroEngine::GameObject>& seObjOrg) {
    if (seObjOrg == nullptr)
        return false;
    const Obj<TavroEngine::GameObject> se =
        TavroEngine::Object::Instantiate(seObjOrg, transform()->position(), transform()->rotation());
    se->transform()->set_parent(transform()->parent());
    if (m_SeBody != nullptr)
        if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
            clip->m_ReferAudioObj = se;
    return true;
}

void cBossBehaviour::PlayAudio(const System::String& str, const Obj<GameObject>& targetObj) {
    // The enemies' way, so the sounds the boss starts reach the sound trace too.
    mbChaseEnemy::PlayOn(m_SeBody, str, targetObj);
}

// Goes straight to the clip component instead of through mbChaseEnemy::PlayOn, with true as the
// last argument. Without a sound body or clip component the request is dropped silently.
void cBossBehaviour::PlayAudioForce(const System::String& str, const Obj<GameObject>& targetObj) {
    if (m_SeBody == nullptr)
        return;
    if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->PlayAudioTarget(str, targetObj, true);
}

void cBossBehaviour::StopAudio(const System::String& str) {
    if (m_SeBody == nullptr)
        return;
    if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->StopAudio(str);
}

void cBossBehaviour::StopAudio(const System::String& str, const Obj<GameObject>& targetObj) {
    if (m_SeBody == nullptr)
        return;
    if (const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>(); clip != nullptr)
        clip->StopAudio(str, targetObj);
}

// The size is kept by the enemy, not here: without one, reading gives 0 and writing has no effect.
int32_t cBossBehaviour::get_IllSize() const {
    return m_ChaseEnemy != nullptr ? m_ChaseEnemy->get_IllSize() : 0;
}
void cBossBehaviour::set_IllSize(int32_t v) {
    if (m_ChaseEnemy != nullptr)
        m_ChaseEnemy->set_IllSize(v);
}

// Members left out of this list, such as m_History, are not registered as script fields; Start2
// builds that one at run time.
TAVRO_REGISTER_SCRIPT_CLASS(cBossBehaviour, "", "Tovrin1.dll") {
    klass.Fields<&cBossBehaviour::TR_RESTART_ENEMY, &cBossBehaviour::ACTION_WAIT_TIME,
                 &cBossBehaviour::STATE_RUN_NORMAL, &cBossBehaviour::BOSS_SPEED,
                 &cBossBehaviour::AFTER_PEAKBURST_ESCAPE, &cBossBehaviour::BOSS_ESCAPE_LENGTH,
                 &cBossBehaviour::ENERGY_PARTICLE, &cBossBehaviour::ENERGY_NUM, &cBossBehaviour::BOSS_BORDER_LINE,
                 &cBossBehaviour::m_BodyRadius, &cBossBehaviour::m_BossSpeed, &cBossBehaviour::m_VisibilityOutRange,
                 &cBossBehaviour::m_VisibilityInRange, &cBossBehaviour::RESTART_WAIT, &cBossBehaviour::m_X,
                 &cBossBehaviour::m_Y, &cBossBehaviour::m_Z, &cBossBehaviour::m_Anim, &cBossBehaviour::m_Eff_Barrier,
                 &cBossBehaviour::AVEX_SCALE, &cBossBehaviour::m_Slot>();
}
// Repeats the names of the ToString table, but binds each to its enum value instead of its
// position. A new action needs an entry in both places.
TAVRO_REGISTER_SCRIPT_TYPE(cBossBehaviour::eAction, "", "cBossBehaviour/eAction", "Tovrin1.dll") {
    using E = cBossBehaviour::eAction;
    klass.EnumValue("ACTION_SLEEP", E::ACTION_SLEEP);
    klass.EnumValue("ACTION_RANDOM", E::ACTION_RANDOM);
    klass.EnumValue("ACTION_MOVE_A", E::ACTION_MOVE_A);
    klass.EnumValue("ACTION_MOVE_B", E::ACTION_MOVE_B);
    klass.EnumValue("ACTION_MOVE_C", E::ACTION_MOVE_C);
    klass.EnumValue("ACTION_MOVE_D", E::ACTION_MOVE_D);
    klass.EnumValue("ACTION_MOVE_E", E::ACTION_MOVE_E);
    klass.EnumValue("ACTION_COURSE_A", E::ACTION_COURSE_A);
    klass.EnumValue("ACTION_COURSE_B", E::ACTION_COURSE_B);
    klass.EnumValue("ACTION_ATTACK_A", E::ACTION_ATTACK_A);
    klass.EnumValue("ACTION_ATTACK_B", E::ACTION_ATTACK_B);
    klass.EnumValue("ACTION_ATTACK_C", E::ACTION_ATTACK_C);
    klass.EnumValue("ACTION_ATTACK_D", E::ACTION_ATTACK_D);
    klass.EnumValue("ACTION_ATTACK_E", E::ACTION_ATTACK_E);
    klass.EnumValue("ACTION_ATTACK_F", E::ACTION_ATTACK_F);
    klass.EnumValue("ACTION_ATTACK_G", E::ACTION_ATTACK_G);
    klass.EnumValue("ACTION_NEAR_ATTACK_A", E::ACTION_NEAR_ATTACK_A);
    klass.EnumValue("ACTION_NEAR_ATTACK_B", E::ACTION_NEAR_ATTACK_B);
    klass.EnumValue("ACTION_NEAR_ATTACK_C", E::ACTION_NEAR_ATTACK_C);
    klass.EnumValue("ACTION_RESTART", E::ACTION_RESTART);
    klass.EnumValue("ACTION_RESTART2", E::ACTION_RESTART2);
    klass.EnumValue("ACTION_JUMP", E::ACTION_JUMP);
    klass.EnumValue("ACTION_DEAD", E::ACTION_DEAD);
}
