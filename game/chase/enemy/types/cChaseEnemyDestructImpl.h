/*
 * Enters a bomb from its target values, finds the node its swell works on and answers the
 * behaviour's questions about that node. TuneDestruct fills the behaviour's waits, scale and speed
 * and sets the lane, which EntryTail reads, so it has to come first. EntryTail then settles
 * m_HipsObj; until it has, GetHipsPostST returns null, DestroyHipsPostST does nothing and GetPosY
 * returns 0. UpdateA moves the two clocks on before the frame's own update, and StepKind looks for
 * hits in the running state alone.
 */
#pragma once

// The definitions of cChaseEnemyDestructOf, included by the types' sources only.

#include "game/chase/enemy/types/cChaseEnemyDestruct.h"

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/runtime/mbChaseRenderCtrl.h"
#include "game/effects/ChaseEffects.h"
#include "game/effects/Eff_EnemyFade2.h"

namespace Tovrin1::Chase {

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::LoadDestruct() {
    m_InEffect00Org = FrameDetail::Load(FrameDetail::Chase("Effect/Enemy/Eff_Enemy_in_00.prefab"));
}

template <class T, class TBeh>
void cChaseEnemyDestructOf<T, TBeh>::TuneDestruct(int32_t posX, std::span<const int32_t> target, float moveFactor) {
    TBeh& b = *this->m_Beh;
    // posX 25 gives lane 0.5, and a target[0] of 30 adds 30 * 0.1 / 0.3 = 10 to the player offset.
    // Indexes 0 to 4 are read, so target must hold at least five values.
    this->m_X = float(posX - 20) * 0.1f;
    this->m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    // 150 becomes 1.5, while 0 or a negative value becomes 0.01, so neither wait is ever zero.
    b.ATK01_WAIT1 = target[1] >= 1 ? float(target[1]) * 0.01f : 0.01f;
    b.ATK01_WAIT2 = target[2] >= 1 ? float(target[2]) * 0.01f : 0.01f;
    b.ATK01_BOMB_SCALE = float(target[3]) * 0.35f;
    b.ATK01_MOVE_SPD = float(target[4]) * moveFactor;
    m_lapTime = 0;
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::EntryTail(int32_t delay) {
    cChaseEnemyFrameOf<T, TBeh>::EntryTail(delay);
    // The sign points back to the centre: a lane of 0.5 gives -0.5, and lane 0 itself counts as
    // the left side and gives 0.5.
    this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
    m_ScaleObj = nullptr;
    m_HipsObj = nullptr;
    if (this->m_ObjControl != nullptr)
        if (const Obj<TavroEngine::Transform> s = this->m_ObjControl->transform()->Find(System::String(u"scale"));
            s != nullptr)
            m_ScaleObj = s->gameObject();
    if (m_ScaleObj != nullptr) {
        const auto all = this->m_Object->template GetComponentsInChildren<TavroEngine::Transform>(true);
        for (int32_t i = 0; i < all->Length() && m_HipsObj == nullptr; ++i)
            if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
                m_HipsObj = (*all)[i]->gameObject();
    }
    if (m_HipsObj == nullptr) {
        // The swell and the explosion's height work on the hips: without "scale" or "Hips" they use the control
        // object instead.
        Logger::error(std::string(T::StaticClass().name) + ": the prefab has no " +
                      (m_ScaleObj == nullptr ? "\"scale\"" : "\"Hips\"") + ", the control object swells");
        m_HipsObj = this->m_ObjControl;
    }
    // A scaler the prefab already carries is kept, so the node never gets a second one here.
    if (m_HipsObj != nullptr && m_HipsObj->template GetComponent<mbChasePostST>() == nullptr)
        m_HipsObj->template AddComponent<mbChasePostST>();
}

template <class T, class TBeh> Obj<mbChasePostST> cChaseEnemyDestructOf<T, TBeh>::GetHipsPostST() const {
    return m_HipsObj != nullptr ? m_HipsObj->template GetComponent<mbChasePostST>() : nullptr;
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::DestroyHipsPostST() {
    if (const Obj<mbChasePostST> p = GetHipsPostST(); p != nullptr)
        TavroEngine::Object::Destroy(p);
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::SetFadeMask(float fadeIn) {
    if (this->m_TargetTrans == nullptr)
        return;
    const auto fades = this->m_TargetTrans->gameObject()->template GetComponentsInChildren<Eff_EnemyFade2>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_fade_in = fadeIn;
}

template <class T, class TBeh> float cChaseEnemyDestructOf<T, TBeh>::GetPosY() const {
    if (m_HipsObj == nullptr || this->m_Object == nullptr)
        return 0;
    return m_HipsObj->transform()->position().y - this->m_Object->transform()->position().y;
}

template <class T, class TBeh>
void cChaseEnemyDestructOf<T, TBeh>::EffectStop(const Obj<TavroEngine::GameObject>& effect) {
    // BeforeDead passes m_Destruct_01 without a test, so a bomb that dies before that effect
    // exists arrives here with null.
    if (effect == nullptr)
        return;
    const auto fades = effect->template GetComponentsInChildren<Eff_EnemyEffFade>(true);
    for (int32_t i = 0; i < fades->Length(); ++i)
        (*fades)[i]->m_EffStop = true;
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::UpdateA() {
    m_lapTime += TavroEngine::Time::deltaTime();
    // A swing size of 0 holds the swing clock at its value while the lap clock runs on.
    if (m_SwingSize != 0)
        m_SwingTime += TavroEngine::Time::deltaTime();
    cChaseEnemyFrameOf<T, TBeh>::UpdateA();
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::StepKind(float) {
    if (this->m_Eai == T::EAI_FIRST)
        this->self().CheckDead();
}

template <class T, class TBeh> void cChaseEnemyDestructOf<T, TBeh>::BeforeDead() {
    if (m_InforLoopObj != nullptr)
        TavroEngine::Object::Destroy(m_InforLoopObj);
    // Cleared so that a second call does not destroy the loop object again.
    m_InforLoopObj = nullptr;
    EffectStop(m_Destruct_01);
}

} // namespace Tovrin1::Chase
