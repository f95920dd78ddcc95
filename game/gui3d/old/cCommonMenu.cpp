/*
 * Runs the shared menu bar that turns a tap on a child button into a change to that button's
 * scene. The constructor sorts the prefab's buttons into m_items by caption value, and disabling
 * and badges then work on bit flags whose bit number is the slot. buttonCallback finds the item on
 * the tapped object, checks its flag, asks the optional callback and changes the scene. The items
 * hold the look of the buttons and pass their pressed state and colour to animator helpers in
 * LateUpdate.
 */
#include "game/gui3d/old/cCommonMenu.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <vector>

namespace Tovrin1::Common {

using Sys::cButtonInfo;
using Sys::cButtonReceiver;
using TavroEngine::GameObject;

namespace {
// Null both for a null object and for one without the behaviour, so one test at the caller covers
// the two cases.
Obj<mbCommonMenuItem> ItemOf(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->GetComponent<mbCommonMenuItem>() : Obj<mbCommonMenuItem>();
}
} // namespace

std::string cCommonMenu::GetSceneName(eCaption cap) {
    switch (cap) {
    case eCaption::MISSION:
        return "MissionSelect";
    case eCaption::CUSTOM:
        return "Custom";
    case eCaption::GACHA:
        return "CrystalShop";
    case eCaption::FRIEND:
        return "FriendTop";
    case eCaption::ETC:
        return "EtcTop";
    default:
        return "HomeTop";
    }
}

cCommonMenu::cCommonMenu() : cOldScreenPart("CommonMenuOpen", "CommonMenuClose") {
    if (!instantiate(RES_PATH, "no prefab", "no obj"))
        return;
    placeResident(Sys::eLayout::CENTER, -200);
    const Obj<TavroEngine::Transform> root = m_obj->transform();
    for (int32_t i = 0; i < root->childCount(); ++i) {
        const Obj<GameObject> child = root->GetChild(i)->gameObject();
        // Every child answers through the bar's callback, which ignores those that are no button (the backdrop).
        if (const Obj<mbCommonMenuItem> item = ItemOf(child)) {
            // A button whose caption has no slot (outside 0 to 6) is not taken (nor registered).
            const int32_t slot = item->m_caption;
            if (slot < int32_t(eCaption::NONE) || slot >= int32_t(eCaption::MAX))
                continue;
            // The slot is also the bit number of the flags: a button with caption 3 goes to
            // m_items[3] and answers to 1 << 3 = 8. If two children carry the same caption, the
            // later one takes the slot.
            m_items[size_t(slot)] = item;
        }
        registerButton(child, TAP_MARGIN);
    }
    // This runs the override below, which also works out the badges, so m_items has to be filled
    // by now.
    setVisible(false);
}

Ref<cCommonMenu> cCommonMenu::make() {
    return Resident(s_inst);
}

void cCommonMenu::Setup() {
    make();
}
void cCommonMenu::Open() {
    if (Ref<cCommonMenu> bar = make())
        bar->open();
}
void cCommonMenu::Close() {
    if (s_inst != nullptr)
        s_inst->close();
}
void cCommonMenu::Show() {
    if (Ref<cCommonMenu> bar = make())
        bar->setVisible(true);
}
void cCommonMenu::Hide() {
    if (s_inst != nullptr)
        s_inst->setVisible(false);
}
void cCommonMenu::SetCallback(dSelectCB callback) {
    if (Ref<cCommonMenu> bar = make())
        bar->m_selectCB = std::move(callback);
}
// Replaces the earlier set instead of adding to it. For MISSION the mask is 4 | 16 | 32 | 64 =
// 116, which leaves home (2) and customisation (8) enabled.
void cCommonMenu::SetDisableCaption(eCaption cap) {
    if (Ref<cCommonMenu> bar = make())
        bar->setDisableCaption(FlagOf(cap) | eCaptionFlag::GACHA | eCaptionFlag::FRIEND | eCaptionFlag::ETC);
}
// Adds to the badges already shown. The addition lasts until the next setVisible, which replaces
// the whole set with customisation or nothing.
void cCommonMenu::ShowNew(eCaption cap) {
    if (Ref<cCommonMenu> bar = make())
        bar->setVisibleNew(bar->m_visibleNew | FlagOf(cap));
}
void cCommonMenu::HideNew(eCaption cap) {
    // operator~ stays within ALL, so only caption bits survive. With mission and customisation
    // badged (4 | 8 = 12), hiding CUSTOM gives 12 & 118 = 4.
    if (Ref<cCommonMenu> bar = make())
        bar->setVisibleNew(bar->m_visibleNew & ~FlagOf(cap));
}
void cCommonMenu::Enable() {
    if (Ref<cCommonMenu> bar = make())
        bar->m_enable = true;
}
void cCommonMenu::Disable() {
    if (Ref<cCommonMenu> bar = make())
        bar->m_enable = false;
}
bool cCommonMenu::IsOpen() {
    return s_inst != nullptr && s_inst->isOpen();
}
bool cCommonMenu::IsShow() {
    return s_inst != nullptr && s_inst->visible();
}

void cCommonMenu::Remove() {
    if (s_inst == nullptr)
        return;
    for (const Obj<mbCommonMenuItem>& item : s_inst->m_items)
        if (item != nullptr)
            cButtonReceiver::Release(item->gameObject());
    s_inst->destroy();
    s_inst = nullptr;
}

// The badges are recomputed on hiding as well as on showing. Without a wealth instance there are
// no boxes to read, and all badges are cleared.
void cCommonMenu::setVisible(bool f) {
    cOldScreenPart::setVisible(f);
    const std::shared_ptr<GM::cPlayerWealth>& wealth = GM::cPlayerWealth::Instance();
    const bool anyNew =
        wealth != nullptr && (wealth->WeaponBox.NewSign || wealth->IngredientBox.NewSign || wealth->OrbiumBox.NewSign);
    setVisibleNew(anyNew ? eCaptionFlag::CUSTOM : eCaptionFlag::NONE);
}

// Keeps the mask for buttonCallback, which tests the mask and not the look. The loop starts at 1
// because NONE has no flag bit. With mask 116, slot 2 (bit value 4) gets the disabled look and
// slot 3 (bit value 8) loses it.
void cCommonMenu::setDisableCaption(eCaptionFlag disableFlag) {
    m_disableCaption = disableFlag;
    for (size_t slot = 1; slot < m_items.size(); ++slot)
        if (const Obj<mbCommonMenuItem>& item = m_items[slot])
            item->set_texIsDisable((uint32_t(disableFlag) & (1u << slot)) != 0);
}

// Takes the complete set, not a change to it: a button whose bit is clear loses its badge.
void cCommonMenu::setVisibleNew(eCaptionFlag visibleFlag) {
    m_visibleNew = visibleFlag;
    for (size_t slot = 1; slot < m_items.size(); ++slot)
        if (const Obj<mbCommonMenuItem>& item = m_items[slot])
            item->setVisibleNew((uint32_t(visibleFlag) & (1u << slot)) != 0);
}

bool cCommonMenu::buttonCallback(cButtonInfo& info) {
    if (!m_visible || !m_enable || Sys::cScreen::IsFade())
        return false;
    const Obj<mbCommonMenuItem> item = ItemOf(info.m_obj);
    if (item == nullptr)
        return false;
    const eCaption caption = item->caption();
    // A caption without a flag gives (mask & 0) == 0, which HasFlag reports as true. The second
    // test keeps such a button from counting as disabled.
    if (disableCaption_HasFlag(FlagOf(caption)) && FlagOf(caption) != eCaptionFlag::NONE)
        return false;
    // An event that does not complete a selection is still answered with true, but goes no
    // further.
    if (!pressButton(*item, info.m_stat))
        return true;
    const std::string scene = GetSceneName(caption);
    // A refusal leaves the callback set, so the next tap asks again. An accepted selection clears
    // it, and later selections go on unasked until a new one is set.
    if (m_selectCB && !m_selectCB(caption))
        return true;
    m_selectCB = nullptr;
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    Sys::cSceneManager::ChangeScene(scene, true, false);
    return true;
}

} // namespace Tovrin1::Common

// ---- mbCommonMenuItem, mbCommonMenuBack ----

using TavroEngine::Animation;
using TavroEngine::Renderer;

void mbCommonMenuItem::Awake() {
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
    m_animButtonTex = MakeRef<Tovrin1::Common::cAnimButtonTex>();
    buttonInit();
    m_newRen = nullptr;
    Obj<TavroEngine::Material> iconMaterial;
    if (const Ref<System::Array<Obj<Renderer>>> rs = GetComponentsInChildren<Renderer>(false))
        for (const Obj<Renderer>& r : *rs) {
            // "NewIcon" also contains "Icon", so it has to be tested first; otherwise the badge's
            // material could be taken for the button's icon.
            const std::string name = r->gameObject()->name().ToUTF8();
            if (name.find("NewIcon") != std::string::npos)
                m_newRen = r;
            else if (name.find("Icon") != std::string::npos)
                iconMaterial = r->material(); // the last match wins
        }
    Tovrin1::Common::cOldScreenPart::TakeTapClip(*this, ANIM_NAME);
    m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
    std::vector<TavroEngine::Vector2> offsets;
    if (m_texOffset != nullptr)
        offsets.assign(m_texOffset->begin(), m_texOffset->end());
    // Without an icon material the animator is not started, but it still receives the offsets.
    if (iconMaterial != nullptr)
        m_animButtonTex->Start(iconMaterial, std::move(offsets));
    else
        m_animButtonTex->set_texOffset(std::move(offsets));
}

void mbCommonMenuItem::LateUpdate() {
    if (m_animButtonTex != nullptr)
        m_animButtonTex->Update(m_texIsTouch);
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
    if (m_animStop) {
        // The request is cleared before the stop, so each one is carried out once.
        m_animStop = false;
        if (const Obj<Animation> anim = GetComponent<Animation>())
            anim->Stop();
    }
}

void mbCommonMenuItem::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

// Only asks for the stop; the next LateUpdate carries it out. Awake and the base's Start both come
// through here, and requests made before that LateUpdate merge into one.
void mbCommonMenuItem::buttonInit() {
    mbButtonBase::buttonInit();
    if (GetComponent<Animation>() != nullptr)
        m_animStop = true;
}

void mbCommonMenuItem::buttonEffect(float distTime) {
    mbButtonBase::buttonEffect(distTime);
    Tovrin1::Common::cOldScreenPart::ScrubTapClip(*this, ANIM_NAME);
}

// The flag is kept even when Awake found no badge renderer, so visibleNew() reports what was asked
// for, not what is drawn.
void mbCommonMenuItem::setVisibleNew(bool f) {
    m_visibleNew = f;
    if (m_newRen != nullptr)
        m_newRen->set_enabled(f);
}

// Before Awake there is no animator and the array is only stored; Awake reads it from m_texOffset.
// Afterwards the animator gets its own copy, so later edits inside the array reach it only through
// another call. A null array becomes an empty list.
void mbCommonMenuItem::set_texOffset(Ref<System::Array<TavroEngine::Vector2>> offsets) {
    m_texOffset = std::move(offsets);
    if (m_animButtonTex == nullptr)
        return;
    std::vector<TavroEngine::Vector2> copy;
    if (m_texOffset != nullptr)
        copy.assign(m_texOffset->begin(), m_texOffset->end());
    m_animButtonTex->set_texOffset(std::move(copy));
}

bool mbCommonMenuItem::texIsDisable() const {
    return m_animButtonTex != nullptr && m_animButtonTex->texIsDisable();
}
// Has no effect until Awake has made the animator: the value is not kept for later, and
// texIsDisable() goes on answering false.
void mbCommonMenuItem::set_texIsDisable(bool f) {
    if (m_animButtonTex != nullptr)
        m_animButtonTex->set_texIsDisable(f);
}
// Answers -1 while there is no animator.
int32_t mbCommonMenuItem::texIs() const {
    return m_animButtonTex != nullptr ? m_animButtonTex->texIs() : -1;
}

void mbCommonMenuBack::Awake() {
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
}
void mbCommonMenuBack::Start() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}
// The colour is read again on every LateUpdate, so a change to m_materialColor needs no further
// call.
void mbCommonMenuBack::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}
void mbCommonMenuBack::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    m_animMaterialColor = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonMenu, "Tovrin1.Common", "Tovrin1.dll") {}
// m_caption has to be filled by the time the prefab is instantiated, because the bar's constructor
// reads it straight afterwards to choose the slot.
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonMenuItem, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Fields<&mbCommonMenuItem::m_caption, &mbCommonMenuItem::m_texOffset, &mbCommonMenuItem::m_materialColor,
                 &mbCommonMenuItem::m_texIsTouch>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonMenuBack, "Tovrin1.Common", "Tovrin1.dll") {
    klass.Field<&mbCommonMenuBack::m_materialColor>();
}
