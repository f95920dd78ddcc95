#include "game/boss/types/cBoss047Behaviour.h"

#include "game/boss/cBossFormsOfImpl.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossForms.h"
#include "game/chase/bullet/cChaseBulletBoss047.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

using A = cBossBehaviour::eAction;
using K = eStageParamKind;
using TavroEngine::GameObject;
using Tovrin1::Chase::eActionGuide;
namespace C = Tovrin1::Chase;

namespace {

Obj<GameObject> LoadWinged(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path, &ScriptClassOf<GameObject>()).As<GameObject>();
}

// The start-up both share: the sound set, the base's fields, the base's start, the control object.
template <class T> void StartWinged(T& b) {
    b.preload();
    b.m_XMax = 2.0f;
    b.m_XSpeed = 2.0f;
    b.m_ActionRunning = false;
    b.m_Anim = b.gameObject()->template GetComponentInChildren<TavroEngine::Animator>();
    b.TR_RESTART_ENEMY = b.STATE_RESTART;
    b.cBossBehaviour::Start();
    if (b.m_MakeMap != nullptr && b.m_MakeMap->GetBoss() != nullptr)
        b.m_ControlObject = b.m_MakeMap->GetBoss()->GetControlObject();
    if (T::m_SeObjOrg != nullptr) {
        const Obj<GameObject> se =
            TavroEngine::Object::Instantiate(T::m_SeObjOrg, b.transform()->position(), b.transform()->rotation());
        se->transform()->set_parent(b.transform()->parent());
        if (b.m_SeBody != nullptr)
            if (const Obj<cChaseAudioClip> clip = b.m_SeBody->template GetComponent<cChaseAudioClip>(); clip != nullptr)
                clip->m_ReferAudioObj = se;
    }
    b.set_IllSize(1);
}

// A phase of `seconds` holding the boss `distance` ahead of the player at lane `x` in guarded frames, with the
// phase's timed events (CHECK); a death meanwhile ends the attack at once, without its closing.
#define TAVRO_WINGED_HOLD(seconds, x, distance, CHECK)                                                                 \
    for (float left_ = (seconds); left_ > 0;) {                                                                        \
        const float dt_ = TavroEngine::Time::deltaTime();                                                              \
        left_ -= dt_;                                                                                                  \
        m_X = (x);                                                                                                     \
        m_Z = cMakeMap::GetPlayerOffset() + (distance)-m_MakeMap->GetBossZ();                                          \
        CHECK(curTime, dt_);                                                                                           \
        curTime += dt_;                                                                                                \
        ResetCollision2D();                                                                                            \
        co_yield Run(ActionDeadCheck());                                                                               \
        if (m_NextAction == A::ACTION_DEAD)                                                                            \
            co_return;                                                                                                 \
    }

template <class T> void Close(T& b) {
    cBossForms::EndAction(b);
    b.SetNotCollision2D(false);
}

} // namespace

// ---- boss 047 ----

void cBoss047Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = LoadWinged("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    C::cChaseBullet0471::preload();
    C::cChaseBullet0472::preload();
    C::cChaseBullet0473::preload();
    C::cChaseBullet0474::preload();
    C::cChaseBullet0475::preload();
    C::cChaseBullet0476::preload();
    m_Loaded = true;
}

void cBoss047Behaviour::unload() {
    m_SeObjOrg = nullptr;
    C::cChaseBullet0471::unload();
    C::cChaseBullet0472::unload();
    C::cChaseBullet0473::unload();
    C::cChaseBullet0474::unload();
    C::cChaseBullet0475::unload();
    C::cChaseBullet0476::unload();
    m_Loaded = false;
}

void cBoss047Behaviour::Start() {
    StartWinged(*this);
}

IEnumerator cBoss047Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss047Behaviour::ReadWaveTuning() {
    cBossForms::ReadStageTuning({{K::BOSSVAR_011, 7, 0.1f, 20, &ATK_E_EF_SPEED}});
}

IEnumerator cBoss047Behaviour::ActionTypeAtkE() {
    ReadWaveTuning();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_E;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_E_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK005);
    float curTime = 0;
    const float x1 = m_X;
    auto check = [this](float t, float dt) {
        if (Passes(t, dt, ATK_E_TUTORIAL))
            ShowGuide(eActionGuide::JUMP);
    };
    TAVRO_WINGED_HOLD(ATK_E_WAIT1, x1, ATK_E_POS_Z, check)
    const Ref<C::cChaseBullet0472> wave = MakeRef<C::cChaseBullet0472>(m_MakeMap->gameObject());
    wave->BULLET_SPEED = ATK_E_EF_SPEED * ATK_E_EF_SPEED0;
    wave->m_Wait = true;
    if (wave->EntryDirect(m_MakeMap->transform(), 0, ATK_E_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0) != nullptr) {
        m_MakeMap->AddBullets(wave);
        wave->m_Wait = false;
        ++m_Waves;
    }
    TAVRO_WINGED_HOLD(ATK_E_WAIT2, x1, ATK_E_POS_Z, check)
    Close(*this);
}

// ---- boss 050 ----

void cBoss050Behaviour::preload() {
    if (m_MakeMap == nullptr)
        return;
    m_SeObjOrg = LoadWinged("Assets/ABResources/Chase/Boss/SE/" + SE_NAME.ToUTF8() + ".prefab");
    if (m_Loaded)
        return;
    C::cChaseBullet0501::preload();
    C::cChaseBullet0502::preload();
    C::cChaseBullet0503::preload();
    C::cChaseBullet0504::preload();
    C::cChaseBullet0505::preload();
    C::cChaseBullet0506::preload();
    m_Loaded = true;
}

void cBoss050Behaviour::unload() {
    m_SeObjOrg = nullptr;
    C::cChaseBullet0501::unload();
    C::cChaseBullet0502::unload();
    C::cChaseBullet0503::unload();
    C::cChaseBullet0504::unload();
    C::cChaseBullet0505::unload();
    C::cChaseBullet0506::unload();
    m_Loaded = false;
}

void cBoss050Behaviour::Start() {
    StartWinged(*this);
}

IEnumerator cBoss050Behaviour::ActionTypeDead() {
    return cBossForms::StandardDeath(*this, m_FadeInM_00Org, m_ControlObject, m_LastZ, false);
}

void cBoss050Behaviour::ReadTornadoTuning() {
    cBossForms::ReadStageTuning(
        {{K::BOSSVAR_001, 7, 0.1f, 20, &ATK_A_EF_SPEED}, {K::BOSSVAR_002, 1, 0.01f, 5, &ATK_A_EF_INTERVAL}});
}

IEnumerator cBoss050Behaviour::ActionTypeAtkA() {
    ReadTornadoTuning();
    m_ActionRunning = true;
    m_Action = A::ACTION_ATTACK_A;
    co_yield Run(ActionWaitZ(ACTION_WAIT));
    SetNotCollision2D(true);
    co_yield Run(ActionMoveZ0(ATK_A_POS_Z, 1.0f));
    if (m_Anim != nullptr)
        m_Anim->SetTrigger(STATE_ATTACK006);
    float curTime = 0;
    const float x1 = m_X;
    auto check = [this](float t, float dt) {
        if (Passes(t, dt, ATK_A_TUTORIAL))
            ShowGuide(eActionGuide::MOVE);
    };
    TAVRO_WINGED_HOLD(ATK_A_WAIT1, x1, ATK_A_POS_Z, check)
    m_DistanceMin = LARGE_NUM;
    m_TornadeNum = 0;
    StartCoroutine(ActionTypeAtkA1());
    for (int32_t i = 0; i < ATK_A_EF_NUM; ++i) {
        const Ref<C::cChaseBullet0503> tornado = MakeRef<C::cChaseBullet0503>(m_MakeMap->gameObject());
        tornado->BULLET_SPEED = ATK_A_EF_SPEED0 * ATK_A_EF_SPEED;
        tornado->m_Wait = true;
        if (tornado->EntryDirect(m_MakeMap->transform(), 0, ATK_A_EF_POSY, m_MakeMap->GetBossZ() + m_Z, 0) != nullptr) {
            m_MakeMap->AddBullets(tornado);
            tornado->m_Wait = false;
        }
        TAVRO_WINGED_HOLD(i < ATK_A_EF_NUM - 1 ? ATK_A_EF_INTERVAL : ATK_A_WAIT2, x1, ATK_A_POS_Z, check)
    }
    Close(*this);
}

IEnumerator cBoss050Behaviour::ActionTypeAtkA1() {
    // The judgement: once a tornado is counted, until none is left (each wait at most 3 s).
    for (float t = 3.0f; t > 0 && m_TornadeNum == 0; t -= TavroEngine::Time::deltaTime())
        co_yield nullptr;
    for (float t = 3.0f; t > 0 && m_TornadeNum > 0; t -= TavroEngine::Time::deltaTime())
        co_yield nullptr;
    if (m_DistanceMin > ATK_A_COOL) {
        ++m_Dodges;
        m_MakeMap->incNiceDodgeCount(false, false);
    } else if (m_DistanceMin > 0) {
        ++m_CoolDodges;
        m_MakeMap->incNiceDodgeCount(true, false);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cBoss047Behaviour, "", "Tovrin1.dll") {
    using C = cBoss047Behaviour;
    klass.Fields<&C::SE_NAME, &C::STATE_ATTACK005, &C::SE_BULLET, &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_RESTART,
                 &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT, &C::ACTION_WAIT, &C::ATK_E_WAIT1,
                 &C::ATK_E_WAIT2, &C::ATK_E_EF_SPEED0, &C::ATK_E_EF_SPEED, &C::ATK_E_EF_POSY, &C::ATK_E_TUTORIAL,
                 &C::m_AbsorpVal, &C::m_DistanceMin>();
    klass.Method<&C::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cBoss050Behaviour, "", "Tovrin1.dll") {
    using C = cBoss050Behaviour;
    klass.Fields<&C::SE_NAME, &C::STATE_ATTACK006, &C::SE_TORNADE_LOOP, &C::SE_BULLET, &C::SE_SWORD_HIT,
                 &C::STATE_DEATH, &C::STATE_RESTART, &C::STATE_DAMAGE, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::ACTION_WAIT, &C::ATK_A_WAIT1, &C::ATK_A_WAIT2, &C::ATK_A_EF_SPEED0, &C::ATK_A_EF_SPEED,
                 &C::ATK_A_EF_INTERVAL, &C::ATK_A_EF_POSY, &C::ATK_A_EF_NUM, &C::ATK_A_TUTORIAL, &C::ATK_A_COOL,
                 &C::m_AbsorpVal, &C::m_DistanceMin>();
    klass.Method<&C::unload>();
}
