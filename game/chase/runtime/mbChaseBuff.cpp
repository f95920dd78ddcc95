/*
 * Compares the strength of two class-wide barriers with the value last shown for each, and creates
 * or updates an icon where they differ. The barrier state lives in statics of the two skill
 * behaviours and is reached through BarrierSlot references, so instances of this class share it,
 * while icons and shown values belong to one instance. Update refreshes the icons first and then
 * restores a lost barrier effect on the stage.
 */
#include "game/chase/runtime/mbChaseBuff.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "game/chase/hud/cBuffIconPanel.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/ChaseEffects.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cGUIRoot.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// The statics of slot k's barrier, and adding its behaviour.
struct BarrierSlot {
    // These are references to the statics, so a write through even a const BarrierSlot changes the
    // barrier itself; SetEnd relies on this.
    int64_t& hp;
    int64_t& maxHP;
    float& fireTime;
    std::shared_ptr<Tovrin1::GM::cOrbiumAction>& action;
    Obj<Eff_MagicBarrierPara2>& param;
    float& timeLeft;
    void (*add)(const Obj<TavroEngine::GameObject>&);
};

template <class Beh> BarrierSlot SlotOf() {
    return {Beh::m_HP,
            Beh::m_MaxHP,
            Beh::m_FireTime,
            Beh::m_OrbiumAction,
            Beh::m_BarrierParam,
            Beh::m_TimeLeft,
            [](const Obj<TavroEngine::GameObject>& obj) { obj->AddComponent<Beh>(); }};
}

BarrierSlot Barrier(int32_t k) {
    // Any k other than 0 gives the second barrier, so raising BUFF_MAX_NUM needs a further case
    // here.
    return k == 0 ? SlotOf<cChaseOrbium0012Beh>() : SlotOf<cChaseOrbium0013Beh>();
}

} // namespace

mbChaseBuff::mbChaseBuff() : m_Xtbl(MakeRef<System::Array<float>>(2)) {}

void mbChaseBuff::EnsureSlots() {
    // SetEnd, OnDisable and UpdateBuffDelta can run before Start has made the arrays, so each
    // calls this first.
    if (m_BuffIcon == nullptr)
        m_BuffIcon = MakeRef<System::Array<Ref<Tovrin1::Chase::cBuffIconPanel>>>(BUFF_MAX_NUM);
    if (m_BuffHP == nullptr)
        m_BuffHP = MakeRef<System::Array<int64_t>>(BUFF_MAX_NUM);
    if (m_Xtbl == nullptr)
        m_Xtbl = MakeRef<System::Array<float>>(BUFF_MAX_NUM);
}

void mbChaseBuff::Start() {
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    // Stays null outside a stage, which selects the duel layout and switches off the effect
    // rebuild.
    m_MakeMap = root != nullptr ? root->GetComponentInChildren<cMakeMap>() : nullptr;
    m_BuffIcon = MakeRef<System::Array<Ref<Tovrin1::Chase::cBuffIconPanel>>>(BUFF_MAX_NUM);
    m_BuffHP = MakeRef<System::Array<int64_t>>(BUFF_MAX_NUM);
}

void mbChaseBuff::Update() {
    UpdateBuffDelta(TavroEngine::Time::deltaTime());
    if (m_MakeMap == nullptr)
        return;
    for (int32_t k = 0; k < BUFF_MAX_NUM; ++k) {
        const BarrierSlot b = Barrier(k);
        // A barrier within its last second is left to run out instead of getting a new effect.
        if (b.hp > 0 && b.timeLeft > BARRIER_MIN_LIFE && b.param == nullptr)
            b.add(m_MakeMap->gameObject());
    }
}

void mbChaseBuff::UpdateBuffDelta(float) {
    EnsureSlots();
    System::Array<int64_t>& shown = *m_BuffHP;
    // The duel positions are worked out only while slot 0 shows nothing. If slot 0 fired at 12 and
    // slot 1 at 10, slot 0 gets x = 14 and slot 1 gets x = -14.
    if (m_MakeMap == nullptr && shown[0] == 0) {
        const BarrierSlot b0 = Barrier(0);
        const BarrierSlot b1 = Barrier(1);
        if (b0.hp <= 0 || b1.hp <= 0) {
            (*m_Xtbl)[0] = 0;
        } else if (b0.fireTime >= b1.fireTime) {
            (*m_Xtbl)[0] = DUEL_ICON_WID_HALF;
            (*m_Xtbl)[1] = -DUEL_ICON_WID_HALF;
        } else {
            (*m_Xtbl)[0] = -DUEL_ICON_WID_HALF;
            (*m_Xtbl)[1] = DUEL_ICON_WID_HALF;
        }
    }
    for (int32_t k = 0; k < BUFF_MAX_NUM; ++k) {
        const BarrierSlot b = Barrier(k);
        // shown[k] holds the strength last displayed. For 0, 500, 300, 0 an icon is made at 500
        // and its gauge is then set to 300 and 0; the next rise from 0 makes a new icon.
        if (shown[k] == b.hp)
            continue;
        Ref<Tovrin1::Chase::cBuffIconPanel>& icon = (*m_BuffIcon)[k];
        if (shown[k] != 0) {
            if (icon != nullptr)
                icon->set_timer(float(b.hp));
        } else {
            float x;
            int32_t type;
            if (m_MakeMap != nullptr) {
                // A barrier without an action, or with a negative index, did not come from a panel
                // slot and takes a support position: x = 0 for k = 0, x = 50 for k = 1.
                const int32_t slot = b.action != nullptr ? b.action->index : -1;
                if (slot >= 0) {
                    // Next to the skill's slot on the skill panel.
                    x = m_MakeMap->m_raceView != nullptr ? m_MakeMap->m_raceView->getSlotX(slot) : 0.0f;
                    type = POS_TYPE_ORBIUM;
                } else {
                    x = float(k) * SUPPORT_WIDTH;
                    type = POS_TYPE_SUPPORT;
                }
            } else {
                x = (*m_Xtbl)[k];
                type = POS_TYPE_DUEL;
            }
            icon = MakeRef<Tovrin1::Chase::cBuffIconPanel>(k, x, float(b.hp), float(b.maxHP), type,
                                                           Obj<mbChaseBuff>(this));
            if (icon->get_obj() != nullptr)
                Tovrin1::Sys::cGUIRoot::Add(icon->get_obj());
        }
        // Stored last, because the branches above choose by the old value.
        shown[k] = b.hp;
    }
}

void mbChaseBuff::SetEnd() {
    EnsureSlots();
    for (int32_t k = 0; k < BUFF_MAX_NUM; ++k)
        if ((*m_BuffIcon)[k] != nullptr)
            (*m_BuffIcon)[k]->set_speed(10.0f);
    for (int32_t k = 0; k < BUFF_MAX_NUM; ++k) {
        const BarrierSlot b = Barrier(k);
        // Zero strength also keeps Update from rebuilding the effect whose life is cut short
        // below.
        b.hp = 0;
        if (b.param != nullptr)
            b.param->m_barrierLifeTime = 0.01f;
    }
    // Run at once so that the icons receive gauge 0 now and not at the next Update.
    UpdateBuffDelta(0);
}

void mbChaseBuff::ResetIll() {
    // Only the strengths are cleared; each instance notices the difference in its next
    // UpdateBuffDelta.
    cChaseOrbium0012Beh::m_HP = 0;
    cChaseOrbium0013Beh::m_HP = 0;
}

void mbChaseBuff::preload() {
    m_Loaded = true;
}
void mbChaseBuff::unload() {
    m_Loaded = false;
}

void mbChaseBuff::OnDisable() {
    EnsureSlots();
    for (int32_t k = 0; k < BUFF_MAX_NUM; ++k) {
        if ((*m_BuffIcon)[k] != nullptr)
            (*m_BuffIcon)[k]->Destroy();
        (*m_BuffIcon)[k] = nullptr;
        (*m_BuffHP)[k] = 0;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseBuff, "", "Tovrin1.dll") {
    // The icons are made while the buffs run; they are not stored.
    klass.Field<&mbChaseBuff::m_MakeMap>().Field<&mbChaseBuff::m_BuffIcon>(kFieldPublic | kFieldNotSerialized);
    klass.Fields<&mbChaseBuff::m_BuffDirty, &mbChaseBuff::m_BuffHP, &mbChaseBuff::m_Xtbl>();
}
