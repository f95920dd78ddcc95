#pragma once

// The logic classes of the rushing casters 046 (fire) and 047 (ice), one class on the caster shape
// (cChaseEnemyCasterBeast.h): kind 01 rushes with its claw (seven target values), kind 02 casts its spell (eight);
// each kind is tuned by its rows, the first speed negated by target[1], and the cast adds its one value with no
// fallback (T::kCastExtra: the fire's fan angle, the ice's wait). The spell's signal hangs under every "Head", the
// whole model fades with the body and the fade-out at death is the behaviour's own. Kinds 03 and 04 are refused;
// another type's kind stands without a pattern.
// T gives its id, its kinds and where the spell's values start (the twins keep them in other places), its prefab,
// defence and particle kinds, eChaseEnemy id, object names and projectiles (T::Bullets). The definitions are in
// cChaseEnemyRushCasterImpl.h, included by the two types' sources only. Main thread only.

#include "engine/script/api/Quaternion.h"
#include "game/chase/enemy/types/cChaseEnemyCasterBeast.h"

namespace Tovrin1::Chase {

// The projectile classes a type loads with itself, in load order.
template <class... B> struct cChaseBulletSet {
    static void preload() { (B::preload(), ...); }
    static void unload() { (B::unload(), ...); }
};

template <class T, class TBeh> class cChaseEnemyRushCasterOf : public cChaseEnemyCasterBeastOf<T, TBeh> {
public:
    using Tuning = cChaseEnemyTuningRow<TBeh>;
    // One attack property the entry sets through the behaviour's setter: target[index] x factor, or `fallback` when
    // the entry is below 1.
    struct Setting {
        void (TBeh::*set)(float);
        uint8_t index;
        float factor;
        float fallback;
    };
    // The rush's rows, the same for both.
    static constexpr std::array<Setting, 5> kTuning01 = {{{&TBeh::set_ATK01_WAIT1, 2, 0.01f, 0.01f},
                                                          {&TBeh::set_ATK01_MOVE_SPD1, 3, 0.05f, 0.05f},
                                                          {&TBeh::set_ATK01_ATTACK_Z, 4, 0.1f, 0.1f},
                                                          {&TBeh::set_ATK01_MOVE_SPD2, 5, 0.2f, 0.2f},
                                                          {&TBeh::set_ATK01_POS_LEN, 6, 0.1f, 0.1f}}};
    // The cast's rows: its wait and speed, then the spell's speed, scale and last wait from T::kCastSpellIndex on.
    static constexpr std::array<Setting, 5> kTuning02 = {
        {{&TBeh::set_ATK02_WAIT2, 2, 0.01f, 0.01f},
         {&TBeh::set_ATK02_MOVE_SPD2, 3, 1.0f, 1.0f},
         {&TBeh::set_ATK02_BULLET_SPD, T::kCastSpellIndex, 1.0f, 1.0f},
         {&TBeh::set_ATK02_BULLET_SCALE, T::kCastSpellIndex + 1, 0.1f, 0.1f},
         {&TBeh::set_ATK02_WAIT3, T::kCastSpellIndex + 2, 0.01f, 0.01f}}};
    // The fade-out at death is the behaviour's own effect.
    static constexpr const char* kOutEffect = nullptr;
    // The knock-hit of a death stays where it happened.
    static constexpr bool kKnockHitStays = true;
    // The entry makes the prefab before it looks at the kind: a kind of another type still gets the body (with the
    // signal and the body root), unparented and unnamed; the type's kinds 03 and 04 (kDeclinedKinds) make nothing.
    static constexpr bool kForeignKindEnters = true;

    // Declared by the types and not used by them.
    TavroEngine::Quaternion m_Quat1;
    TavroEngine::Quaternion m_Quat2;
    float m_interTimeMax = 0;
    float m_interTime = 0;

    static void preload();
    static void unload();

    void SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target);
    System::String ObjectName(eItemKind kind) {
        return System::String(kind == T::kKinds[1].kind ? T::kObjectName02 : T::kObjectName01);
    }
    // The fade-out at death is the behaviour's (after the knock-hit, before the energy).
    void OutEffect();
    void ForeignKindHead();
    // The body's fade, then every fade of the whole model.
    void SetFadeIn(bool val);

protected:
    explicit cChaseEnemyRushCasterOf(const Obj<TavroEngine::GameObject>& obj);

private:
    template <size_t N> void Apply(const std::array<Setting, N>& rows, std::span<const int32_t> target) {
        for (const Setting& r : rows) {
            const int32_t t = target[r.index];
            ((*this->m_Beh).*(r.set))(t < 1 ? r.fallback : float(t) * r.factor);
        }
    }
};

} // namespace Tovrin1::Chase
