/*
 * Runs the customisation top menu, a modal message window and the weapon customisation screen. The
 * top menu registers icons and builds five sprite buttons, two of which change to the orbium and
 * weapon scenes here. The weapon screen's driver owns one sequence at a time: Update polls it for
 * its end and swaps in the one it names, while the back button reaches the same swap through
 * backCallBack. The icons registered by the top outlive it and are cleared when the driver is
 * destroyed.
 */
#include "game/custom/legacy/mbCustomTop.h"

#include "game/custom/legacy/Legacy2D.h"
#include "game/custom/legacy/cWeaponSequences.h"

#include "engine/gui/api/GUI.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Transform.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/gui3d/old/cCommonMenu.h"
#include "game/gui3d/old/cCommonModel.h"
#include "game/gui3d/old/cCommonScreen.h"
#include "game/gui3d/old/cUserStatus.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cBgm.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"
#include "game/sys/cVersion.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Custom {

using Duel::eTexScrap;
using Sys::eLayout;
using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

constexpr int32_t kMenuModule = 3, kAlwaysModule = 0;

// The new-item badge: the sign texture at its own size, centred.
Obj<GameObject> newBadge(eLayout layout, float x, float y, float z) {
    const Obj<TavroEngine::Texture> tex = Sys::cResources::Load(mbCustomTop::BADGE_PATH).As<TavroEngine::Texture>();
    // Without the texture there is no size to build from, so the result is null and callers leave
    // the badge out.
    if (tex == nullptr)
        return nullptr;
    const Obj<GameObject> badge = Sys::cTexObj::Generate(tex, float(tex->width()), float(tex->height()),
                                                         TavroEngine::Color(1, 1, 1, 1), eOriginIs::CENTER);
    if (badge != nullptr)
        Sys::cLayout::SetPosition(badge->transform(), layout, x, y, z);
    return badge;
}

} // namespace

// ---- the customisation top ----

const char* mbCustomTop::ButtonName(eButton b) {
    static constexpr std::array<const char*, 5> names{"Deck", "Orbium", "Weapon", "Character", "Machine"};
    const auto i = size_t(b);
    // The cast to size_t turns a negative value into a huge one, so a single comparison sends
    // everything outside 0 to 4 to "Max".
    return i < names.size() ? names[i] : "Max";
}

// One sign stands for three boxes: a new weapon, ingredient or orbium each lights it. Start puts
// it on the Weapon button only, so new orbiums do not mark the Orbium button.
bool mbCustomTop::WeaponBadge() {
    const std::shared_ptr<GM::cPlayerWealth>& wealth = GM::cPlayerWealth::Instance();
    return wealth != nullptr &&
           (wealth->WeaponBox.NewSign || wealth->IngredientBox.NewSign || wealth->OrbiumBox.NewSign);
}

void mbCustomTop::Initialize() {
    // An icon is requested only when its asset bundle exists, so gaps in the id range below are
    // passed over.
    const auto ask = [](Sys::eIcon icon, int32_t id) {
        if (Sys::cVersion::isExistAssetBundle(Sys::cIconManager::getName(icon, id, false)))
            Sys::cIconManager::RegistLoad(icon, id);
    };
    for (int32_t id = 1; id <= 23; ++id)
        ask(Sys::eIcon::WEAPON, id);
    if (const std::shared_ptr<GM::cPlayerWealth>& w = GM::cPlayerWealth::Instance(); w != nullptr)
        for (int32_t i = 0; i < w->OrbiumBox.getNumber(); ++i)
            if (const std::shared_ptr<GM::cOrbium> o = w->OrbiumBox.getOrbium(i); o != nullptr)
                ask(Sys::eIcon::ORBIUM, o->getID());
    // This world's weapons run past w001023: the held and creatable ones get their icons too.
    mbCustomWeaponTop::RegistIcons();
}

// Called by mbCustomWeaponTop::OnDestroy and not by this menu's own OnDestroy, so loading carries
// on across the change to the weapon screen.
void mbCustomTop::Finalize() {
    Sys::cIconManager::Clear();
}

void mbCustomTop::Start() {
    // The icons load while this menu is up (its "Icon Loading" box).
    Initialize();
    Sys::cScreen::FadeIn();
    Sys::cBgm::Play(Sys::eBgmId::BGM_MENU_001);
    Common::cCommonScreen::set_caption(Common::eCaption::CUSTOM);
    Common::cCommonScreen::set_message("カスタムメニュー");
    Common::cCommonScreen::Open();
    Common::cCommonBack::Hide();
    // The module is loaded before the first createTexObj call below, which goes to the same
    // manager for its pictures.
    Duel::c2dResourceManager::load4Module(kMenuModule);
    struct Spec {
        eTexScrap idle, selected, caption;
        float x, y;
    };
    // Row i belongs to eButton(i), so the rows must keep the order of the enum and of ButtonName:
    // row 2 holds the weapon pictures and its root becomes "2dButton_Weapon". The position is
    // shared by the idle and selected icons; the caption goes 90 further in y, so 345 gives 435.
    static constexpr std::array<Spec, 5> specs{{
        {eTexScrap::CustomTop_DeckIcon, eTexScrap::CustomTop_DeckIcon_Selected, eTexScrap::CustomTop_DeckIcon_Text, 525,
         225},
        {eTexScrap::CustomTop_OrbiumIcon, eTexScrap::CustomTop_OrbiumIcon_Selected,
         eTexScrap::CustomTop_OrbiumIcon_Text, 645, 225},
        {eTexScrap::CustomTop_WeaponIcon, eTexScrap::CustomTop_WeaponIcon_Selected,
         eTexScrap::CustomTop_WeaponIcon_Text, 465, 345},
        {eTexScrap::CustomTop_CharacterIcon, eTexScrap::CustomTop_CharacterIcon_Selected,
         eTexScrap::CustomTop_CharacterIcon_Text, 585, 345},
        {eTexScrap::CustomTop_MachineIcon, eTexScrap::CustomTop_MachineIcon_Selected,
         eTexScrap::CustomTop_MachineIcon_Text, 705, 345},
    }};
    for (size_t i = 0; i < specs.size(); ++i) {
        const Spec& s = specs[i];
        const auto b = eButton(i);
        m_ButtonIcons[i] = Duel::c2dResourceManager::createTexObj(s.idle);
        m_SelectingIcons[i] = Duel::c2dResourceManager::createTexObj(s.selected);
        m_ButtonNames[i] = Duel::c2dResourceManager::createTexObj(s.caption);
        for (const Obj<GameObject>& icon : {m_ButtonIcons[i], m_SelectingIcons[i]})
            if (icon != nullptr)
                Sys::cLayout::SetPosition(icon->transform(), eLayout::RIGHT, s.x, s.y, -100);
        if (m_ButtonNames[i] != nullptr)
            Sys::cLayout::SetPosition(m_ButtonNames[i]->transform(), eLayout::RIGHT, s.x, s.y + 90, -100);
        // Only Weapon and Orbium keep their full colour. The other three have both icons darkened
        // to a quarter, so they look the same kind of dim whether idle or selected; the captions
        // are left as they are.
        if (b != eButton::Weapon && b != eButton::Orbium) {
            Duel::cAssist::changeColor(m_ButtonIcons[i], TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
            Duel::cAssist::changeColor(m_SelectingIcons[i], TavroEngine::Color(0.25f, 0.25f, 0.25f, 1));
        }
        const Obj<GameObject> root =
            GameObject::Create(System::String::FromUTF8(std::string("2dButton_") + ButtonName(b)));
        // Each part may be null, so a missing picture costs only itself: the root and the button
        // are still made.
        for (const Obj<GameObject>& part : {m_ButtonIcons[i], m_SelectingIcons[i], m_ButtonNames[i]})
            if (part != nullptr)
                part->transform()->SetParent(root->transform(), true);
        m_Buttons[i] = std::make_shared<cCustomButton>();
        m_Buttons[i]->setObject(root, m_ButtonIcons[i], m_SelectingIcons[i], nullptr);
        // The callback outlives this call, so it keeps its own handle to the component and tests
        // it at every tap; b is captured by value and stays that of its own button.
        Obj<mbCustomTop> self(this);
        m_Buttons[i]->setCallBack([self, b](Sys::cButtonInfo& info) {
            if (self == nullptr)
                return false;
            switch (b) {
            case eButton::Deck: return self->tapDeck(info);
            case eButton::Orbium: return self->tapOrbium(info);
            case eButton::Weapon: return self->tapWeapon(info);
            case eButton::Character: return self->tapCharacter(info);
            default: return self->tapMachine(info);
            }
        });
        // The badge sits 24 off the icon's centre in x and y: the weapon icon at (465, 345) gives
        // (489, 369). Its z is -101 against the icon's -100, and it hangs under the button's root
        // since no member keeps it.
        if (b == eButton::Weapon && WeaponBadge())
            if (const Obj<GameObject> badge = newBadge(eLayout::RIGHT, s.x + 24, s.y + 24, -101); badge != nullptr) {
                Sys::cLayout::SetScale(badge->transform());
                badge->transform()->SetParent(root->transform(), true);
            }
    }
}

void mbCustomTop::OnGUI() {
    if (!Sys::cIconManager::IsLoading())
        return;
    Sys::cLayout::GUILayoutCenter();
    TavroEngine::GUI::Box(TavroEngine::Rect(170, 288, 512, 64), System::String(u"Icon Loading"));
}

// Entries are still null if Start never ran, hence the test. The registered icons are deliberately
// not cleared here, as the weapon screen goes on using them.
void mbCustomTop::OnDestroy() {
    for (std::shared_ptr<cCustomButton>& b : m_Buttons)
        if (b != nullptr)
            b->clear();
    Legacy2D::DropAtlas();
}

// The answer of a button that leads nowhere: a sound, and no change of scene.
bool mbCustomTop::tapOther(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(Sys::eSeId::COUNT_DOWN, false, 1.0f);
    return false;
}

bool mbCustomTop::tapOrbium(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(Sys::eSeId::DECIDE, false, 1.0f);
    PrintfConsole("mbCustomTop: orbium\n");
    Sys::cSceneManager::ChangeScene("CustomOrbium", false, false);
    return false;
}

bool mbCustomTop::tapWeapon(Sys::cButtonInfo&) {
    Sys::cSe::PlaySlot(Sys::eSeId::DECIDE, false, 1.0f);
    PrintfConsole("mbCustomTop: weapon\n");
    Sys::cSceneManager::ChangeScene("CustomWeapon", false, false);
    return false;
}

// ---- the popup window ----

void cPopupWindow::show() {
    m_Window = Common::cCommonWindow::GenerateObj(820, 216, eOriginIs::Left);
    if (m_Window != nullptr) {
        Sys::cLayout::SetScale(m_Window->transform());
        Sys::cLayout::SetPosition(m_Window->transform(), eLayout::CENTER, 16, 212, -999);
    }
    m_Message = Sys::cTextObj::Generate(System::String::FromUTF8(m_Str), eOriginIs::LEFT_TOP);
    if (m_Message != nullptr) {
        Sys::cLayout::SetPosition(m_Message->transform(), eLayout::CENTER, 48, 244, -1000);
        if (m_Window != nullptr)
            m_Message->transform()->SetParent(m_Window->transform(), true);
        // Local scale is relative to the parent, so it is set after the text has been hung under
        // the window.
        m_Message->transform()->set_localScale(Vector3(1, 1, 1));
    }
}

// The message goes before the window it hangs under. Both handles are nulled, so a second hide
// finds nothing to destroy.
void cPopupWindow::hide() {
    for (Obj<GameObject>* o : {&m_Message, &m_Window}) {
        if (*o != nullptr)
            TavroEngine::Object::Destroy(*o);
        *o = nullptr;
    }
}

// Pushes a button layer that hideDialog pops, so every showDialog needs its own hideDialog before
// the next one. The instance is static: there is one dialog at a time.
void cPopupWindow::showDialog(const std::string& message) {
    s_Instance = std::make_unique<cPopupWindow>();
    s_Instance->m_Str = message;
    s_Instance->show();
    Sys::cButtonReceiver::PushLayer();
}

void cPopupWindow::hideDialog() {
    // Without a dialog no layer is popped, so a surplus call cannot take away a layer pushed by
    // someone else.
    if (s_Instance == nullptr)
        return;
    s_Instance->hide();
    s_Instance = nullptr;
    Sys::cButtonReceiver::PopLayer();
}

// ---- the weapon top ----

std::array<bool, 5> cWeaponTopSequence::Signs() {
    const std::shared_ptr<GM::cPlayerWealth>& w = GM::cPlayerWealth::Instance();
    if (w == nullptr)
        return {};
    // Entry i is the sign of button i in start(), so the order must follow TEXTS. The last two
    // buttons never carry a badge, and without player data none does.
    return {w->WeaponBox.NewSign, w->OrbiumBox.NewSign, w->IngredientBox.NewSign, false, false};
}

void cWeaponTopSequence::start() {
    // Built once while its buttons stand; after end a start builds them again.
    if (!m_Buttons.empty())
        return;
    const std::array<bool, 5> signs = Signs();
    m_Buttons.assign(TEXTS.size(), nullptr);
    float y = 128;
    // Button i stands at y = 128 + 80 * i, so index 2 is at 288. The step is in the loop header,
    // so a button that could not be made leaves its gap and the others keep their places.
    for (size_t i = 0; i < TEXTS.size(); ++i, y += 80) {
        // The buttons answer through this sequence while it lives.
        std::weak_ptr<cWeaponSubSequence> weak = weak_from_this();
        // weak_from_this works only on an object owned by a shared_ptr, which createSequence
        // provides. The lock returns the base type; the downcast holds because the pointer was
        // taken from this very object.
        const Obj<GameObject> button = Common::cCommonButton::GenerateObj(
            System::String::FromUTF8(TEXTS[i]), 320, [weak](const Obj<GameObject>& obj) {
                if (const std::shared_ptr<cWeaponSubSequence> seq = weak.lock(); seq != nullptr)
                    static_cast<cWeaponTopSequence&>(*seq).onTap(obj);
            });
        // Stored even when null, because onTap turns the index into a sequence id and a skipped
        // entry would shift the later ones.
        m_Buttons[i] = button;
        if (button == nullptr)
            continue;
        Sys::cLayout::SetPosition(button->transform(), eLayout::RIGHT, 469, y, -100);
        Sys::cLayout::SetScale(button->transform());
        if (signs[i])
            if (const Obj<GameObject> badge = newBadge(eLayout::RIGHT, 341, y, -101); badge != nullptr) {
                badge->transform()->SetParent(button->transform(), true);
                badge->transform()->set_localScale(Vector3(1, 1, 1));
            }
    }
}

void cWeaponTopSequence::end() {
    for (Obj<GameObject>& b : m_Buttons) {
        if (b != nullptr)
            TavroEngine::Object::Destroy(b);
        b = nullptr;
    }
    // The emptied vector is what lets start() build again; null entries alone would make it return
    // early.
    m_Buttons.clear();
}

// Only records the choice in m_Next; the driver makes the swap from its Update, so the buttons are
// not destroyed inside their own tap callback. Ids start one above the index: the third button,
// index 2, gives eCustomWeaponSequence(3). An object that is not among the buttons leaves m_Next
// alone.
void cWeaponTopSequence::onTap(const Obj<GameObject>& obj) {
    Sys::cSe::PlayOneShot(Sys::eSeId::DECIDE);
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i] != nullptr && m_Buttons[i] == obj) {
            m_Next = eCustomWeaponSequence(int32_t(i) + 1);
            PrintfConsole("cWeaponTopSequence: button %d\n", int32_t(i));
            return;
        }
}

// ---- the weapon customisation's driver ----

void mbCustomWeaponTop::Awake() {
    Common::cUserStatus::Hide();
    Sys::cScreen::FadeIn();
    Common::cCommonMenu::Close();
    Common::cCommonBack::Open(m_PrevScene, false);
    Obj<mbCustomWeaponTop> self(this);
    // The back button can be pressed after this component is gone, so the handle is tested first;
    // a false answer then also stands for "not handled here".
    Common::cCommonBack::SetCallback(
        [self](const std::string& scene, bool fade) { return self != nullptr && self->backCallBack(scene, fade); });
    Common::cCommonModel::HideChara();
    Duel::c2dResourceManager::load4Module(kMenuModule);
    Duel::c2dResourceManager::load4Module(kAlwaysModule);
    // The weapon top first; the icons the customisation top asked for go on loading meanwhile.
    m_Sequence = createSequence(m_SequenceID);
    m_Sequence->start();
}

void mbCustomWeaponTop::Update() {
    if (m_Sequence == nullptr)
        return;
    m_Sequence->update();
    // The pointer is tested again because it may have been dropped while update() ran.
    if (m_Sequence != nullptr && m_Sequence->isEnd())
        changeSequence(m_Sequence->getNextPhase());
}

void mbCustomWeaponTop::OnGUI() {
    if (m_Sequence != nullptr)
        m_Sequence->onGUI();
}

void mbCustomWeaponTop::OnDestroy() {
    // After a completed way back the sequence is already ended and null, so end() is not run
    // twice.
    if (m_Sequence != nullptr)
        m_Sequence->end();
    m_Sequence = nullptr;
    // Takes back the callback set in Awake, so the shared back button no longer leads to this
    // component.
    Common::cCommonBack::SetCallback(nullptr);
    Legacy2D::DropAtlas();
    // The customisation ends here (the top's one way on is this screen, which it leaves loading the top's icons):
    // its icons go, and the top registers them again when it is entered anew.
    mbCustomTop::Finalize();
}

std::shared_ptr<cWeaponSubSequence> mbCustomWeaponTop::createSequence(eCustomWeaponSequence seq_id) {
    const Obj<TavroEngine::ScriptBehaviour> owner(this);
    switch (seq_id) {
    case eCustomWeaponSequence::Equip:
        return std::make_shared<cWeaponEquipSequence>(owner);
    case eCustomWeaponSequence::Orbium:
        return std::make_shared<cWeaponOrbiumSequence>(owner);
    case eCustomWeaponSequence::Create:
        return std::make_shared<cWeaponCreateSequence>(owner);
    case eCustomWeaponSequence::Reinforce:
        return std::make_shared<cWeaponReinforceSequence>(owner);
    // Every id without a case above lands here, so the result is never null and callers start it
    // unchecked.
    default:
        // Demolition has no screen of its own: the weapon top again.
        return std::make_shared<cWeaponTopSequence>(owner);
    }
}

void mbCustomWeaponTop::RegistIcons() {
    // The weapon icons the lists can show: the player's weapons and the creatable ones. Only the kinds the
    // content has icons for are asked for.
    const auto ask = [](int32_t id) {
        // Unlike mbCustomTop::Initialize, this checks the id's range and not the bundle: a product
        // id of 0 or one above WEAPON_ICON_COUNT is dropped.
        if (id >= 1 && id <= WEAPON_ICON_COUNT)
            Sys::cIconManager::RegistLoad(Sys::eIcon::WEAPON, id);
    };
    if (const std::shared_ptr<GM::cPlayerWealth>& w = GM::cPlayerWealth::Instance(); w != nullptr)
        for (const std::shared_ptr<GM::cWeapon>& weapon : w->WeaponBox.weapons())
            if (weapon != nullptr)
                ask(weapon->getID());
    // The bound is inclusive and must move with the last recipe. A weapon both held and creatable
    // is asked for twice.
    for (int32_t r = 1; r <= int32_t(GM::eWeaponRecipe::w001014); ++r)
        ask(int32_t(GM::cWeaponRecipeDB::getProduct(GM::eWeaponRecipe(r))));
}

void mbCustomWeaponTop::changeSequence(eCustomWeaponSequence seq_id) {
    if (seq_id == m_SequenceID)
        return;
    m_SequenceID = seq_id;
    // The old sequence is ended before the new one is created and started, so their views never
    // stand together.
    if (m_Sequence != nullptr)
        m_Sequence->end();
    m_Sequence = createSequence(seq_id);
    m_Sequence->start();
}

// Returns false while this screen stays and true once it may be left; the scene and fade passed in
// are ignored. The sequence gets the first say: if back() only undid a step inside it, it has not
// ended and nothing else happens. If it ended and names another sequence, that one takes over; Max
// and ReturnCustom mean leaving.
bool mbCustomWeaponTop::backCallBack(const std::string&, bool) {
    Sys::cSe::PlayOneShot(Sys::eSeId::CANCEL);
    if (m_Sequence == nullptr)
        return true;
    m_Sequence->back();
    if (!m_Sequence->isEnd())
        return false;
    const eCustomWeaponSequence next = m_Sequence->getNextPhase();
    if (next != eCustomWeaponSequence::Max && next != eCustomWeaponSequence::ReturnCustom) {
        changeSequence(next);
        return false;
    }
    // Ended at once and nulled, so Update and OnGUI do nothing until the scene is gone and a
    // further press returns true straight away.
    m_Sequence->end();
    m_Sequence = nullptr;
    // The rider viewer is shown again only where a screen has made it (Show would make it).
    if (Common::cCommonModel::instance() != nullptr) {
        Common::cCommonModel::ShowChara();
        Common::cCommonModel::Show();
    }
    PrintfConsole("mbCustomWeaponTop: back to %s\n", m_PrevScene.c_str());
    return true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbCustomTop, "Tovrin1.Custom", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCustomWeaponTop, "Tovrin1.Custom", "Tovrin1.dll") {}

} // namespace Tovrin1::Custom
