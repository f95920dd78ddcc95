// The player's damage, healing and ailments. Hit points are the battle parameters' (player side); what shows on
// screen goes to the stage's race view.

#include "game/chase/player/cChasePlayer.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cPlayerHpPanel.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleDamage.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"

#include <algorithm>
#include <charconv>

namespace {

using Tovrin1::GM::cAttackParam;
using Tovrin1::GM::cBattleDamage;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::eEffectType;

// The digits of `text` as a number, 0 when they are not all digits.
int32_t DigitsOrZero(std::string_view text) {
    int32_t value = 0;
    // from_chars stops at the first character that is not a digit, so the end check turns a
    // partial match into 0: "012" gives 12, while "01A" gives 0. Empty text and numbers too large
    // for int32_t also end up as 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Looks the component up again on each call through the static current player, so the forwarders
// below act on s_Current and not on the object they are called on. The result may be null and must
// be checked.
mbChaseIll* ActiveIll() {
    const Obj<cChasePlayer>& player = cChasePlayer::s_Current;
    if (player == nullptr || player->m_Ill == nullptr)
        return nullptr;
    return player->m_Ill.Get();
}

// The row picks the quantity and the column the ailment. Without an active component the answer is
// 0, which a caller cannot tell from a stored 0. The indices are not range checked here, so pass
// only valid ones.
float IllCell(int32_t row, int32_t column) {
    const mbChaseIll* ill = ActiveIll();
    return ill != nullptr ? ill->m_IllParams[size_t(row)][size_t(column)] : 0.0f;
}

// Writes straight into the table, and the value is dropped when there is no active component.
void SetIllCell(int32_t row, int32_t column, float value) {
    if (mbChaseIll* ill = ActiveIll(); ill != nullptr)
        ill->m_IllParams[size_t(row)][size_t(column)] = value;
}

} // namespace

// Moves the origin from the corner of the screen to its centre. With a 1280 by 720 camera, the
// screen point (800, 200) becomes (160, -160). Without a camera or a body the number falls back to
// the centre.
TavroEngine::Vector3 cChasePlayer::NumberPosition() const {
    const Obj<TavroEngine::GameObject> cameraObject = cChaseCamera::get_TrueCamera();
    const Obj<TavroEngine::Camera> camera =
        cameraObject != nullptr ? cameraObject->GetComponent<TavroEngine::Camera>() : Obj<TavroEngine::Camera>();
    if (camera == nullptr || m_Player_body == nullptr)
        return TavroEngine::Vector3(0, 0, -101);
    const TavroEngine::Vector3 s = camera->WorldToScreenPoint(m_Player_body->transform()->position());
    return TavroEngine::Vector3(s.x - camera->pixelWidth() / 2, s.y - camera->pixelHeight() / 2, -101);
}

int64_t cChasePlayer::calcDamage(eStageParamKind kind, float, eEffectType& effType, bool& noEffect) {
    effType = eEffectType::NORMAL;
    noEffect = false;
    const std::string_view name = ::ToString(kind);
    const cAttackParam* parameters = nullptr;
    bool enemyOrBoss = false;
    // The enum's name carries the numbers: three digits at 6, "_ATTACK" at 9, one digit at 16.
    // ENEMY_012_ATTACK2 gives enemy 12, attack 2. The size check guarantees that the digit at 16
    // exists.
    if (name.starts_with("ENEMY_") && name.size() > 16 && name.substr(9, 7) == "_ATTACK") {
        enemyOrBoss = true;
        const int32_t enemy = DigitsOrZero(name.substr(6, 3));
        const int32_t attack = DigitsOrZero(name.substr(16, 1));
        // Zero stands for unreadable digits as well as a literal zero. The hit then costs 1 point,
        // with noEffect still false, so the caller treats it as an ordinary hit.
        if (enemy == 0 || attack == 0)
            return 1;
        // Attacks are numbered from 1 in the names but from 0 in the lookup.
        parameters = cBattleParam::instance()->GetEnemyAttackParam(enemy, attack - 1);
    } else if (name.starts_with("BOSS_ATTACK_")) {
        enemyOrBoss = true;
        // Bosses are looked up by the enum's value, so no digits are parsed from the name.
        parameters = cBattleParam::GetBossAttackParam(int32_t(kind));
    }
    if (enemyOrBoss) {
        if (parameters == nullptr)
            return 1;
        const int64_t raw = cBattleDamage::calcDamage_PlayerDefence(*parameters, effType, false);
        const int64_t damage = cChaseDuelCalcAdapter::calcDamageBarrier(raw, *parameters);
        // True only when the barrier step brought a positive hit down to 0. A hit that defence had
        // already reduced to 0 leaves it false and still runs through the caller's normal
        // reactions.
        noEffect = damage == 0 && raw > 0;
        return damage;
    }
    cAttackParam hazard;
    // Any other kind is a hazard whose power is its stage parameter without the fraction, so 12.7
    // counts as 12. ORBIUM_ATTACK goes in with no physical power.
    hazard.physicPow = kind == eStageParamKind::ORBIUM_ATTACK ? 0.0f : float(int64_t(cMakeMap::GetStageParam(kind)));
    return cBattleDamage::calcDamage_PlayerDefence(hazard, effType, true);
}

// Shared last step of both damage paths. Callers first check that the player is alive, so reaching
// 0 here happens once per death. Only the lower end is clamped: 30 damage against 20 hp leaves 0.
void cChasePlayer::TakeHp(int64_t damage) {
    auto& player = cBattleParam::instance()->player;
    player.hp = std::max<int64_t>(player.hp - damage, 0);
    PrintfConsoleTrace("cChasePlayer: hit for %lld, hp %lld\n", (long long)damage, (long long)player.hp);
    if (const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView(); raceView != nullptr) {
        raceView->SetPlayerHp(player.hp, player.hpMax);
        raceView->AnimPlayerDamage();
    }
    if (player.hp == 0 && !cMakeMap::get_CircuitCource())
        StopSe_BikeSlide();
}

Ref<Tovrin1::Chase::cChaseRaceView> cChasePlayer::RaceView() const {
    return m_MakeMap != nullptr ? m_MakeMap->get_raceView() : nullptr;
}

int64_t cChasePlayer::ReducePlayerHP(eStageParamKind kind, float scale, bool& noEffect) {
    noEffect = false;
    auto& player = cBattleParam::instance()->player;
    if (player.hp <= 0)
        return 0;
    // Runs before the damage is known, so m_CC is told even of a hit the barrier then absorbs.
    // Wall contact is left out.
    if (kind != eStageParamKind::WALL_CONTACT && m_CC != nullptr)
        m_CC->Damaged();
    eEffectType effType = eEffectType::NORMAL;
    const int64_t damage = calcDamage(kind, scale, effType, noEffect);
    // An absorbed hit ends here: no number, no red or camera action, no hp change, and the chain
    // of kills survives.
    if (noEffect)
        return damage;
    const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView();
    if (raceView != nullptr && Tovrin1_Debug::cDebugSetting::isRevealHp())
        raceView->SetDamage(int32_t(damage), NumberPosition(), false, effType);
    // The flag keeps a second hit from starting another coroutine while it is set; the camera
    // action below is guarded the same way.
    if (!m_RedAction)
        StartCoroutine(RedAction());
    if (!m_DamagedCameraAction)
        StartCoroutine(DamagedCameraAction());
    TakeHp(damage);
    if (m_MakeMap != nullptr)
        m_MakeMap->ResetChainKill();
    return damage;
}

// Takes an amount already decided, skipping defence, barrier, the red and camera actions and the
// chain reset. Unlike ReducePlayerHP, it shows the number whatever the debug setting.
void cChasePlayer::DirectReducePlayerHP(int64_t damage, float scale) {
    auto& player = cBattleParam::instance()->player;
    if (player.hp <= 0)
        return;
    // The fraction is cut off, not rounded: 15 at scale 0.5 takes 7.
    const int64_t d = int64_t(scale * float(damage));
    const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView();
    if (raceView != nullptr)
        raceView->SetDamage(int32_t(d), NumberPosition(), false, eEffectType::NORMAL);
    TakeHp(d);
}

void cChasePlayer::HealHP(int64_t val) {
    auto& player = cBattleParam::instance()->player;
    // Healing cannot revive a player whose hp is already 0.
    if (player.hp <= 0)
        return;
    // A negative amount would be damage through the heal path: it heals nothing.
    const int64_t heal = std::clamp<int64_t>(val, 0, std::max<int64_t>(0, player.hpMax - player.hp));
    // The inner max keeps the clamp's upper bound from falling below its lower one when hp exceeds
    // hpMax. With hp 80 of 100 and a val of 50, heal is 20: hp becomes 100, HealSum grows by 20
    // and the panel shows 50.
    player.hp += heal;
    HealSum += heal;
    const Ref<Tovrin1::Chase::cChaseRaceView> raceView = RaceView();
    if (raceView != nullptr)
        raceView->HealPlayerHp(player.hp, player.hpMax);
    // The number shows the amount asked for, not the clamped one.
    MakeRef<Tovrin1::Common::cPlayerHealPanel>()->generateObj(val, NumberPosition(), false);
}

// ---- Ailment forwarders.

void cChasePlayer::SetIllTime(int32_t id, float value) {
    if (mbChaseIll* ill = ActiveIll(); ill != nullptr)
        ill->SetIllTime(id, value);
}
float cChasePlayer::GetIllTime(int32_t id) {
    const mbChaseIll* ill = ActiveIll();
    return ill != nullptr ? ill->GetIllTime(id) : 0.0f;
}
void cChasePlayer::SetIllInterval(int32_t sdIdx, float value) {
    if (mbChaseIll* ill = ActiveIll(); ill != nullptr)
        ill->SetIllInterval(sdIdx, value);
}
void cChasePlayer::SetIllDamage(int32_t sdIdx, float value) {
    if (mbChaseIll* ill = ActiveIll(); ill != nullptr)
        ill->SetIllDamage(sdIdx, value);
}
void cChasePlayer::ResetIll() {
    if (mbChaseIll* ill = ActiveIll(); ill != nullptr)
        ill->ResetIll();
}

float cChasePlayer::get_PoisonCount() {
    return IllCell(mbChaseIll::ILL_TIME, mbChaseIll::SD_POISON);
}
float cChasePlayer::get_ParalyzeCount() {
    return IllCell(mbChaseIll::ILL_TIME, mbChaseIll::SD_PARALIZE);
}
// Row 0 holds the count. The counts have no setter among these accessors, unlike the values in
// rows 1 and 2.
float cChasePlayer::get_AngryCount() {
    return IllCell(0, mbChaseIll::SD_ANGRY);
}
// What rows 1 and 2 mean depends on the ailment: damage and energy for SD_ANGRY and SD_SAD, attack
// and defense for SD_MINIMUM, and a rate in row 1 for SD_DARKNESS.
float cChasePlayer::get_AngryDamage() {
    return IllCell(1, mbChaseIll::SD_ANGRY);
}
void cChasePlayer::set_AngryDamage(float v) {
    SetIllCell(1, mbChaseIll::SD_ANGRY, v);
}
float cChasePlayer::get_AngryEnergy() {
    return IllCell(2, mbChaseIll::SD_ANGRY);
}
void cChasePlayer::set_AngryEnergy(float v) {
    SetIllCell(2, mbChaseIll::SD_ANGRY, v);
}
float cChasePlayer::get_SadCount() {
    return IllCell(0, mbChaseIll::SD_SAD);
}
float cChasePlayer::get_SadDamage() {
    return IllCell(1, mbChaseIll::SD_SAD);
}
void cChasePlayer::set_SadDamage(float v) {
    SetIllCell(1, mbChaseIll::SD_SAD, v);
}
float cChasePlayer::get_SadEnergy() {
    return IllCell(2, mbChaseIll::SD_SAD);
}
void cChasePlayer::set_SadEnergy(float v) {
    SetIllCell(2, mbChaseIll::SD_SAD, v);
}
float cChasePlayer::get_SilenceCount() {
    return IllCell(0, mbChaseIll::SD_SILENCE);
}
float cChasePlayer::get_DarknessCount() {
    return IllCell(0, mbChaseIll::SD_DARKNESS);
}
float cChasePlayer::get_DarknessRate() {
    return IllCell(1, mbChaseIll::SD_DARKNESS);
}
void cChasePlayer::set_DarknessRate(float v) {
    SetIllCell(1, mbChaseIll::SD_DARKNESS, v);
}
float cChasePlayer::get_MinimumCount() {
    return IllCell(0, mbChaseIll::SD_MINIMUM);
}
float cChasePlayer::get_MinimumAttack() {
    return IllCell(1, mbChaseIll::SD_MINIMUM);
}
void cChasePlayer::set_MinimumAttack(float v) {
    SetIllCell(1, mbChaseIll::SD_MINIMUM, v);
}
float cChasePlayer::get_MinimumDefense() {
    return IllCell(2, mbChaseIll::SD_MINIMUM);
}
void cChasePlayer::set_MinimumDefense(float v) {
    SetIllCell(2, mbChaseIll::SD_MINIMUM, v);
}

// The barrier counts are fields of the player, not cells of the ailment table, so they work
// without an ailment component. With no current player they read as 0 and writes are ignored.
float cChasePlayer::get_BossBarrierCount() {
    return s_Current != nullptr ? s_Current->m_BossBarrierCount : 0.0f;
}
void cChasePlayer::set_BossBarrierCount(float v) {
    if (s_Current != nullptr)
        s_Current->m_BossBarrierCount = v;
}
float cChasePlayer::get_BossMBarrierCount() {
    return s_Current != nullptr ? s_Current->m_BossMBarrierCount : 0.0f;
}
void cChasePlayer::set_BossMBarrierCount(float v) {
    if (s_Current != nullptr)
        s_Current->m_BossMBarrierCount = v;
}
