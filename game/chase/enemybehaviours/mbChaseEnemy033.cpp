/*
 * Runs an enemy that swells, releases a tornado around itself and then shrinks away, written as
 * steps for the shared charge attack: swell, discharge, attack and end. m_destruct02 ties them
 * together: createTornado fills it, stopTornadoEffect(true) clears it, and the fade of the
 * tornado's own sound needs it still filled. Effects and sounds fade over the last part of the
 * attack, with m_startedFadeOut making sure that this fade starts once. Update ends all effects as
 * soon as the enemy is stopped.
 */
#include "game/chase/enemybehaviours/mbChaseEnemy033.h"

#include "engine/audio/api/Audio.h"
#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/enemybehaviours/mbChaseEnemyChargeImpl.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::AudioSource;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::cChaseEnemy033;
using Kind = Tovrin1::Chase::eItemKind;

// Only the members these types use (the bombs' own attack is not theirs).
template void mbChaseEnemyDestructOf<mbChaseEnemy033, cChaseEnemy033>::preload();
template void mbChaseEnemyDestructOf<mbChaseEnemy033, cChaseEnemy033>::unload();
template class mbChaseEnemyChargeOf<mbChaseEnemy033, cChaseEnemy033>;

namespace {
// The last descendant of `root` named `name` that carries an audio source's object, or null.
Obj<AudioSource> LastSourceNamed(const Obj<GameObject>& root, const System::String& name) {
    if (root == nullptr)
        return nullptr;
    Obj<GameObject> found;
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name)
            found = (*all)[i]->gameObject();
    // The match goes by name alone, and the last one wins. If that object has no audio source the
    // result is null, even when an earlier one of the same name has one.
    return found != nullptr ? found->GetComponent<AudioSource>() : nullptr;
}
} // namespace

mbChaseEnemy033::mbChaseEnemy033() {
    STATE_DEATH = u"Death";
    STATE_DAMAGE = u"Damage";
    ATK01_DECELERATION = 100.0f;
}

void mbChaseEnemy033::StartAttack(Kind kind) {
    // Any other kind starts no attack.
    if (kind == Kind::ENEMY_033_02)
        StartCoroutine(ActionAttack2());
    else if (kind == Kind::ENEMY_033_01)
        StartCoroutine(ActionAttack1());
}

void mbChaseEnemy033::Start() {
    DestructStart();
    // Every way out of the start lowers the spin-up bool.
    SetAnimationParameter(STATE_ATTACK005, false);
}

void mbChaseEnemy033::Update() {
    if (m_MakeMap == nullptr)
        return;
    TrackPlane();
    // This is true on every frame of a stopped enemy. After the first pass m_destruct02 is null,
    // so the tornado's part returns at once on later frames.
    if (checkStopEnemyUpdate())
        stopAllEffects();
}

// ---- effects ----

void mbChaseEnemy033::startDestructEffects() {
    using namespace Tovrin1::Chase;
    if (checkStopEnemyUpdate())
        return;
    cChaseEnemy033* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr)
        return;
    const Ref<cChaseBulletE0331> d0 = MakeRef<cChaseBulletE0331>(m_MakeMap->gameObject());
    d0->m_Angle = m_firstDeg;
    m_destruct00 = d0->EntryDirect(transform(), m_X, m_Y, m_Z);
    if (m_destruct00 != nullptr) {
        // The swell effect uses the tornado's own scale setting, so changing ATK01_TORNADO_SCALE
        // resizes both together.
        m_destruct00->transform()->set_localScale(Vector3(1, 1, 1) * ATK01_TORNADO_SCALE);
        m_destruct00->transform()->set_localPosition(Vector3(0, ATK01_POS_Y, 0));
    }
    const Obj<GameObject> under = e->m_ScaleObj != nullptr ? e->m_ScaleObj : e->GetControlObject();
    if (under == nullptr)
        return;
    const Ref<cChaseBulletE0332> d1 = MakeRef<cChaseBulletE0332>(m_MakeMap->gameObject());
    m_destruct01 = d1->EntryDirect(under->transform(), 0, 0, 0);
}

bool mbChaseEnemy033::createTornado() {
    using namespace Tovrin1::Chase;
    if (checkStopEnemyUpdate())
        return false;
    cChaseEnemy033* e = Enemy();
    if (e == nullptr || m_MakeMap == nullptr) {
        // Without a map the attack cannot go on, so the enemy is set to EAI_KILL. A stop or a
        // failed entry just returns false and leaves the enemy's state alone.
        if (e != nullptr)
            e->SetEai(cChaseEnemy033::EAI_KILL);
        return false;
    }
    const Ref<cChaseBulletE0333> tornado = MakeRef<cChaseBulletE0333>(m_MakeMap->gameObject());
    tornado->SPEED_DECELERATION = ATK01_DECELERATION;
    tornado->TORNADO_SCALE = ATK01_TORNADO_SCALE;
    m_destruct02 = tornado->EntryDirect(e->GetControlTransform(), m_X, m_Y, m_Z);
    if (m_destruct02 == nullptr)
        return false;
    m_MakeMap->AddBullets(tornado);
    return true;
}

// Works in two strengths. With false the tornado only fades: its "bomb" object and m_destruct02
// stay, so it can still be found. With true the first "bomb" object is destroyed and the field
// cleared, after which further calls return at the top.
void mbChaseEnemy033::stopTornadoEffect(bool disableCollision) {
    if (m_destruct02 == nullptr)
        return;
    cChaseEnemy033::EffectStop(m_destruct02);
    if (!disableCollision)
        return;
    const auto all = m_destruct02->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"bomb")) {
            TavroEngine::Object::Destroy((*all)[i]->gameObject());
            break;
        }
    m_destruct02 = nullptr;
}

void mbChaseEnemy033::stopAllEffects() {
    stopDestructEffects();
    stopTornadoEffect(true);
}

// ---- sounds ----

IEnumerator mbChaseEnemy033::FadeOutAudio(Obj<AudioSource> audio, float fadeTimeMax) {
    // The source is passed by value, so the coroutine holds its own handle across frames. A null
    // source, as from a name that was not found, ends it at once.
    if (audio == nullptr)
        co_return;
    float timer = fadeTimeMax;
    // A fade time of zero or less skips the loop, which avoids the division by it, and the sound
    // stops immediately.
    while (timer > 0) {
        timer -= TavroEngine::Time::deltaTime();
        // The source can be destroyed between frames, so it is tested again on each pass before
        // its volume is touched.
        if (audio == nullptr)
            co_return;
        // The volume falls in a straight line from the global sound volume: at 0.8 with a 0.5
        // second fade, 0.25 seconds left gives 0.4. The last step can take the timer below zero,
        // and std::max keeps the volume from turning negative.
        audio->set_volume(Tovrin1::Sys::cSe::volume() * std::max(timer, 0.0f) / fadeTimeMax);
        co_yield nullptr;
    }
    if (audio != nullptr)
        audio->Stop();
}

void mbChaseEnemy033::FadeOutAudio(const System::String& audioName, float fadeTimeMax) {
    if (m_SeBody == nullptr)
        return;
    const Obj<cChaseAudioClip> clip = m_SeBody->GetComponent<cChaseAudioClip>();
    if (clip == nullptr)
        return;
    StartCoroutine(FadeOutAudio(LastSourceNamed(clip->m_ReferAudioObj, audioName), fadeTimeMax));
}

// Fades the loop that belongs to the tornado object rather than to the enemy's sound body. It
// needs m_destruct02, so it has to be called before stopTornadoEffect(true) clears that field.
void mbChaseEnemy033::FadeOutEffectAudio(float fadeTimeMax) {
    if (m_destruct02 == nullptr)
        return;
    const Obj<mbChaseLoadAudio> loader = m_destruct02->GetComponentInChildren<mbChaseLoadAudio>();
    // Until the loader has its m_ReferObject, there is nothing to fade and the call does nothing.
    if (loader == nullptr || loader->m_ReferObject == nullptr)
        return;
    const Obj<cChaseAudioClip> clip = loader->gameObject()->GetComponent<cChaseAudioClip>();
    if (clip == nullptr)
        return;
    StartCoroutine(FadeOutAudio(LastSourceNamed(clip->m_ReferAudioObj, System::String(kTornadoLoop)), fadeTimeMax));
}

Obj<AudioSource> mbChaseEnemy033::GetAudioSource(const System::String& audioName) const {
    const cChaseEnemy033* e = Enemy();
    const Obj<TavroEngine::Transform> control = e != nullptr ? e->GetControlTransform() : nullptr;
    if (control == nullptr || control->parent() == nullptr)
        return nullptr;
    // The search starts one level above the control transform, so it also covers that transform's
    // siblings. The first match is returned, whereas LastSourceNamed takes the last.
    const auto all = control->parent()->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == audioName)
            return (*all)[i]->gameObject()->GetComponent<AudioSource>();
    return nullptr;
}

// ---- the attack ----

IEnumerator mbChaseEnemy033::ActionAttack1() {
    cChaseEnemy033* e = Enemy();
    if (e == nullptr)
        co_return;
    e->m_Type = Tovrin1::Chase::cChaseEnemy::eAIType::AI_PATTERN1;
    e->SetCollision2D(true);
    if (checkStopEnemyUpdate())
        co_return;
    e->SetFadeIn(true);
    co_yield nullptr;
    AppearEffect();
    // The attack runs on by itself.
    StartCoroutine(ActionAttack1StartedMove());
}

void mbChaseEnemy033::SwellBegin() {
    SetAnimationParameter(STATE_ATTACK005, true);
    startDestructEffects();
    PlayAudio(SE_SWELL, nullptr);
    PlayAudio(SE_CHARGE, nullptr);
}

// Keeps the spin-up bool raised until the timer is under ATK01_SPIN_ANIMATION_TIMING and the
// animator has really reached Attack004_2. If the timer gets there first, the bool stays up and
// the test is repeated on the next step.
void mbChaseEnemy033::SwellStep(float timer) {
    // Once switched off, the damage motion stays off for the rest of the attack, until AttackEnd
    // turns it on again.
    if (timer < ATK01_ANIMATION_NO_DAMAGE_TIMING)
        m_DamageMotionEnable = false;
    if (timer >= ATK01_SPIN_ANIMATION_TIMING) {
        SetAnimationParameter(STATE_ATTACK005, true);
    } else if (m_Anim != nullptr &&
               m_Anim->GetCurrentAnimatorStateInfo(0).IsName(System::String(u"Base Layer.Attack004_2"))) {
        SetAnimationParameter(STATE_ATTACK005, false);
        m_doingAttack = true;
    } else {
        SetAnimationParameter(STATE_ATTACK005, true);
    }
    updateScale(true, 3.0f, ATK01_WAIT2);
}

bool mbChaseEnemy033::Discharge() {
    stopDestructEffects();
    if (cChaseEnemy033* e = Enemy(); e != nullptr && e->get_Move2D() != nullptr)
        e->get_Move2D()->SetDirection(0, 0);
    StopAudio(SE_FLY_LOOP);
    // The swell effects, the steering and the flight loop have ended by now even if this fails;
    // the tornado's sound and the attack flag wait for success.
    if (!createTornado())
        return false;
    // Must be lowered for each new attack, or AttackStep would take the fade as already started
    // and skip it.
    m_startedFadeOut = false;
    SetAnimationParameter(STATE_ATTACK005, false);
    PlayAudio(SE_TORNADO, nullptr);
    m_doingAttack = true;
    return true;
}

bool mbChaseEnemy033::AttackStep(float timer) {
    if (timer < ATK1_VANISH_TIME) {
        // The tornado's fade and both loops' fades start once; the body shrinks away every step.
        if (!m_startedFadeOut) {
            // The argument false leaves m_destruct02 set, which FadeOutEffectAudio needs two lines
            // further down to find the tornado's loop.
            stopTornadoEffect(false);
            FadeOutAudio(SE_TORNADO, ATK1_VANISH_TIME);
            FadeOutEffectAudio(ATK1_VANISH_TIME);
            m_startedFadeOut = true;
        }
        updateScale(false, 3.0f, ATK1_VANISH_TIME);
    }
    if (checkStopEnemyUpdate()) {
        stopTornadoEffect(true);
        FadeOutAudio(SE_TORNADO, ATK1_VANISH_TIME);
        FadeOutEffectAudio(ATK1_VANISH_TIME);
        return true;
    }
    return false;
}

void mbChaseEnemy033::AttackEnd() {
    // Removes the "bomb" object that the earlier fade left in place and clears m_destruct02 for
    // the next attack.
    stopTornadoEffect(true);
    m_DamageMotionEnable = true;
    m_doingAttack = false;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemy033, "", "Tovrin1.dll") {
    using C = mbChaseEnemy033;
    klass.Fields<&C::SE_APPEAR, &C::SE_FLY_LOOP, &C::SE_DAMAGE, &C::SE_DEAD, &C::SE_SCREAM, &C::SE_SWELL, &C::SE_CHARGE,
                 &C::SE_TORNADO, &C::SE_SWORD_HIT, &C::STATE_DEATH, &C::STATE_DAMAGE, &C::STATE_ATTACK005,
                 &C::STATE_ATTACK007, &C::STATE_LOOP_OFF, &C::WALL_ATTACK_RADIUS, &C::WALL_ATTACK_LIMIT,
                 &C::LOCKON_POS_Z, &C::ATK01_POS_Z0, &C::ATK01_POS_Y, &C::ATK01_WAIT1, &C::ATK01_WAIT2,
                 &C::ATK01_MOVE_SPD, &C::ATK01_STOP_DIST1, &C::ATK01_TORNADO_TIME, &C::ATK01_TORNADO_SCALE,
                 &C::ATK01_DECELERATION, &C::ATK1_VANISH_TIME, &C::ATK01_SPIN_ANIMATION_TIMING,
                 &C::ATK01_ANIMATION_NO_DAMAGE_TIMING, &C::ATK02_LAND_OFFSET_Y, &C::m_DamageMotionEnable,
                 &C::DEAD_MOVE_SPD, &C::POS_Z_LIMIT, &C::m_MakeMap, &C::m_SeBody, &C::m_Anim, &C::m_destruct00,
                 &C::m_destruct01, &C::m_destruct02, &C::m_doingAttack, &C::m_X, &C::m_Y, &C::m_Z, &C::m_Suctioned,
                 &C::m_ScaleX, &C::m_ScaleZ, &C::m_enemyDeaded, &C::m_firstDeg, &C::m_memoryFirstDeg, &C::m_LastYDeg>();
    TAVRO_SOUND_SHAPE_LOGIC(C);
    klass.Method("preload", &C::preload);
    klass.Method("unload", &C::unload);
}
