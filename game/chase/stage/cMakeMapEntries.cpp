// Course entries: the far and near windows that show the stage's entries as the rail approaches them, the entry
// step that shows text boxes and starts boss actions, the count of living enemies and the energy counter.

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShutter.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/chase/stage/mbChaseEnemyEntry.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string_view>

namespace {

using Tovrin1::Chase::cChaseItem;
using Tovrin1::Chase::eItemGroup;
using Tovrin1::Chase::eItemKind;

bool IsEnergyLook(eItemKind kind) {
    return kind == eItemKind::ENERGY00 || kind == eItemKind::ENERGY01;
}

} // namespace

void cMakeMap::setEnergyVisual(const Obj<TavroEngine::GameObject>& obj, int32_t type) {
    if (obj == nullptr || type < 0 || type > 2)
        return;
    if (type == 2) {
        obj->SetActive(false);
        return;
    }
    obj->SetActive(true);
    // Every renderer under the pick-up, on inactive parts too: a part switched on later shows the look it was given.
    const auto rList = obj->GetComponentsInChildren<TavroEngine::Renderer>(true);
    for (const auto& r : *rList)
        r->set_enabled(type == 0 || r->gameObject()->name().ToUTF8() == "energy_01");
}

void cMakeMap::ResetItemsForLap() {
    // Fences, enemies, boss actions and the rest act again on the new lap; pick-ups stay consumed.
    for (const Ref<cItemTrans>& it : m_Item) {
        const eItemGroup g = cChaseItem::GetItemGroup(it->kind);
        if (g != eItemGroup::NONE && g != eItemGroup::ENERGY && g != eItemGroup::ITEMBOX)
            it->done = false;
    }
}

void cMakeMap::EnergySetup() {
    using Tovrin1::Chase::cChaseItem;
    using Tovrin1::Chase::eEntryKind;
    using Tovrin1::Chase::eItemGroup;
    using Tovrin1::Chase::mbChaseGimicEntry;
    // The enemy entry component enters the stage's enemies itself.
    m_EntryEnemy = GetComponent<mbChaseEnemyEntry>();
    if (m_EntryEnemy == nullptr)
        m_EntryEnemy = gameObject()->AddComponent<mbChaseEnemyEntry>();
    m_EntryEnemy->m_MakeMap = this;
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::MasterDB)
        m_EntryEnemy->SetupFromMasterDB();
    else
        m_EntryEnemy->Setup();
    m_EntryGimic = GetComponent<mbChaseGimicEntry>();
    if (m_EntryGimic == nullptr)
        m_EntryGimic = gameObject()->AddComponent<mbChaseGimicEntry>();
    m_EntryGimic->m_MakeMap = this;
    m_EntryGimic->m_BossAppearPoint = 0;
    m_GoalLine = -1;
    if (cMissionStartBridge::s_ReadMethod == cMissionStartBridge::eReadMethod::Local)
        m_EntryGimic->Setup(m_Maps);
    m_Item.clear();
    m_ItemMiddle = 0;
    m_ItemFar = 0;

    const eEntryKind normal = eEntryKind::NORMAL;
    const int32_t len = cChaseItem::GetDataLength(normal, 1);
    if (len > 0) {
        int32_t maxZ = cChaseItem::GetMaxZ(normal, 1);
        int32_t k = 0, c = 0, pass = 0, acc = 0, off = 0, fenceIdx = 0, objIdx = 0;
        float wf = 0, wg = 0;
        for (int32_t p = 0; p < m_MapPartsNum && size_t(p) < m_Maps.size(); ++p) {
            const int32_t pk = m_PartsIdx[size_t(p)];
            m_EntryGimic->SetTransform(m_Maps[size_t(p)]->transform());
            const int32_t frames = m_FloorInfo[size_t(pk)].empty() ? 0 : int32_t(m_FloorInfo[size_t(pk)][0].size());
            while (off < frames) {
                while (c < len) {
                    if (m_EntryGimic->SkipGroup(normal, 1, c, len, eItemKind::GROUP2_START, eItemKind::GROUP2_END) ||
                        m_EntryGimic->SkipGroup(normal, 1, c, len, eItemKind::GIMIC_START, eItemKind::GIMIC_END))
                        continue;
                    const Ref<cChaseItem> d = cChaseItem::GetData(normal, 1, c);
                    if (d->m_Z < k) {
                        ++c;
                        break;
                    }
                    if (d->m_Z > k)
                        break;
                    PlaceEntry(d, k, p, pk, acc + off, off, pass, wf, wg, fenceIdx, objIdx);
                    ++c;
                }
                if (k < maxZ) {
                    ++k;
                } else {
                    c = 0;
                    ++pass;
                    k = 0;
                    maxZ = cChaseItem::GetMaxZ(normal, 1);
                }
                off += ITEM_INTERVAL;
            }
            acc += frames;
            off = off - frames + 1;
        }
    }
    m_ItemMiddleOrg = m_ItemMiddle;
    m_ItemIdx = m_ItemLastIdx = m_ItemGone = 0;
    m_GameTime = 0;
    if (IsMissionGoalTimeOnly())
        m_GoalLine = -1;
    if (m_raceView != nullptr)
        m_raceView->SetDistanceNumberActive(m_GoalLine > 0);
    m_DistanceMax = m_DistanceToGoal = m_GoalLine > 0 ? m_GoalLine * FRAME_2_METER : 0.0f;
}

void cMakeMap::PlaceEntry(const Ref<cChaseItem>& d, int32_t k, int32_t p, int32_t pk, int32_t sum, int32_t off,
                          int32_t pass, float& wf, float& wg, int32_t& fenceIdx, int32_t& objIdx) {
    const Obj<Tovrin1::Chase::mbChaseGimicEntry>& gim = m_EntryGimic;
    gim->ResetInfo();
    float y = 0;
    Obj<TavroEngine::GameObject> ene;
    const eItemKind read = d->m_ItemKind;
    eItemKind kind = read;
    const eItemGroup g = cChaseItem::GetItemGroup(read);
    const int32_t course = d->m_X / 100;
    const int32_t lane = d->m_X % 100;

    // Filters: item boxes come once, nothing stands just before the boss enters, a second course needs a piece
    // with two, text boxes show on the first pass over the list only. The energy pick-ups are laid on every turn:
    // a stage entered again after a duel once the first lap is done would otherwise have none, and on a boss's
    // stage, with no enemies to kill, the limit gauge could not fill again after the special.
    if (!m_is1stRound && g == eItemGroup::ITEMBOX)
        kind = eItemKind::NONE;
    const bool boss = g == eItemGroup::BOSS_APPEAR;
    if (boss) {
        gim->m_BossAppearPoint = float(d->m_Target);
        if (d->m_Target > 0) {
            wf = float(d->m_Target) - (m_BossBehaviour != nullptr ? m_BossBehaviour->m_VisibilityOutRange : 0.0f);
            wg = float(d->m_Target);
        }
    }
    if (const float metres = float(k * ITEM_INTERVAL) * FRAME_2_METER; metres >= wf && metres < wg)
        kind = eItemKind::NONE;
    if (course >= 1 && m_FloorInfo[size_t(pk)].size() < 2)
        kind = eItemKind::NONE;
    if (kind == eItemKind::TEXT_BOX && pass >= 1)
        kind = eItemKind::NONE;
    // Entries on the piece the stage starts from and the three after it wait for the next lap.
    if (kind != eItemKind::NONE && !boss && p >= m_animIdx && p < m_animIdx + ITEM_CANCEL_MAP_NUM)
        gim->m_ban = true;

    if (!gim->SetEntry(y, ene, kind, float(k), false)) {
        const std::string_view name = Tovrin1::Chase::ToString(kind);
        if (name.starts_with("ENEMY_"))
            return; // the enemy entry component enters enemies
        if (name.starts_with("BOSS_") && !(m_BossAI != nullptr && m_BossAI->IsAvailable())) {
            gim->m_itemOk = true;
            gim->m_isEnemy = true;
        }
    }
    if (!gim->m_itemOk)
        return;
    // An entry the course cannot hold (lane, branch or frame) is skipped whole; the gimmick entry names it.
    if (ene != nullptr && !gim->EntryObject(ene, d, course, pk, float(k), off, lane, y, objIdx)) {
        TavroEngine::Object::Destroy(ene);
        return;
    }
    Ref<cItemTrans> it = MakeRef<cItemTrans>();
    if (sum > FRAME_FAR_COUNT) {
        it->visible = ene != nullptr;
    } else {
        if (gim->m_isEnergy) {
            if (sum > FRAME_MID_COUNT) {
                setEnergyVisual(ene, 1);
            } else {
                setEnergyVisual(ene, 0);
                m_ItemMiddle += 1;
            }
        }
        m_ItemFar += 1;
        if (gim->m_ban) {
            if (ene != nullptr)
                ene->SetActive(false);
            it->visible = false;
        } else {
            it->visible = ene != nullptr;
        }
    }
    it->Object = ene;
    it->mapIdx = p;
    it->frame = off;
    it->sum = sum;
    it->lane = d->m_X;
    it->kind = kind;
    it->target = std::vector<int32_t>{d->m_Target};
    it->group = ITEM_NO_GROUP;
    it->delay = d->m_Delay;
    it->done = false;
    it->ban = gim->m_ban;
    it->dataIdx = g == eItemGroup::FENCE ? fenceIdx++ : -1;
    m_Item.push_back(it);
    objIdx += 1;
}

void cMakeMap::EnergyUpdate(float ctime) {
    const int32_t count = int32_t(m_Item.size());
    const int32_t now = int32_t((m_FrameSum + m_ClipTime) * SEC2FRAME);
    // Far window: one entry a frame, reaching over the end of the lap into the next.
    if (m_ItemFar < count) {
        float f = float(now + FRAME_FAR_COUNT);
        if (f >= m_FrameSumAll) {
            m_ItemFar += 1;
            if (m_ItemFar >= count)
                m_ItemFar -= count;
            f -= m_FrameSumAll;
        }
        const Ref<cItemTrans>& it = m_Item[size_t(m_ItemFar)];
        if (float(it->sum) < f) {
            // Nothing new is shown in the last 10 seconds; the cursor still advances.
            if (m_GameTime < TIME_LIMIT - 10.0f && it->Object != nullptr && it->kind != eItemKind::NONE) {
                // A banned entry stays hidden on this approach: the far look would show it, so it gets none.
                const bool banned = it->ban;
                if (banned) {
                    it->ban = false;
                } else {
                    it->Object->SetActive(true);
                    it->visible = true;
                }
                ResetCollisions(it->Object);
                if (it->kind == eItemKind::FENCE01)
                    ResetShutters();
                if (IsEnergyLook(it->kind) && !banned)
                    setEnergyVisual(it->Object, 1);
            }
            if (++m_ItemFar >= count)
                m_ItemFar = 0;
        }
    }
    // Near window: one entry a frame. It stops before the last entry, which keeps the far look.
    if (m_ItemMiddle < count - 1) {
        const Ref<cItemTrans>& it = m_Item[size_t(m_ItemMiddle)];
        if (it->sum < now + FRAME_MID_COUNT) {
            if (IsEnergyLook(it->kind) && it->Object != nullptr && it->visible)
                setEnergyVisual(it->Object, 0);
            m_ItemMiddle += 1;
        }
    }
    // Entry step.
    if (m_CircuitCource || m_GameTimeStop) {
        if (m_ItemIdx < m_ItemLastIdx) {
            m_ItemLastIdx = EnergyUpdateSub(m_ItemLastIdx, int32_t((m_FrameLastSum + m_ClipTime) * SEC2FRAME), ctime);
            m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
            if (m_ItemIdx >= 1) {
                m_ItemLastIdx = 0;
                m_FrameLastSum = 0;
            }
        } else {
            m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
        }
    } else {
        m_ItemIdx = EnergyUpdateSub(m_ItemIdx, now, ctime);
    }
    CollisionCheckPlayerFence(ctime);
}

int32_t cMakeMap::EnergyUpdateSub(int32_t index, int32_t frameNow, float ctime) {
    UpdateEnemyAlive();
    const int32_t count = int32_t(m_Item.size());
    if (index >= count - 1)
        return index;
    const int32_t limit = frameNow + ITEM_INTERVAL;
    int32_t result = index;
    for (int32_t i = index < 0 ? 0 : index; i < count; ++i) {
        const Ref<cItemTrans>& it = m_Item[size_t(i)];
        if (it->sum >= limit)
            return result;
        if (it->visible) {
            if (it->sum <= frameNow)
                result = i;
            continue;
        }
        if (it->kind == eItemKind::TEXT_BOX && !it->done) {
            launchMessage(it->target.empty() ? 0 : it->target[0], 5.0f);
            it->done = true;
            continue;
        }
        if (it->done)
            continue;
        const eItemGroup g = cChaseItem::GetItemGroup(it->kind);
        if (g == eItemGroup::BOSS_MOVE && m_BossBehaviour != nullptr) {
            m_BossBehaviour->SetAction(BossActionOf(it->kind));
            it->done = true;
        } else if (g == eItemGroup::BOSS_ATK && BossAttackRoom(ctime)) {
            m_BossBehaviour->SetAction(BossActionOf(it->kind));
            it->done = true;
        }
        // The resume point passes the entry even when it was not acted on.
        if (it->sum <= frameNow)
            result = i;
    }
    return result;
}

bool cMakeMap::BossAttackRoom(float ctime) const {
    const bool apart = (m_PlayerCourse < 1 && m_BossCourse == 1) || (m_PlayerCourse == 1 && m_BossCourse < 1);
    if (apart || m_BossBehaviour == nullptr || m_updateCount <= 10)
        return false;
    const Obj<TavroEngine::GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    if (trueCamera == nullptr)
        return false;
    const Obj<TavroEngine::Camera> camera = trueCamera->GetComponent<TavroEngine::Camera>();
    if (camera == nullptr || !camera->enabled())
        return false;
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    // This frame's clip time: the one the entry step was called with (m_Ctime is set after the step).
    if (GetMapKind(m_DuelBossDistanceOld + BOSS_ATTACK_ROOM, ctime, mapidx, objFrame, subFrame) == MAP_KIND_JUMP)
        return false;
    return m_DuelBossDistanceOld < BOSS_IS_NEAR;
}

void cMakeMap::UpdateEnemyAlive() {
    int32_t alive = 0;
    for (const Ref<cChaseEnemy>& e : m_ChaseEnemies)
        if (e != nullptr && e->GetObject() != nullptr && e->m_Age < e->ENEMY_LIFE_TIME)
            ++alive;
    m_EnemyAlive = alive;
}

cBossBehaviour::eAction cMakeMap::BossActionOf(Tovrin1::Chase::eItemKind kind) {
    // The boss-action kinds run in the order of the actions (moves, courses, attacks A to F, near attacks,
    // restart); the actions have a seventh attack the entries do not name.
    using A = cBossBehaviour::eAction;
    const int32_t k = int32_t(kind) - int32_t(eItemKind::BOSS_MOVE_A);
    const int32_t firstNear = int32_t(eItemKind::BOSS_NEAR_ATK_A) - int32_t(eItemKind::BOSS_MOVE_A);
    return A(int32_t(A::ACTION_MOVE_A) + k + (k >= firstNear ? 1 : 0));
}

void cMakeMap::ResetCollisions(const Obj<TavroEngine::GameObject>& obj) {
    // Every collision under the object, on inactive parts too: a hidden entry or a part switched on later must not
    // come back with the hit of an earlier pass and fail to hit.
    const auto collisionList = obj->GetComponentsInChildren<cChaseCollision>(true);
    for (const auto& collision : *collisionList) {
        collision->m_Hit = false;
        collision->ResetPos();
    }
}

void cMakeMap::ResetShutters() {
    // A fence shown again closes its shutters afresh on this approach.
    const auto shutters = gameObject()->GetComponentsInChildren<cChaseShutter>();
    for (int32_t i = 0; i < shutters->Length(); ++i)
        (*shutters)[i]->m_DistanceMin = 10000.0f;
}

void cMakeMap::launchMessage(int32_t id, float lifeTime) {
    if (m_raceView != nullptr)
        m_raceView->launchMessage(id, lifeTime);
}

void cMakeMap::killMessage() {
    if (m_raceView != nullptr)
        m_raceView->killMessage();
}

void cMakeMap::AddEnergy(int32_t num) {
    auto& player = BattleParam().player;
    player.energy += num;
    m_EnergyNum = player.energy;
    EnergyNumUpdate(GetPlayer());
    SetLimitGauge();
}

void cMakeMap::EnergyNumUpdate(const Obj<TavroEngine::GameObject>& seObj) {
    BattleParam().player.energy = m_EnergyNum;
    // The pick-up sound at the player, its pitch rising over each run of 35 pieces.
    if (seObj != nullptr && m_EnergyNum > m_EnergyNumOld) {
        const Obj<TavroEngine::AudioClip> clip = GetAC(eACID::SE_GET_ENERGY);
        if (clip != nullptr)
            cChaseSe::PlayAtObj(seObj, clip, false, 1.0f + 0.3f * float(m_EnergyNum % 35) / 35.0f);
    }
    m_EnergyNumOld = m_EnergyNum;
}

float cMakeMap::GetSlot(int32_t num) {
    return Tovrin1::GM::cBattlePlayerParam::GetSlot(num);
}

TAVRO_REGISTER_SCRIPT_CLASS(cItemTrans, "", "Tovrin1.dll") {}

int32_t cMakeMap::TakeTouchedPickUps() {
    if (m_ItemPlayerHit.empty() || m_Item.empty() || IsRaceStatClosing())
        return 0;
    // The collision dispatch only records the touch and nothing else reads the record: without this a touched
    // energy pick-up would give no energy and stay on the road. The stage takes it, before the registry is cleared.
    const int32_t value = std::max(1, int32_t(GetStageParam(eStageParamKind::GET_ENERGY)));
    int32_t taken = 0;
    for (const Obj<TavroEngine::GameObject>& hit : m_ItemPlayerHit) {
        if (hit == nullptr)
            continue;
        const Obj<TavroEngine::Transform> at = hit->transform();
        for (const Ref<cItemTrans>& it : m_Item) {
            if (it == nullptr || it->Object == nullptr || it->done ||
                Tovrin1::Chase::cChaseItem::GetItemGroup(it->kind) != Tovrin1::Chase::eItemGroup::ENERGY)
                continue;
            // The touched collider is the pick-up's own object or lies below it.
            bool below = false;
            for (Obj<TavroEngine::Transform> t = at; t != nullptr && !below; t = t->parent())
                below = t == it->Object->transform();
            if (!below)
                continue;
            it->done = true;
            it->visible = false;
            it->kind = eItemKind::NONE;
            setEnergyVisual(it->Object, 2);
            AddEnergy(value);
            ++taken;
            break;
        }
    }
    return taken;
}
