/*
 * Enters a spark bomb alone or as one half of a pair. SetupKind converts the entry's integers into
 * the position, the pattern and the behaviour's timings. For a pair, the leader goes through
 * SetupKind, while its partner comes in through EntryPairEnemy, which does not use SetupKind but
 * takes the leader's finished settings. Resources are loaded by the first construction and kept
 * until unload.
 */
#include "game/chase/enemy/types/cChaseEnemy032.h"

#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/enemy/types/cChaseEnemyDestructImpl.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

template class cChaseEnemyFrameOf<cChaseEnemy032, mbChaseEnemy032>;
template class cChaseEnemyDestructOf<cChaseEnemy032, mbChaseEnemy032>;

namespace {
// Hundredths of a second, 0.01 below 1.
float Wait(int32_t t) {
    // The floor keeps zero and negative input from giving an empty wait: 150 gives 1.5, while 1, 0
    // and -5 all give 0.01.
    return t >= 1 ? float(t) * 0.01f : 0.01f;
}
} // namespace

cChaseEnemy032::cChaseEnemy032(const Obj<TavroEngine::GameObject>& obj) : cChaseEnemyDestructOf(obj) {
    BODY_ROOT = "mdl_all";
    preload();
    m_Anim = nullptr;
    m_EnemyId = 32;
    m_QuakeCancel = true;
    m_IllSize = 1;
}

void cChaseEnemy032::preload() {
    if (m_Loaded)
        return;
    // The four prefabs only: these types show no appear effect of their own.
    LoadCommon();
    mbChaseEnemy032::preload();
    cChaseBulletE0321::preload();
    cChaseBulletE0322::preload();
    cChaseBulletE0323::preload();
    cChaseBulletE0324::preload();
    cChaseBulletE0325::preload();
    cChaseBulletE0326::preload();
    cChaseBulletE0327::preload();
    m_Loaded = true;
}

void cChaseEnemy032::unload() {
    ClearCommon();
    mbChaseEnemy032::unload();
    cChaseBulletE0321::unload();
    cChaseBulletE0322::unload();
    cChaseBulletE0323::unload();
    cChaseBulletE0324::unload();
    cChaseBulletE0325::unload();
    cChaseBulletE0326::unload();
    cChaseBulletE0327::unload();
    m_Loaded = false;
}

System::String cChaseEnemy032::ObjectName(eItemKind kind) {
    if (kind == eItemKind::ENEMY_032_02)
        return System::String(u"enemy032_02");
    return System::String(kind == eItemKind::ENEMY_032_03 ? u"enemy032_03" : u"enemy032_01");
}

void cChaseEnemy032::SetupKind(const cChaseEnemyKindRow& row, int32_t posX, std::span<const int32_t> target) {
    mbChaseEnemy032& b = *m_Beh;
    // Column 20 is the middle: posX 35 gives 1.5 and posX 5 gives -1.5. For the depth, a target[0]
    // of 30 gives 3.0 / 0.3, which is 10 units beyond the player's offset.
    m_X = float(posX - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(target[0]) * 0.1f / 0.3f;
    if (row.kind == eItemKind::ENEMY_032_02) {
        m_Type = eAIType::AI_PATTERN2;
        // The partner's place stays in raw entry units here; EntryPairEnemy converts it when the
        // partner enters. This branch reads up to target[8], the last of kind 02's nine values.
        b.ATK02_POS_X2 = target[1];
        b.ATK02_POS_Z2 = target[2];
        b.ATK02_WAIT = Wait(target[3]);
        // The direction is a sign: 0 or less turns into -1, anything from 1 up into +1.
        b.ATK02_SPIN_DIR = target[4] < 1 ? -1.0f : 1.0f;
        b.ATK02_MOVE_SPD = float(target[5]) * 0.1f;
        b.ATK02_SPIN_TIME = Wait(target[6]);
        b.ATK02_SPARK_SCALE = float(target[7]) * 0.35f;
        b.ATK02_SPARK_ENABLE = target[8] > 0;
    } else {
        // Kinds 01 and 03 share the ATK01 fields and the same six values; the pattern is what
        // tells them apart.
        m_Type = row.kind == eItemKind::ENEMY_032_03 ? eAIType::AI_PATTERN3 : eAIType::AI_PATTERN1;
        b.ATK01_MOVE_SPD = float(target[1]) * 0.02f;
        b.ATK01_WAIT1 = Wait(target[2]);
        b.ATK01_WAIT2 = Wait(target[3]);
        b.ATK01_SPARK_SCALE = float(target[4]) * 0.35f;
        b.ATK01_SPARK_TIME = Wait(target[5]);
    }
    m_lapTime = 0;
}

// Returns the partner's object, or null when there is no map, no floor at the tested depth, no
// leader, no prefab or no behaviour in the prefab. The first three are checked before any field of
// this enemy changes.
Obj<TavroEngine::GameObject> cChaseEnemy032::EntryPairEnemy(const Obj<mbChaseEnemy032>& pairMbEnemy,
                                                            const Obj<TavroEngine::Transform>& parentTransform) {
    if (m_MakeMap == nullptr || !m_MakeMap->ExistFloor(10.0f) || pairMbEnemy == nullptr)
        return nullptr;
    m_pairChild = true;
    m_Defense = int64_t(cMakeMap::GetStageParam(kDefense));
    // In place of the creator's SetupAttribute, which nobody calls for the partner.
    m_DefenceParam = GM::cBattleParam::GetEnemyDefenceParam(32);
    m_IsGroup = true;
    m_Z = 0;
    m_Object = nullptr;
    m_Kind = eItemKind::ENEMY_032_02;
    if (m_EnemyOrg == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = m_EnemyOrg->transform();
    m_Object = TavroEngine::Object::Instantiate(m_EnemyOrg, t->position(), t->rotation());
    m_Beh = m_Object->GetComponentInChildren<mbChaseEnemy032>();
    // The copy already exists at this point, so it is destroyed and the reference cleared before
    // giving up.
    if (m_Beh == nullptr) {
        Logger::error("cChaseEnemy032: the prefab has no mbChaseEnemy032");
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        return nullptr;
    }
    // The links to the leader, this enemy and the map are set before EntryTail runs.
    m_Beh->m_pairMbEnemy = pairMbEnemy;
    m_Beh->m_Enemy = this;
    m_Beh->m_MakeMap = m_MakeMap;
    // Uses the same conversion as SetupKind on the leader's raw values: 30 gives an x of 1.0, and
    // 60 gives a depth 20 units beyond the player's offset.
    m_X = float(pairMbEnemy->ATK02_POS_X2 - 20) * 0.1f;
    m_Z = cMakeMap::GetPlayerOffset() + float(pairMbEnemy->ATK02_POS_Z2) * 0.1f / 0.3f;
    m_Type = eAIType::AI_PATTERN2;
    // These were scaled when the leader entered, so they are copied as they are; a wait entered as
    // 150 is already 1.5 here, and scaling it again would shrink it to 0.015.
    m_Beh->ATK02_WAIT = pairMbEnemy->ATK02_WAIT;
    m_Beh->ATK02_SPIN_DIR = pairMbEnemy->ATK02_SPIN_DIR;
    m_Beh->ATK02_MOVE_SPD = pairMbEnemy->ATK02_MOVE_SPD;
    m_Beh->ATK02_SPIN_TIME = pairMbEnemy->ATK02_SPIN_TIME;
    m_Beh->ATK02_SPARK_SCALE = pairMbEnemy->ATK02_SPARK_SCALE;
    m_Beh->ATK02_SPARK_ENABLE = pairMbEnemy->ATK02_SPARK_ENABLE;
    m_Object->transform()->set_parent(parentTransform);
    m_Object->set_name(System::String(u"enemy032_02"));
    m_State = eAIState::AI_STATE_RUN;
    EntryTail(0);
    return m_Object;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseEnemy032, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<TavroEngine::GameObject>>();
    klass.Method("preload", &cChaseEnemy032::preload);
    klass.Method("unload", &cChaseEnemy032::unload);
    klass.Method("SetFadeIn", &cChaseEnemy032::SetFadeIn);
}

} // namespace Tovrin1::Chase
