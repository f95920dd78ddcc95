/*
 * Drives the four slot buttons of the mounted orbium, from building their objects to handing a
 * tapped action to the race view. The constructor builds both panel halves, copies the weapon's
 * connections and the battle parameters' actions, and registers a button for each usable slot.
 * After that updateDelta moves the charges along and redraws the overlays, while onButton turns a
 * tap into a Request. One accepted tap is pending at a time in m_isTap, m_tapAction and m_tapIndex
 * until set_isTap releases it, and later ones wait in m_ReserveIndex. The actions are shared
 * pointers, so charge written here is seen by other holders of the same action.
 */
#include "game/chase/hud/cOrbiumMountPanel.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/parts/mbAnimMaterial.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebug.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

constexpr float kMountTurn = 6.2831855f;

void ShowPart(const Obj<GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

// Looked up afresh for each button event and null while there is no map root. onButton then starts
// no action, though it can still record a touch.
Obj<cMakeMap> MountHub() {
    return cMakeMap::m_MapRoot != nullptr ? cMakeMap::m_MapRoot->GetComponent<cMakeMap>() : nullptr;
}

// Prefab lists may be absent or shorter than two entries. The slot then holds null, which the code
// using the slot objects tests for.
Obj<GameObject> SlotOf(const mbOrbiumMountPanel::Objects& list, int32_t i) {
    return list != nullptr && i < list->Length() ? (*list)[i] : nullptr;
}

} // namespace

// Turns off only the mask's rendering; the object itself stays active.
void mbOrbiumMountPanel::Awake() {
    if (m_mask != nullptr)
        Sys::cMisc::SetEnableRenderer(m_mask, false);
}

int32_t cOrbiumMountPanel::GetOrbiumType(int32_t act) {
    if (act == 0)
        return -1;
    return act >= 2001 && act <= 2005 ? 1 : 0;
}

// A joint needs both slots of its pair: joint 0 spans slots 0 and 1, joint 1 spans slots 2 and 3.
// With TwoPairs on a weapon of 3 slots, joint 0 shows (3 > 1) and joint 1 does not (3 > 3 fails).
bool cOrbiumMountPanel::JointShown(eOrbiumConnect mc, int32_t pits, int32_t joint) {
    if (joint == 0)
        return (mc == eOrbiumConnect::OnePairA || mc == eOrbiumConnect::TwoPairs) && pits > 1;
    return (mc == eOrbiumConnect::OnePairB || mc == eOrbiumConnect::TwoPairs) && pits > 3;
}

// One spec serves all the slots; setCharge changes only its fanTo before each mesh is rewritten.
// The fan starts at a quarter turn, the top, and CHARGE_STEP is a sixteenth of a full turn.
void cOrbiumMountPanel::initCharge() {
    m_chargeSpec = MakeRef<Sys::cAtlasMeshSpec>("white", TavroEngine::Color(0, 0, 0, 0.8f), Sys::eOriginIs::CENTER,
                                                CHARGE_WID, CHARGE_HEI, false);
    m_chargeSpec->SetFan(CHARGE_FROM, 0, CHARGE_STEP);
}

// The order matters: genObj fills the slot and joint arrays that everything below uses, and
// m_orbiumAction must be set before isAvail reads it. Without a weapon n is 0, so the mounting
// loop never touches the null pointer and all four items are hidden.
cOrbiumMountPanel::cOrbiumMountPanel() {
    initCharge();
    genObj(L_PREFAB_PATH, 0, 0);
    genObj(R_PREFAB_PATH, 2, 1);
    const auto& wealth = GM::cPlayerWealth::Instance();
    const std::shared_ptr<GM::cWeapon> weapon = wealth != nullptr ? wealth->CurrentWeapon : nullptr;
    const int32_t n = weapon != nullptr ? std::min(weapon->getAvailablePitNumber(), SLOT_SIZE) : 0;
    m_orbiumConnect = weapon != nullptr ? eOrbiumConnect(weapon->orbiumConnect) : eOrbiumConnect::None;
    setJoint(m_orbiumConnect, n, weapon == nullptr || weapon->connectA, weapon == nullptr || weapon->connectB);
    m_orbiumAction = GM::cBattleParam::instance()->player.orbiumAction;
    for (int32_t j = 0; j < n; ++j) {
        const std::shared_ptr<GM::cOrbium> orbium = weapon->getOrbium(j);
        if (orbium == nullptr) {
            ShowPart(m_charge[size_t(j)], false);
            continue;
        }
        setOrbium(m_item[size_t(j)], orbium);
        // m_active has to be set before setCharge, which draws an inactive slot as empty whatever
        // rate it is given. An unusable orbium thus keeps its icon under a full overlay and gets
        // no button.
        m_active[size_t(j)] = isAvail(j);
        if (m_active[size_t(j)]) {
            registButton(m_hole[size_t(j)], j);
            setCharge(j, 1);
            setBlink(j, true);
        } else {
            setCharge(j, 0);
            setBlink(j, false);
        }
    }
    for (int32_t j = n; j < SLOT_SIZE; ++j)
        ShowPart(m_item[size_t(j)], false);
    for (const Obj<GameObject>& mark : m_disableMark)
        ShowPart(mark, false);
}

// The button callbacks capture this, so they must be released before the panel's memory goes away.
cOrbiumMountPanel::~cOrbiumMountPanel() {
    for (const Obj<GameObject>& hole : m_hole)
        if (hole != nullptr)
            Sys::cButtonReceiver::Release(hole);
}

// Builds one half: copyIdx is the first of its two slots, jointIdx the half's place in m_obj and
// m_joint. The left half fills slots 0 and 1, the right one slots 2 and 3. If the prefab has no
// view, those slots stay null.
void cOrbiumMountPanel::genObj(const char* prefabPath, int32_t copyIdx, int32_t jointIdx) {
    const Obj<GameObject> obj = Sys::cMisc::CreateObj(prefabPath);
    m_obj[size_t(jointIdx)] = obj;
    const Obj<mbOrbiumMountPanel> view = cHudPanel::ViewOf<mbOrbiumMountPanel>(obj);
    if (view == nullptr)
        return;
    for (int32_t i = 0; i < 2; ++i) {
        const size_t slot = size_t(copyIdx + i);
        m_item[slot] = SlotOf(view->m_item, i);
        m_hole[slot] = SlotOf(view->m_hole, i);
        m_charge[slot] = SlotOf(view->m_charge, i);
        m_pushEff[slot] = SlotOf(view->m_pushEff, i);
        m_disableMark[slot] = SlotOf(view->m_disableMark, i);
        if (m_pushEff[slot] != nullptr)
            ::mbAnimMaterial::ChangeToAnimMeshColor(m_pushEff[slot]);
    }
    m_joint[size_t(jointIdx)] = view->m_joint;
    m_seRecharge = view->m_seRecharge;
    if (Sys::cLayout::instance() == nullptr)
        return;
    // Both halves are placed from the left edge, mirrored about the middle of the screen. At a
    // width of 824, d is (824 - 224) / 4 = 150, so the left half sits at 150 and the right half at
    // 824 - 150 = 674.
    const float d = (Sys::cLayout::screenWidth - 224) / 4;
    const float x = copyIdx == 0 ? d : Sys::cLayout::screenWidth - d;
    Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::LEFT, x, 568, -105);
    Sys::cLayout::SetScale(obj->transform());
}

void cOrbiumMountPanel::setJoint(eOrbiumConnect mc, int32_t pitNum, bool a, bool b) {
    for (int32_t j = 0; j < 2; ++j) {
        const Obj<GameObject>& joint = m_joint[size_t(j)];
        if (joint == nullptr)
            continue;
        // Visibility depends on the connection kind and the slot count alone. The flags a and b
        // only decide the colour: a joint whose flag is false is darkened to a quarter grey.
        joint->SetActive(JointShown(mc, pitNum, j));
        if (!(j == 0 ? a : b))
            Sys::cMisc::SetMeshColor(joint, TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
    }
}

void cOrbiumMountPanel::setOrbium(const Obj<GameObject>& obj, const std::shared_ptr<GM::cOrbium>& m) {
    if (obj == nullptr || m == nullptr)
        return;
    const Obj<GameObject> icon = Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, m->getID(), Sys::eOriginIs::CENTER);
    Tovrin1_Debug::cDebug::Assert(icon != nullptr, "no orbium TexObj");
    if (icon == nullptr)
        return;
    // Icon and name become children of the slot's item, so hiding or destroying the item takes
    // them along. Their different local z, -1 and -2, keeps them from sharing a depth.
    icon->transform()->set_parent(obj->transform());
    icon->transform()->set_localPosition(Vector3(0, 0, -1));
    icon->transform()->set_localScale(Vector3(ICON_SCALE, ICON_SCALE, 1));
    const Obj<GameObject> name = Common::cCommonDialog::GenerateObj(System::String::FromUTF8(m->getName()),
                                                                    Sys::eOriginIs::CENTER, Common::eWindowType::_03);
    if (name == nullptr)
        return;
    name->transform()->set_parent(obj->transform());
    name->transform()->set_localPosition(Vector3(0, -45, -2));
    name->transform()->set_localScale(Vector3(0.7f, 0.7f, 1));
    if (name->transform()->childCount() > 0) {
        // The back is flattened, the text keeps its size.
        const Obj<TavroEngine::Transform> text = name->transform()->GetChild(0);
        text->set_parent(nullptr);
        name->transform()->set_localScale(Vector3(0.7f, 0.5f, 1));
        text->set_parent(name->transform());
    }
}

// A slot gets a button for a connected pair, or for a first action of its own that is not one of the passive kinds
// (2001..2005, which only lend themselves to a pair).
bool cOrbiumMountPanel::isAvail(int32_t index) const {
    if (index < 0 || size_t(index) >= m_orbiumAction.size() || m_orbiumAction[size_t(index)] == nullptr)
        return false;
    // The first action may be 0, meaning none. GetOrbiumType gives -1 for it, which would pass the
    // test against 1, so zero is excluded separately.
    const GM::cOrbiumAction& a = *m_orbiumAction[size_t(index)];
    const int32_t first = int32_t(a.get_action1());
    return a.get_isConnect() || (first != 0 && GetOrbiumType(first) != 1);
}

void cOrbiumMountPanel::registButton(const Obj<GameObject>& obj, int32_t) {
    if (obj != nullptr)
        Sys::cButtonReceiver::Regist(obj, [this](Sys::cButtonInfo& info) { return onButton(info); });
}

// Draws the overlay for a charge rate and remembers the rate in w_chargeRate, which updateDelta
// compares with the action's charge to skip needless mesh work.
void cOrbiumMountPanel::setCharge(int32_t idx, float rate) {
    if (idx < 0 || idx >= SLOT_SIZE)
        return;
    const float x = m_active[size_t(idx)] ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    const Obj<TavroEngine::Mesh> mesh = Sys::cMisc::GetMesh(m_charge[size_t(idx)]);
    if (mesh != nullptr && atlas != nullptr && atlas->GetInfo(m_chargeSpec->name) != nullptr) {
        // The fan covers the part still to charge. At x = 1 it ends where it starts and covers
        // nothing, at x = 0 it makes a full turn, and at x = 0.25 it spans three quarters of one.
        m_chargeSpec->fanTo = CHARGE_FROM + kMountTurn * (1 - x);
        atlas->script()->ModifyMesh(mesh, m_chargeSpec);
    }
    w_chargeRate[size_t(idx)] = x;
}

// A slot that has become full hides the push effect which startTapEff left switched on at its last
// tap. With f false nothing changes.
void cOrbiumMountPanel::setBlink(int32_t idx, bool f) {
    if (idx >= 0 && idx < SLOT_SIZE && m_active[size_t(idx)] && f)
        ShowPart(m_pushEff[size_t(idx)], false);
}

// Takes the slot's action if it is full. The index is not checked here, so callers must check it
// against m_orbiumAction first. A queued tap spends no charge yet; the charge is tested again when
// the entry leaves the queue, so tapping the same slot twice while another tap is pending yields
// one action, and the second entry is dropped at charge 0.
bool cOrbiumMountPanel::Request(int32_t index) {
    const std::shared_ptr<GM::cOrbiumAction>& action = m_orbiumAction[size_t(index)];
    if (action == nullptr || action->charge < 1)
        return false;
    if (m_isTap) {
        m_ReserveIndex.push_back(index);
        return true;
    }
    action->charge = 0;
    m_tapAction = action;
    m_tapIndex = index;
    m_isTap = true;
    mbChaseTextBox::SetTap(ePauseMode::PAUSE_ORBIUM);
    return true;
}

// The slot is found by comparing the touched object with the holes. A touch is recorded for the
// race view even when the player may not act, whereas a tap also needs the hub's consent and a
// slot that has an action entry.
bool cOrbiumMountPanel::onButton(Sys::cButtonInfo& info) {
    const Obj<cMakeMap> hub = MountHub();
    if (!mbChaseTextBox::isButtonAvailable(ePauseMode::PAUSE_ORBIUM) || cMakeMap::PlayerNoOp())
        return false;
    const auto it = std::find(m_hole.begin(), m_hole.end(), info.m_obj);
    const int32_t slot = it != m_hole.end() ? int32_t(it - m_hole.begin()) : -1;
    if (info.m_stat == Sys::eButtonStat::TOUCH)
        m_isTouch = true;
    if (info.m_stat == Sys::eButtonStat::TAP && hub != nullptr && hub->PlayerOperationOk() && slot >= 0 &&
        size_t(slot) < m_orbiumAction.size())
        Request(slot);
    return true;
}

// The race view calls this once it has read the pending action. That starts the slot's push effect
// and lets the next queued tap through. The argument plays no part: either value ends the pending
// tap.
void cOrbiumMountPanel::set_isTap(bool) {
    if (m_isTap)
        startTapEff(m_tapIndex);
    m_isTap = false;
}

void cOrbiumMountPanel::startTapEff(int32_t idx) {
    if (idx < 0 || idx >= SLOT_SIZE || m_pushEff[size_t(idx)] == nullptr)
        return;
    const Obj<GameObject>& eff = m_pushEff[size_t(idx)];
    eff->SetActive(true);
    if (const Obj<TavroEngine::Animation> anim = eff->GetComponentInChildren<TavroEngine::Animation>()) {
        // Rewound first, so that a second tap restarts the animation from its beginning.
        anim->Rewind();
        anim->set_wrapMode(TavroEngine::WrapMode::Once);
        anim->Play();
    }
    if (const Obj<TavroEngine::AudioSource> source = eff->GetComponentInChildren<TavroEngine::AudioSource>()) {
        source->set_volume(Sys::cSe::volume());
        source->Play();
    }
}

void cOrbiumMountPanel::update() {
    ++updates;
    updateDelta(TavroEngine::Time::deltaTime());
}

// Runs one step of either normal charging or the shared recovery after a disable, then tries one
// queued tap. It takes the time step as a parameter so that fullCharge can run the rest of a
// recovery in a single call.
void cOrbiumMountPanel::updateDelta(float dt) {
    const int32_t count = int32_t(std::min(m_orbiumAction.size(), size_t(SLOT_SIZE)));
    if (m_OrbiumDisableCount <= 0) {
        for (int32_t i = 0; i < count; ++i) {
            const std::shared_ptr<GM::cOrbiumAction>& a = m_orbiumAction[size_t(i)];
            if (a == nullptr)
                continue;
            // The same action can sit in more than one slot. It gains charge only at the slot
            // matching its own index, so it does not charge twice as fast; the other slot just
            // redraws the result.
            if (a->index == i)
                a->addCharge(dt);
            if (a->charge != w_chargeRate[size_t(i)]) {
                setCharge(i, a->charge);
                setBlink(i, a->charge >= 1);
            }
        }
    } else {
        m_OrbiumDisableCount -= dt;
        // Share of the disabled time already over. With a maximum of 4 s and 3 s left, p is (4 -
        // 3) / 4 = 0.25, so a quarter of each active slot is uncovered.
        const float p =
            m_OrbiumDisableCountMax > 0
                ? std::clamp((m_OrbiumDisableCountMax - m_OrbiumDisableCount) / m_OrbiumDisableCountMax, 0.0f, 1.0f)
                : 1.0f;
        m_disableMarkCount += dt;
        // Swings the mark's alpha between 0 and 1, starting at 1 because the counter is reset to
        // 0. At a scale of 10 one pulse lasts about 0.63 s.
        const float pulse = std::cos(DISABLE_MARK_BLINK_SCALE * m_disableMarkCount) * 0.5f + 0.5f;
        for (int32_t i = 0; i < count; ++i) {
            setCharge(i, p);
            if (const Obj<GameObject>& mark = m_disableMark[size_t(i)]; mark != nullptr) {
                static const System::String colorName(u"_Color");
                const auto renderers = mark->GetComponentsInChildren<TavroEngine::Renderer>(true);
                for (int32_t r = 0; renderers != nullptr && r < renderers->Length(); ++r) {
                    const auto materials = (*renderers)[r]->materials();
                    for (int32_t m = 0; materials != nullptr && m < materials->Length(); ++m)
                        if ((*materials)[m] != nullptr)
                            (*materials)[m]->SetColor(colorName, TavroEngine::Color(1, 1, 1, pulse));
                }
                if (p >= 1)
                    mark->SetActive(false);
            }
            // The actions stay at charge 0 during the recovery while only the overlays move. They
            // become usable together in the step where p reaches 1, and the next update goes back
            // to normal charging.
            if (p >= 1 && m_active[size_t(i)] && m_orbiumAction[size_t(i)] != nullptr)
                m_orbiumAction[size_t(i)]->charge = 1;
        }
        if (p >= 1) {
            ++recharges;
            if (m_seRecharge != nullptr)
                Sys::cSe::PlayOneShot(m_seRecharge);
        }
    }
    // At most one entry is tried per update. If a tap is still pending, Request puts the entry
    // back in the queue; if the action has lost its charge, for instance through a disable, the
    // entry is dropped.
    if (!m_ReserveIndex.empty()) {
        const int32_t index = m_ReserveIndex.front();
        m_ReserveIndex.erase(m_ReserveIndex.begin());
        setTapAction(index);
    }
}

void cOrbiumMountPanel::setTapAction(int32_t index) {
    if (index < 0 || index >= SLOT_SIZE || size_t(index) >= m_orbiumAction.size() || !m_active[size_t(index)])
        return;
    Request(index);
}

// Empties all actions and starts the shared recovery. The maximum is stored along with the running
// count because updateDelta needs both to work out the share that is over.
void cOrbiumMountPanel::set_OrbiumDisableCount(float value) {
    m_OrbiumDisableCountMax = m_OrbiumDisableCount = value;
    for (size_t i = 0; i < m_orbiumAction.size(); ++i) {
        if (m_orbiumAction[i] != nullptr)
            m_orbiumAction[i]->charge = 0;
        if (i < m_disableMark.size())
            ShowPart(m_disableMark[i], true);
    }
    m_disableMarkCount = 0;
}

void cOrbiumMountPanel::fullCharge() {
    // Spending all the time left at once brings p to 1, so the marks disappear and the recharge
    // sound plays just as at a normal end of the disable.
    if (m_OrbiumDisableCount > 0)
        updateDelta(m_OrbiumDisableCount);
    for (size_t i = 0; i < m_orbiumAction.size() && i < size_t(SLOT_SIZE); ++i) {
        const std::shared_ptr<GM::cOrbiumAction>& a = m_orbiumAction[i];
        if (a == nullptr || a->index != int32_t(i))
            continue;
        a->charge = 1;
        setCharge(int32_t(i), 1);
        setBlink(int32_t(i), true);
    }
}

// A slot whose button object is missing also gives 0.
float cOrbiumMountPanel::getSlotX(int32_t index) const {
    if (index < 0 || size_t(index) >= m_orbiumAction.size() || index >= SLOT_SIZE || m_hole[size_t(index)] == nullptr)
        return 0;
    return m_hole[size_t(index)]->transform()->position().x;
}

// The buttons are released while their objects still exist, and only then are the two halves
// destroyed.
void cOrbiumMountPanel::Destroy() {
    for (const Obj<GameObject>& hole : m_hole)
        if (hole != nullptr)
            Sys::cButtonReceiver::Release(hole);
    for (Obj<GameObject>& half : m_obj)
        Sys::cMisc::DestroyObj(half);
}

// genObj reads these fields from the prefab's view, so a list left out here would not be filled
// from the prefab and its slots would be null.
TAVRO_REGISTER_SCRIPT_CLASS(mbOrbiumMountPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbOrbiumMountPanel::m_item, &mbOrbiumMountPanel::m_joint, &mbOrbiumMountPanel::m_hole,
                 &mbOrbiumMountPanel::m_charge, &mbOrbiumMountPanel::m_mask, &mbOrbiumMountPanel::m_backEff,
                 &mbOrbiumMountPanel::m_pushEff, &mbOrbiumMountPanel::m_seRecharge,
                 &mbOrbiumMountPanel::m_disableMark>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cOrbiumMountPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
