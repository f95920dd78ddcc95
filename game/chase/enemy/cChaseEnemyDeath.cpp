// A chase object's death and a won stage: the kill bookkeeping, the rare drop, the glowtide that carries gauge
// points to the player's gauge, the hand-over of playing sounds, and the white fade-out of everything at the clear.

#include "game/chase/enemy/cChaseEnemy.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/ChaseEnemyDetail.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseDuelCalcAdapter.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using namespace EnemyDetail;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

void cChaseEnemy::ExecDead() {
    if (m_AppearWait > 0)
        return;
    ++GM::cBattleParam::instance()->defeatEnemyCount;
    static const char* const causes[] = {"none",        "weapon",    "sliding",     "fence",   "orbium",
                                         "limit burst", "peakburst", "wall attack", "suicide", "disease"};
    const int32_t cause = int32_t(m_CauseOfDeath);
    PrintfConsoleTrace("cChaseEnemy: %s dead by %s, kills %d, limit points %.2f\n",
                  m_Object != nullptr ? m_Object->name().ToUTF8().c_str() : "-",
                  cause >= 0 && cause < 10 ? causes[cause] : "?",
                  int32_t(GM::cBattleParam::instance()->defeatEnemyCount),
                  double(GM::cBattleParam::GetLimitPointOfEnemyDead(m_EnemyId)));
    if (m_MakeMap == nullptr)
        return;
    if (const int32_t chain = int32_t(m_MakeMap->CountChainKill()); chain != 0)
        EmitGlowtide(m_Object, Vector3(), GM::cBattlePlayerParam::getChainKillEffect(chain),
                     float(GM::cBattlePlayerParam::getChainKillEnergy(chain)));
    m_MakeMap->CountDead(m_EnemyId);
    DropItem();
}

void cChaseEnemy::DropItem() {
    int32_t d0 = -1;
    int32_t d1 = -1;
    cChaseDuelCalcAdapter::drawRareDrop(m_RareDropParam, m_DataIndex, m_RarePop, d0, d1);
    if (d0 >= 0 || d1 >= 0)
        PrintfConsoleTrace("cChaseEnemy: %s of entry %d drops rare (definite slot %d, roulette slot %d)\n",
                           m_Object != nullptr ? m_Object->name().ToUTF8().c_str() : "-", m_DataIndex, d0, d1);
    const auto& laps = m_RareDropParam->m_RareDropLap;
    // Each dropped slot shows two panels over the body: the first keeps this object and streams the item to the
    // counter when its wait has run out, the second only shows it. A roulette drop that follows a definite one opens
    // a second later.
    const auto drop = [&](int32_t slot, int32_t number1, int32_t number2, float wait) {
        if (slot < 0 || slot >= int32_t(m_RareDropPanel1.size()))
            return;
        const Obj<Transform> target = m_Object != nullptr ? m_Object->transform() : nullptr;
        Ref<cRareDropPanel>& first = m_RareDropPanel1[size_t(slot)];
        first = MakeRef<cRareDropPanel>();
        first->launchObj(number1, target, Vector3(0, 1.2f, 0), Vector3(-126, 0, -20), Ref<cChaseEnemy>(this), slot,
                         wait);
        Ref<cRareDropPanel>& second = m_RareDropPanel2[size_t(slot)];
        second = MakeRef<cRareDropPanel>();
        second->launchObj(number2, target, Vector3(0, 1.2f, 0), Vector3(2, 0, -20), nullptr, slot, wait);
        if (!m_RarePop && size_t(slot) < laps.size())
            GM::cBattleParam::instance()->AddTakeRare(m_DataIndex, laps[size_t(slot)]);
    };
    drop(d0, 21, 20, 0.0f);
    drop(d1, 11, 10, d0 >= 0 ? 1.0f : 0.0f);
}

void cChaseEnemy::DropStream(int32_t index) {
    if (index < 0 || index >= int32_t(m_RareDropPanel1.size()))
        return;
    const Ref<cRareDropPanel>& panel = m_RareDropPanel1[size_t(index)];
    if (panel == nullptr || panel->m_Object == nullptr)
        return;
    const Obj<mbRareDropPanel> view = panel->m_Object->GetComponent<mbRareDropPanel>();
    if (view == nullptr || view->m_ItemObj == nullptr || m_MakeMap == nullptr)
        return;
    const auto& types = m_RareDropParam->m_RareDropType;
    const GameEnum::DropType type = size_t(index) < types.size() ? types[size_t(index)] : GameEnum::DropType::Definite;
    const bool roulette = type == GameEnum::DropType::Roulette || type == GameEnum::DropType::RouletteBoss;
    const Obj<GameObject> org = roulette ? m_RareDrop2D_01Org : m_RareDrop2D_00Org;
    if (org == nullptr)
        return;
    const Obj<TavroEngine::Transform> from = view->m_ItemObj->transform();
    const Obj<GameObject> stream = TavroEngine::Object::Instantiate(org, from->position(), from->rotation());
    stream->set_name(System::String(u"RareStream"));
    stream->transform()->set_parent(m_MakeMap->transform());
    stream->transform()->set_localScale(Vector3(1, 1, 1));
    const Obj<cChaseHoming2D> homing = stream->GetComponentInChildren<cChaseHoming2D>();
    if (homing == nullptr)
        return;
    const Ref<cChaseRaceView> race = m_MakeMap->get_raceView();
    const Ref<cRareDropTopPanel> top = race != nullptr ? race->get_RareDropTopPanel() : nullptr;
    Obj<GameObject> target;
    if (top != nullptr)
        target = roulette ? top->get_obj1() : top->get_obj2();
    homing->Setup2D(view->m_ItemObj, target, -130.0f, roulette ? eAFTER::RARE_DROP1 : eAFTER::RARE_DROP2);
}

std::vector<int32_t> cChaseEnemy::GlowtideShares(int32_t num, float hp) const {
    std::vector<int32_t> shares;
    if (num == 0 || hp <= 0)
        return shares;
    float rate = 1.0f;
    const auto& rates = GM::cBattleParam::speedLimitRate;
    if (rates.size() >= 4) {
        const float gear = cChaseCamera::get_GearRate();
        rate = gear > 0.999f ? rates[3] : gear >= 0.61f ? rates[2] : gear < 0.31f ? rates[0] : rates[1];
    }
    int32_t n = int32_t(std::ceil(rate * float(num)));
    int32_t total = int32_t(std::ceil(rate * hp));
    if (m_LastDamageKind == eStageParamKind::LIMIT_BURST) {
        total = std::abs(total) >= 5 ? total / 5 : 1;
        n = std::abs(n) >= 5 ? n / 5 : 1;
    }
    if (n < 1)
        return shares;
    const int32_t each = total / n;
    const int32_t rest = total - each * n;
    shares.assign(size_t(n), each);
    for (int32_t i = 0; i < rest; ++i)
        ++shares[size_t(i)];
    return shares;
}

void cChaseEnemy::EmitGlowtide(const Obj<GameObject>& emitter, const Vector3&, int32_t num, float hp) {
    if (m_GlowtideOrg == nullptr || emitter == nullptr || m_MakeMap == nullptr)
        return;
    const Ref<cChaseRaceView> view = m_MakeMap->get_raceView();
    const Obj<GameObject> gauge = view != nullptr ? view->get_playerLimitObject() : nullptr;
    const Obj<TavroEngine::Transform> from = emitter->transform();
    for (const int32_t share : GlowtideShares(num, hp)) {
        const Obj<GameObject> particle =
            TavroEngine::Object::Instantiate(m_GlowtideOrg, from->position(), from->rotation());
        particle->transform()->set_parent(m_MakeMap->transform());
        particle->transform()->set_localScale(Vector3(1, 1, 1));
        const Obj<cChaseHoming2D> homing = particle->GetComponentInChildren<cChaseHoming2D>();
        if (homing == nullptr) {
            // A particle that cannot fly to the gauge would sit on screen for good: it goes, the others still fly.
            Logger::info("HOMING 2D null");
            TavroEngine::Object::Destroy(particle);
            continue;
        }
        homing->SetupObject(m_Object, gauge, share, m_MakeMap);
    }
}

void cChaseEnemy::EmitGlowtide(const Obj<GameObject>& emitter, float yAdd, int32_t num, float hp) {
    EmitGlowtide(emitter, Vector3(0, yAdd, 0), num, hp);
}

void cChaseEnemy::SeSuccession() {
    if (m_MakeMap == nullptr)
        return;
    const ScriptValue self = ScriptValue::FromObject(Ref<System::Object>(this));
    if (const Ref<cChaseEnemy> holder = EnterByName(*m_MakeMap, "cChaseBulletSE", {}, {self}); holder != nullptr)
        m_MakeMap->AddBullets(holder);
}

void cChaseEnemy::SetEnemyFadeOut(const Ref<cChaseEnemy>& enemy) {
    if (enemy == nullptr || enemy->m_Object == nullptr)
        return;
    const Obj<GameObject> obj = enemy->m_Object;
    ForEachInChildren<mbChaseIll>(obj, [](const Obj<mbChaseIll>& ill) { ill->SetEnd(); });
    ForEachInChildren<TavroEngine::AudioSource>(obj, [](const Obj<TavroEngine::AudioSource>& s) { s->Stop(); });
    ForEachInChildren<Eff_EnemyEffFade>(obj, [](const Obj<Eff_EnemyEffFade>& e) { e->m_EffStop = true; });
    if (enemy->m_EnemyId >= 1)
        enemy->DestroyLockOn();
    enemy->SetFadeWhite();
}

void cChaseEnemy::SetMissionClear(cMakeMap& mm) {
    // The buffs on the hub's own object (the player's barriers); none below it is looked for.
    if (mm.gameObject() != nullptr) {
        const auto buffs = mm.gameObject()->GetComponents<mbChaseBuff>();
        for (int32_t i = 0; i < buffs->Length(); ++i)
            (*buffs)[i]->SetEnd();
    }
    auto& battle = *GM::cBattleParam::instance();
    battle.limitBurstDefeatCount = std::max(battle.limitBurstDefeatCount, mm.m_LimitBurstDefeatCount);
    // Any object will do to reach the fade-out; it touches only the object it is given.
    const auto fade = [](const Ref<cChaseEnemy>& e) {
        if (e != nullptr)
            e->SetEnemyFadeOut(e);
    };
    for (const Ref<cChaseEnemy>& e : mm.get_ChaseEnemies())
        fade(e);
    if (cMakeMap::m_MissionGoal == GM::eMissionGoal::BOSS)
        fade(mm.GetBoss());
    // Every projectile's object goes and the list is emptied. The stage is won: no projectile is told it was
    // dropped, so the bosses' projectile counts stay as they were. One listed twice is destroyed by its first
    // entry; the second destroy of the same object is dropped by the engine.
    for (const Ref<cChaseEnemy>& b : mm.GetBullets())
        if (b != nullptr && b->m_Object != nullptr)
            TavroEngine::Object::Destroy(b->m_Object);
    mm.GetBullets().clear();
}

} // namespace Tovrin1::Chase
