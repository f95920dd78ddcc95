/*
 * Turns a row of integers into the ride tuning the behaviour reads, then answers the frame's calls
 * for the object's name, entry, damage and death. The state it works on (m_X, m_Z, m_Beh,
 * m_MakeMap) lives in the base class, so SetupRide has to set m_X before EntryTail picks a side
 * from it. The death test is also the place where a closing race sets off the white fade.
 */
#pragma once

// The definitions of cChaseEnemyBikerOf, included by the bike riders' sources only.

#include "game/chase/enemy/cChaseEnemyFrameImpl.h"
#include "game/chase/enemy/types/cChaseEnemyBiker.h"


namespace Tovrin1::Chase {

template <class T, class TBeh>
void cChaseEnemyBikerOf<T, TBeh>::SetupRide(eItemKind kind, int32_t posX, std::span<const int32_t> t) {
    TBeh& b = *this->m_Beh;
    // posX counts tenths from 20, so 20 gives 0 and 35 gives 1.5. The values are read up to t[4]
    // with no size check, so the caller must pass at least five.
    this->m_X = float(posX - 20) * 0.1f;
    this->m_Z = cMakeMap::GetPlayerOffset() + float(t[0]) * 0.1f / 0.3f;
    this->m_Type = cChaseEnemy::eAIType::AI_PATTERN1;
    // The second kind rides the other way; a second wait below 1 means no second phase.
    const float spd1 = float(t[1]) * (kind == T::kKinds[1].kind ? -0.1f : 0.1f);
    const float wait1 = float(t[2]) * 0.01f;
    const float spd2 = float(t[3]) * 0.1f;
    const float wait2 = t[4] < 1 ? -1.0f : float(t[4]) * 0.01f;
    // 026 takes them through its properties, the other riders as plain fields.
    if constexpr (requires { b.set_ATK01_WAIT2(wait2); }) {
        b.set_ATK01_MOVE_SPD1(spd1);
        b.set_ATK01_WAIT1(wait1);
        b.set_ATK01_MOVE_SPD2(spd2);
        b.set_ATK01_WAIT2(wait2);
    } else {
        b.ATK01_MOVE_SPD1 = spd1;
        b.ATK01_WAIT1 = wait1;
        b.ATK01_MOVE_SPD2 = spd2;
        b.ATK01_WAIT2 = wait2;
    }
}

template <class T, class TBeh> System::String cChaseEnemyBikerOf<T, TBeh>::ObjectName(eItemKind kind) {
    bool second = false;
    if constexpr (T::kKinds.size() > 1)
        second = kind == T::kKinds[1].kind;
    return System::String::FromUTF8(std::string("enemy") + T::kNum + (second ? "_02" : "_01"));
}

template <class T, class TBeh> void cChaseEnemyBikerOf<T, TBeh>::EntryTail(int32_t delay) {
    cChaseEnemyFrameOf<T, TBeh>::EntryTail(delay);
    this->m_Xadd = this->m_X > 0 ? -0.5f : 0.5f;
}

template <class T, class TBeh> void cChaseEnemyBikerOf<T, TBeh>::setFadeOut() {
    if (m_fadedOut)
        return;
    // Set before the fade starts, because CheckDead comes here again on each test while the race
    // is closing.
    m_fadedOut = true;
    this->WhiteFadeWholeModel(false);
}

template <class T, class TBeh> void cChaseEnemyBikerOf<T, TBeh>::CheckDead() {
    cChaseEnemyFrameOf<T, TBeh>::CheckDead();
    if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing())
        setFadeOut();
}

template <class T, class TBeh> void cChaseEnemyBikerOf<T, TBeh>::DamageReaction() {
    TBeh& b = *this->m_Beh;
    // A player exactly level with the rider counts as the STATE_DAMAGE_L side.
    if (this->self().DamageMotion())
        b.SetAnimationParameter(this->m_MakeMap->GetPlayerX() >= this->m_X ? b.STATE_DAMAGE_L : b.STATE_DAMAGE_R, true);
}

template <class T, class TBeh> void cChaseEnemyBikerOf<T, TBeh>::DeathSide() {
    TBeh& b = *this->m_Beh;
    b.SetAnimationParameter(this->m_X >= 0 ? b.STATE_DEATH_R : b.STATE_DEATH_L, true);
}

} // namespace Tovrin1::Chase
