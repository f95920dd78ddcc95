#pragma once

// The definitions of cChaseEnemyRushCasterOf, included by the sources of types 046 and 047 only, and the script
// registration the two share.

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyRushCaster.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template <class T, class TBeh>
cChaseEnemyRushCasterOf<T, TBeh>::cChaseEnemyRushCasterOf(const Obj<TavroEngine::GameObject>& obj)
    : cChaseEnemyCasterBeastOf<T, TBeh>(obj) {
    preload();
    this->m_Anim = nullptr;
    this->m_EnemyId = T::kEnemyId;
    this->m_IllSize = 1;
}

template <class T, class TBeh> void cChaseEnemyRushCasterOf<T, TBeh>::preload() {
    using Frame = cChaseEnemyFrameOf<T, TBeh>;
    if (Frame::m_Loaded)
        return;
    Frame::LoadCommon();
    TBeh::preload();
    T::Bullets::preload();
    Frame::m_Loaded = true;
}

template <class T, class TBeh> void cChaseEnemyRushCasterOf<T, TBeh>::unload() {
    using Frame = cChaseEnemyFrameOf<T, TBeh>;
    Frame::ClearCommon();
    TBeh::unload();
    T::Bullets::unload();
    Frame::m_Loaded = false;
}

template <class T, class TBeh>
void cChaseEnemyRushCasterOf<T, TBeh>::SetupKind(const cChaseEnemyKindRow& row, int32_t posX,
                                                 std::span<const int32_t> target) {
    TBeh& b = *this->m_Beh;
    // The place and the body's root; then the kind's properties, the first speed negated by target[1].
    this->Tune(posX, target, std::array<Tuning, 0>{});
    if (row.kind == T::kKinds[0].kind) {
        Apply(kTuning01, target);
        if (target[1] != 0)
            b.set_ATK01_MOVE_SPD1(-b.get_ATK01_MOVE_SPD1());
    } else {
        Apply(kTuning02, target);
        if (target[1] != 0)
            b.set_ATK02_MOVE_SPD2(-b.get_ATK02_MOVE_SPD2());
        // The cast's own value has no fallback.
        const Setting& extra = T::kCastExtra;
        (b.*(extra.set))(float(target[extra.index]) * extra.factor);
    }
    this->MakeSignals();
}

template <class T, class TBeh> void cChaseEnemyRushCasterOf<T, TBeh>::ForeignKindHead() {
    cChaseEnemyCasterBeastOf<T, TBeh>::ForeignKindHead();
    this->MakeSignals();
}

template <class T, class TBeh> void cChaseEnemyRushCasterOf<T, TBeh>::OutEffect() {
    if (this->m_Beh != nullptr)
        this->m_Beh->FadeOutEffect();
}

template <class T, class TBeh> void cChaseEnemyRushCasterOf<T, TBeh>::SetFadeIn(bool val) {
    cChaseEnemy::SetFadeIn(val);
    cChaseEnemy::StartFades(this->m_Object, val, false);
}

// What script code reaches of a rushing caster: its construction, its loading and the behaviour's fade call.
template <class T> void RegisterRushCaster(ScriptClassBuilder<T>& klass) {
    klass.template Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &T::preload);
    klass.Method("unload", &T::unload);
    klass.Method("SetFadeIn", &T::SetFadeIn);
}

} // namespace Tovrin1::Chase
