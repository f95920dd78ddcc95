/*
 * Runs the older weapon screens for creating, equipping, fitting orbiums and strengthening, each
 * as a small state machine over m_Phase. A frame's update polls the active list for a selection or
 * the message window for its closing, while button taps and back make the other transitions.
 * Create, orbium and strengthen pair startPhase, which builds or shows a phase's views, with
 * endPhase, which takes them away; some transitions leave out one of the two on purpose so that a
 * view stays up under a message. Model changes go through cWeaponCraft, or for pits through the
 * orbium window. Messages close through a coroutine that holds the sequence weakly, so a sequence
 * must be owned by a shared_ptr before start is called.
 */
#include "game/custom/legacy/cWeaponSequences.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Transform.h"
#include "game/custom/Utility.h"
#include "game/duel/Common.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/old/cCommonBack.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cLayout.h"
#include "game/sys/cSe.h"

namespace Tovrin1::Custom {

using Sys::eLayout;
using Sys::eOriginIs;
using Sys::eSeId;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

GM::cPlayerWealth& PlayerWealth() {
    // The wealth is set up on first use, so callers can take the reference without testing for it.
    if (GM::cPlayerWealth::Instance() == nullptr)
        GM::cPlayerWealth::setup();
    return *GM::cPlayerWealth::Instance();
}

GM::cUserData& User() {
    // Unlike PlayerWealth, nothing is set up on demand here: the user data must exist before a
    // weapon screen reads kor.
    return *GM::cUserData::instance();
}

void SetActive(const Obj<GameObject>& obj, bool active) {
    // A null object is passed over, so phase changes need not know whether a button was made.
    if (obj != nullptr)
        obj->SetActive(active);
}

void Show(cWeaponList* list, bool shown) {
    if (list == nullptr)
        return;
    if (shown)
        list->show();
    else
        list->hide();
}

} // namespace

// Builds a message window centred on (426, 320) and returns it, or null when no window could be
// made. The text starts at (tx, ty) in the same layout, not relative to the window. The callers
// here keep a margin of 32 from the window's upper left corner: for 400 x 300 the corner is (226,
// 170), which gives (258, 202). A caller that changes the size must recompute both values.
Obj<GameObject> MessageWindow(const std::string& text, float w, float h, float tx, float ty) {
    const Obj<GameObject> window = Common::cCommonWindow::GenerateObj(w, h, eOriginIs::CENTER);
    if (window == nullptr)
        return nullptr;
    Sys::cLayout::SetScale(window->transform());
    Utility::set2D(window, eLayout::CENTER, Vector3(426, 320, -990), Vector3(1, 1, 1), nullptr);
    const Obj<GameObject> label = MakeText(text, 24, eOriginIs::LEFT_TOP);
    Utility::set2D(label, eLayout::CENTER, Vector3(tx, ty, -992), Vector3(1, 1, 1), window);
    PrintfConsole("cWeaponSequence: message \"%s\"\n", text.c_str());
    return window;
}

// Words the bits of CheckReinforce, not those of CheckCreate: 2 means the top level here but too
// little kor there, and 8 means too little kor here but a full box there. The two error texts are
// therefore not interchangeable.
std::string ReinforceErrorText(int32_t error) {
    // The top level is reported without the heading and reasons, matching the check, which returns
    // that bit alone.
    if ((error & cWeaponCraft::ERROR_MAX_LEVEL) != 0)
        return "これ以上強化できません\n";
    std::string text = "武器が強化できません！\n\n＜理由＞\n";
    if ((error & cWeaponCraft::ERROR_REINFORCE_KOR) != 0)
        text += "・コルが足りません\n";
    if ((error & cWeaponCraft::ERROR_MATERIAL) != 0)
        text += "・素材が足りません\n";
    return text;
}

// ---- the shared parts ----

void cWeaponWorkSequence::showMessage(const std::string& text, float w, float h, float tx, float ty) {
    // A message still open is destroyed first, so the member refers to one window at a time. The
    // phases watch this member: once it reads null, the message counts as closed.
    Utility::destroy(m_ResultWindow);
    m_ResultWindow = MessageWindow(text, w, h, tx, ty);
    StartCoroutine(CoroutineResult(weak_from_this()));
}

// Closes the result window at a tap anywhere. The first yield lets the frame of the opening tap
// pass; without it that same tap could close the message at once. The sequence is locked anew each
// frame and not kept across a yield, so the routine neither prolongs its life nor touches it once
// it is gone.
IEnumerator cWeaponWorkSequence::CoroutineResult(std::weak_ptr<cSubSequence> self) {
    co_yield nullptr;
    while (true) {
        const std::shared_ptr<cSubSequence> seq = self.lock();
        if (seq == nullptr)
            co_return;
        if (Duel::Common::anywhereClick()) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            // The cast relies on the routine being started with a cWeaponWorkSequence as self, as
            // showMessage and the orbium screen do. Destroying the window is the whole signal; the
            // phase itself is changed by the next update that finds it gone.
            Utility::destroy(static_cast<cWeaponWorkSequence&>(*seq).m_ResultWindow);
            co_return;
        }
        co_yield nullptr;
    }
}

Obj<GameObject> cWeaponWorkSequence::makeButton(const char* text, int32_t width, float x, float y, float z,
                                                float scale) {
    // The button keeps a weak reference, so a tap arriving after the sequence has gone does
    // nothing. weak_from_this gives a usable reference only once a shared_ptr owns the sequence,
    // which is why buttons are made in start and not in a constructor.
    std::weak_ptr<cSubSequence> weak = weak_from_this();
    const Obj<GameObject> button =
        Common::cCommonButton::GenerateObj(System::String::FromUTF8(text), width, [weak](const Obj<GameObject>& obj) {
            if (const std::shared_ptr<cSubSequence> seq = weak.lock(); seq != nullptr)
                static_cast<cWeaponWorkSequence&>(*seq).tapLocal(obj);
        });
    Utility::set2D(button, eLayout::CENTER, Vector3(x, y, z), Vector3(scale, scale, scale), nullptr);
    // Buttons begin hidden; the phase that uses one shows it.
    SetActive(button, false);
    return button;
}

// ---- create ----

void cWeaponCreateSequence::start() {
    m_List = std::make_unique<cWeaponList>();
    for (const cCatalogueEntry& e : cWeaponCraft::BuildCatalogue(PlayerWealth().IngredientBox)) {
        // The catalogue box marks the first of a kind New itself; the catalogue's own rule (recipe never used)
        // decides instead.
        const bool isNew = e.Weapon->checkFlag(GM::eOrbiumFlag::New);
        m_Box.addWeapon(e.Weapon);
        e.Weapon->setFlag(GM::eOrbiumFlag::New, isNew);
        // The recipe is filed under the very weapon object placed in the box, so the object the
        // list later returns as its selection leads straight back to it in recipe().
        m_Dict[e.Weapon] = e.Recipe;
    }
    m_Button1stDeside = makeButton("作成する", 256, 426, 576, -200, 0.85f);
    m_List->set_Box(&m_Box);
    m_List->createView();
    PrintfConsole("cWeaponCreateSequence: %d recipes\n", m_Box.getNumber());
}

// Finds the recipe of the chosen catalogue weapon by object identity, not by weapon id. With
// nothing chosen, or a weapon from outside the catalogue, the answer is None. The choice outlives
// the preview, so the answer stays valid while a creation is being carried out.
GM::eWeaponRecipe cWeaponCreateSequence::recipe() const {
    const auto it = m_Dict.find(m_CreateWeapon);
    return it != m_Dict.end() ? it->second : GM::eWeaponRecipe::None;
}

void cWeaponCreateSequence::update() {
    if (isEnd())
        return;
    // Preview has no work per frame: it is left through tapLocal or back.
    switch (m_Phase) {
    case ePhase::SelectWeapon:
        m_List->update();
        if (m_List->SelectedData() != nullptr) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            m_CreateWeapon = m_List->SelectedData();
            // Ending the phase clears the list's selection. Left in place, it would be taken for a
            // new tap as soon as the player returned to the list.
            endPhase(ePhase::SelectWeapon);
            m_Phase = ePhase::Preview;
            startPhase(ePhase::Preview);
        }
        break;
    case ePhase::Result:
        // The preview was left standing under the success message, so it is ended only now, before
        // the list becomes active again.
        if (m_ResultWindow == nullptr) {
            endPhase(ePhase::Preview);
            m_Phase = ePhase::SelectWeapon;
            startPhase(ePhase::SelectWeapon);
        }
        break;
    case ePhase::Error:
        // The preview was never ended for a refusal, so setting the phase back is enough; its
        // views and button are still up.
        if (m_ResultWindow == nullptr)
            m_Phase = ePhase::Preview;
        break;
    default:
        break;
    }
}

void cWeaponCreateSequence::startPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        m_List->set_Activation(true);
        break;
    case ePhase::Preview:
        // Built again only when the weapon differs from the one shown. endPhase resets the data to
        // null, so choosing the same weapon a second time still counts as a change.
        if (m_CatalogWindow.m_Data != m_CreateWeapon) {
            m_CatalogWindow.m_Data = m_CreateWeapon;
            m_CatalogWindow.createView();
        }
        Utility::set2D(m_CatalogWindow.m_Parent, eLayout::CENTER, Vector3(106, 16, -500), Vector3(1, 1, 1), nullptr);
        // The parent is tested as well as the id, so a panel whose objects are gone is rebuilt
        // even for an unchanged recipe.
        if (m_RecipeWindow.m_ID != recipe() || m_RecipeWindow.m_Parent == nullptr) {
            m_RecipeWindow.m_ID = recipe();
            m_RecipeWindow.createView();
        }
        Utility::set2D(m_RecipeWindow.m_Parent, eLayout::CENTER, Vector3(106, 226, -200), Vector3(1, 1, 1), nullptr);
        m_ExpenseView.setMoney(GM::cWeaponRecipeDB::getPrice(recipe()), User().kor());
        Utility::set2D(m_ExpenseView.m_Parent, eLayout::CENTER, Vector3(673, 488, -200), Vector3(1, 1, 1), nullptr);
        SetActive(m_Button1stDeside, true);
        break;
    case ePhase::Result:
        // Uses the name of the catalogue weapon, so the message does not depend on the player's
        // new weapon, which is made after this call.
        showMessage(m_CreateWeapon->getName() + "\nを作成しました", 400, 300, 258, 202);
        break;
    case ePhase::Error:
        showMessage(cWeaponCraft::CreateErrorText(m_Error), 400, 300, 258, 202);
        break;
    default:
        break;
    }
}

void cWeaponCreateSequence::endPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        // The selection is dropped and the list darkened, but the list stays visible behind the
        // preview.
        m_List->set_SelectedData(nullptr);
        m_List->set_Activation(false);
        break;
    case ePhase::Preview:
        if (m_CatalogWindow.m_Data != nullptr) {
            // The null data is also what makes the next startPhase(Preview) rebuild the window.
            m_CatalogWindow.m_Data = nullptr;
            m_CatalogWindow.createView();
        }
        if (m_RecipeWindow.m_ID != GM::eWeaponRecipe::None) {
            m_RecipeWindow.m_ID = GM::eWeaponRecipe::None;
            m_RecipeWindow.createView();
        }
        m_ExpenseView.destroyView();
        SetActive(m_Button1stDeside, false);
        break;
    default:
        break;
    }
}

void cWeaponCreateSequence::tapLocal(const Obj<GameObject>& obj) {
    // The phase test keeps a second tap on the button, still visible under the message, from
    // creating another weapon.
    if (obj == nullptr || obj != m_Button1stDeside || m_Phase != ePhase::Preview)
        return;
    // Tested at the moment of the tap against current kor, materials and box space, since
    // ExecCreate relies on the result.
    m_Error = checkError();
    if (m_Error != 0) {
        Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
        m_Phase = ePhase::Error;
        // No endPhase(Preview) here: the preview must remain for the return from the error.
        startPhase(ePhase::Error);
        return;
    }
    Sys::cSe::PlayOneShot(eSeId::DECIDE);
    startPhase(ePhase::Result);
    m_Phase = ePhase::Result;
    execCreation();
}

int32_t cWeaponCreateSequence::checkError() const {
    return cWeaponCraft::CheckCreate(recipe(), User().kor(), PlayerWealth().IngredientBox, PlayerWealth().WeaponBox);
}

void cWeaponCreateSequence::execCreation() {
    const WeaponRef made = cWeaponCraft::ExecCreate({m_CreateWeapon, recipe()}, PlayerWealth(), User());
    // A null result means the box refused the weapon or the entry had none; nothing was paid then,
    // and only the log line is left out.
    if (made != nullptr)
        PrintfConsole("cWeaponCreateSequence: created %s (serial %d), kor %lld\n", made->getName().c_str(),
                      made->getSerial(), static_cast<long long>(User().kor()));
}

void cWeaponCreateSequence::back() {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    // From the preview, back returns to the list; from the list it leaves for the top screen.
    // While a message is open only the sound plays, and the tap routine closes the message.
    if (m_Phase == ePhase::Preview) {
        endPhase(ePhase::Preview);
        m_Phase = ePhase::SelectWeapon;
        startPhase(ePhase::SelectWeapon);
    } else if (m_Phase == ePhase::SelectWeapon) {
        m_Next = eCustomWeaponSequence::Top;
    }
}

void cWeaponCreateSequence::end() {
    if (m_List != nullptr)
        m_List->destroyView();
    Utility::destroy(m_Button1stDeside);
    Utility::destroy(m_ResultWindow);
    m_RecipeWindow.destroyView();
    m_CatalogWindow.destroyView();
    m_ExpenseView.destroyView();
    m_FeverGage.destroyView();
}

// ---- equip ----

void cWeaponEquipSequence::start() {
    m_List = std::make_unique<cWeaponList>();
    m_List->createView();
    m_EquipDecideButton = makeButton("装備する", 128, 526, 560, -200, 1);
    m_EquipCancelButton = makeButton("キャンセル", 128, 326, 560, -200, 1);
}

void cWeaponEquipSequence::update() {
    switch (m_Phase) {
    case ePhase::SelectWeapon:
        m_List->update();
        if (m_List->SelectedData() != nullptr) {
            // The weapon is copied out before the selection is cleared below.
            m_CurrentWeapon = m_List->SelectedData();
            m_List->set_Activation(false);
            m_List->set_SelectedData(nullptr);
            // The back bar is switched off while the details are open, so this step is left
            // through its own two buttons. Every way out has to switch it on again: cancelling
            // does so below, equipping does so in end().
            Common::cCommonBack::Disable();
            m_DetailWindow = std::make_unique<cWeaponDetailWindow>();
            m_DetailWindow->setWeapon(m_CurrentWeapon);
            m_Phase = ePhase::Information;
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            SetActive(m_EquipDecideButton, true);
            SetActive(m_EquipCancelButton, true);
        }
        break;
    case ePhase::Information:
        // A null weapon is the cancel signal. The cancel button only clears m_CurrentWeapon, and
        // the views are put back here on the next update.
        if (m_CurrentWeapon != nullptr)
            break;
        m_List->set_Activation(true);
        Common::cCommonBack::Enable();
        m_DetailWindow = nullptr;
        m_Phase = ePhase::SelectWeapon;
        SetActive(m_EquipDecideButton, false);
        SetActive(m_EquipCancelButton, false);
        break;
    case ePhase::Result:
        // The wait flag falls at the tap that dismisses the message. The isEnd test stops the
        // sound and the assignment from being repeated once the sequence has finished.
        if (IsButtonWait() || isEnd())
            break;
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        m_Next = eCustomWeaponSequence::Top;
        break;
    }
}

void cWeaponEquipSequence::onTapButton(const Obj<GameObject>& obj) {
    if (m_Phase != ePhase::Information || obj == nullptr)
        return;
    if (obj == m_EquipDecideButton) {
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        cWeaponCraft::Equip(m_CurrentWeapon, PlayerWealth());
        // The phase changes before m_CurrentWeapon is cleared further down; otherwise update would
        // read the null as a cancel and reopen the list.
        m_Phase = ePhase::Result;
        Utility::destroy(m_ResultWindow);
        m_ResultWindow = MessageWindow(m_CurrentWeapon->getName() + "\nを装備しました", 400, 256, 258, 224);
        // Started after the window is up; it waits through the base class's flag, not through
        // m_ResultWindow, so the window stays until end() destroys it.
        startButtonWait();
        PrintfConsole("cWeaponEquipSequence: equipped %s\n", m_CurrentWeapon->getName().c_str());
        m_CurrentWeapon = nullptr;
    } else if (obj == m_EquipCancelButton) {
        Sys::cSe::PlayOneShot(eSeId::CANCEL);
        m_CurrentWeapon = nullptr;
    }
}

void cWeaponEquipSequence::end() {
    m_DetailWindow = nullptr;
    Utility::destroy(m_ResultWindow);
    Utility::destroy(m_EquipDecideButton);
    Utility::destroy(m_EquipCancelButton);
    if (m_List != nullptr)
        m_List->destroyView();
    // Needed after equipping, where the phase goes from Information to Result and the re-enabling
    // in update is never reached.
    Common::cCommonBack::Enable();
}

// ---- orbium ----

void cWeaponOrbiumSequence::start() {
    m_List = std::make_unique<cWeaponList>();
    m_OrbiumList = std::make_unique<cOrbiumList>();
    m_OrbiumList->createView();
    // Built up front but hidden; it appears when the pit editor opens.
    m_OrbiumList->hide();
    m_Button1stDeside = makeButton("オルビウム変更", 256, 426, 576, -200, 1);
    m_ButtonDesideOrbium = makeButton("確定", 256, 586, 592, -200, 1);
    m_ButtonAllRelease = makeButton("全て外す", 256, 266, 592, -200, 1);
    m_Box = &PlayerWealth().WeaponBox;
    m_List->set_Box(m_Box);
    m_List->createView();
}

void cWeaponOrbiumSequence::update() {
    if (isEnd())
        return;
    switch (m_Phase) {
    case ePhase::SelectWeapon:
        m_List->update();
        if (m_List->SelectedData() != nullptr) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            m_CurrentWeapon = m_List->SelectedData();
            endPhase(ePhase::SelectWeapon);
            m_Phase = ePhase::Preview;
            startPhase(ePhase::Preview);
        }
        break;
    case ePhase::SelectOrbiums: {
        m_OrbiumList->update();
        // A copy, because the list's selection is cleared before the orbium is used.
        const OrbiumRef o = m_OrbiumList->SelectedData();
        if (o == nullptr)
            break;
        m_OrbiumList->set_SelectedData(nullptr);
        // Tapping works as a toggle. An orbium already in a pit, index 0 or higher, is taken out;
        // one that is not fitted goes to the next pit; and when that index is negative there is no
        // place, so only the refusal sound plays.
        if (const int32_t p = m_OrbiumWindow.getOrbiumIndex(o); p >= 0) {
            m_OrbiumWindow.setOrbium(nullptr, p);
            Sys::cSe::PlayOneShot(eSeId::CANCEL);
        } else if (m_OrbiumWindow.getNextIndex() < 0) {
            Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
        } else {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            m_OrbiumWindow.setOrbium(o, m_OrbiumWindow.getNextIndex());
        }
        // The next pit is searched again after each change, before the list's marks are brought up
        // to date with the window.
        m_OrbiumWindow.searchEmptyPit();
        m_OrbiumList->updateEquip(m_OrbiumWindow);
        PrintfConsole("cWeaponOrbiumSequence: orbium %d, next pit %d\n", o->getID(), m_OrbiumWindow.getNextIndex());
        break;
    }
    case ePhase::Result:
        if (m_ResultWindow == nullptr) {
            // Closes the editor first, then brings back the weapon list, which was hidden while
            // orbiums were chosen. The preview was already ended when the editor opened, so ending
            // it again finds its data null and rebuilds nothing.
            endPhase(ePhase::SelectOrbiums);
            m_OrbiumList->hide();
            Show(m_List.get(), true);
            endPhase(ePhase::Preview);
            m_Phase = ePhase::SelectWeapon;
            startPhase(ePhase::SelectWeapon);
        }
        break;
    case ePhase::Error:
        if (m_ResultWindow == nullptr)
            m_Phase = ePhase::Preview;
        break;
    default:
        break;
    }
}

void cWeaponOrbiumSequence::startPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        m_List->set_Activation(true);
        break;
    case ePhase::Preview:
        if (m_DetailWindow.m_Data != m_CurrentWeapon || m_DetailWindow.m_Parent == nullptr) {
            m_DetailWindow.m_Data = m_CurrentWeapon;
            m_DetailWindow.createView();
        }
        Utility::set2D(m_DetailWindow.m_Parent, eLayout::CENTER, Vector3(106, 64, -300), Vector3(1, 1, 1), nullptr);
        SetActive(m_Button1stDeside, true);
        break;
    case ePhase::SelectOrbiums:
        SetActive(m_ButtonDesideOrbium, true);
        SetActive(m_ButtonAllRelease, true);
        // The window must hold the weapon before updateEquip, which marks the orbium list from
        // what the window shows.
        m_OrbiumWindow.setWeapon(m_CurrentWeapon);
        m_OrbiumList->updateEquip(m_OrbiumWindow);
        Utility::set2D(m_OrbiumWindow.m_Parent, eLayout::LEFT, Vector3(236, 410, -300), Vector3(1, 1, 1), nullptr);
        break;
    case ePhase::Result:
        // The window first, then the fitted orbium lose their New marks, then the window's routine starts.
        Utility::destroy(m_ResultWindow);
        m_ResultWindow = MessageWindow(m_CurrentWeapon->getName() + "\nのオルビウムを設定しました", 400, 300, 258, 202);
        if (m_CurrentWeapon->getAvailablePitNumber() > 0)
            cWeaponCraft::ClearFittedNewMarks(*m_CurrentWeapon, PlayerWealth().OrbiumBox);
        StartCoroutine(CoroutineResult(weak_from_this()));
        break;
    case ePhase::Error:
        showMessage("この武器にはオルビウム穴がありません\n", 640, 128, 138, 288);
        break;
    }
}

void cWeaponOrbiumSequence::endPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        m_List->set_SelectedData(nullptr);
        m_List->set_Activation(false);
        break;
    case ePhase::Preview:
        SetActive(m_Button1stDeside, false);
        if (m_DetailWindow.m_Data != nullptr) {
            m_DetailWindow.m_Data = nullptr;
            m_DetailWindow.createView();
        }
        break;
    case ePhase::SelectOrbiums:
        SetActive(m_ButtonDesideOrbium, false);
        SetActive(m_ButtonAllRelease, false);
        // Taking the weapon from the window closes the edit. Storing is a separate call made by
        // the confirm button, and back comes here without it.
        m_OrbiumWindow.setWeapon(nullptr);
        break;
    default:
        break;
    }
}

void cWeaponOrbiumSequence::tapLocal(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    if (obj == m_Button1stDeside && m_Phase == ePhase::Preview) {
        // A weapon without usable pits cannot enter the editor. The preview stays up behind the
        // refusal, so closing the message only needs the phase set back.
        if (m_CurrentWeapon->getAvailablePitNumber() < 1) {
            Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
            m_Phase = ePhase::Error;
            startPhase(ePhase::Error);
        } else {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            endPhase(ePhase::Preview);
            m_Phase = ePhase::SelectOrbiums;
            startPhase(ePhase::SelectOrbiums);
            // The two lists share the screen, so one is hidden before the other is shown.
            Show(m_List.get(), false);
            m_OrbiumList->show();
        }
    }
    // The editor's buttons are shown only while it is open, so only then can a tap reach them.
    if (obj == m_ButtonDesideOrbium && m_Phase != ePhase::Result) {
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        // The pits are stored before the Result phase starts, because that phase clears the New
        // marks of the orbiums it finds in the weapon itself.
        m_OrbiumWindow.storeOrbiumPits();
        m_Phase = ePhase::Result;
        startPhase(ePhase::Result);
        PrintfConsole("cWeaponOrbiumSequence: pits of %s stored\n", m_CurrentWeapon->getName().c_str());
    }
    if (obj == m_ButtonAllRelease) {
        Sys::cSe::PlayOneShot(eSeId::CANCEL);
        if (m_CurrentWeapon == nullptr)
            return;
        // Empties the usable pits in the editor, then searches the next pit and updates the list
        // once for all of them.
        for (int32_t i = 0; i < m_CurrentWeapon->getAvailablePitNumber(); ++i)
            m_OrbiumWindow.setOrbium(nullptr, i);
        m_OrbiumWindow.searchEmptyPit();
        m_OrbiumList->updateEquip(m_OrbiumWindow);
    }
}

void cWeaponOrbiumSequence::changePhase(ePhase phase) {
    endPhase(m_Phase);
    m_Phase = phase;
    startPhase(phase);
}

void cWeaponOrbiumSequence::back() {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    switch (m_Phase) {
    case ePhase::SelectOrbiums:
        // Returns to the preview without storing. The weapon list becomes visible again but stays
        // inactive, having been switched off when the weapon was chosen.
        m_OrbiumList->hide();
        Show(m_List.get(), true);
        endPhase(ePhase::SelectOrbiums);
        m_Phase = ePhase::Preview;
        startPhase(ePhase::Preview);
        break;
    case ePhase::Preview:
        endPhase(ePhase::Preview);
        m_Phase = ePhase::SelectWeapon;
        startPhase(ePhase::SelectWeapon);
        break;
    case ePhase::SelectWeapon:
        m_Next = eCustomWeaponSequence::Top;
        break;
    default:
        break;
    }
}

void cWeaponOrbiumSequence::end() {
    if (m_List != nullptr)
        m_List->destroyView();
    // The orbium list is released too (each visit would otherwise leave a hidden one behind).
    if (m_OrbiumList != nullptr)
        m_OrbiumList->destroyView();
    Utility::destroy(m_Button1stDeside);
    Utility::destroy(m_ButtonDesideOrbium);
    Utility::destroy(m_ButtonAllRelease);
    Utility::destroy(m_ResultWindow);
    m_DetailWindow.destroyView();
    m_OrbiumWindow.destroyView();
}

// ---- reinforce ----

void cWeaponReinforceSequence::newIngredientList() {
    // Replaces any earlier material list with a fresh one, set to reinforce mode before its view
    // is built. It stays hidden until the additional slot is tapped.
    m_IngredientList = std::make_unique<cIngredientList>();
    m_IngredientList->set_IsReinforce(true);
    m_IngredientList->createView();
    m_IngredientList->hide();
}

void cWeaponReinforceSequence::start() {
    m_List = std::make_unique<cWeaponList>();
    newIngredientList();
    m_Button1stDeside = makeButton("強化する", 256, 426, 576, -200, 1);
    m_ButtonDesideIngredient = makeButton("この素材を投入", 256, 426, 576, -100, 1);
    m_Box = &PlayerWealth().WeaponBox;
    m_List->set_Box(m_Box);
    m_List->createView();
    std::weak_ptr<cSubSequence> weak = weak_from_this();
    // The callback is stored in a member of this very sequence, so a strong reference would form a
    // cycle and keep the sequence alive for good. It is set before the first preview, since the
    // thumbnail picks it up when it is built.
    m_AdditionRecipe.setCallBack([weak](const IngredientDBRef& data, Sys::cButtonInfo& info) {
        const std::shared_ptr<cSubSequence> seq = weak.lock();
        // Touch states other than a tap are answered with false, so they are not consumed.
        return seq != nullptr && info.m_stat == Sys::eButtonStat::TAP &&
               static_cast<cWeaponReinforceSequence&>(*seq).tapAddition(data, info);
    });
}

void cWeaponReinforceSequence::update() {
    if (isEnd())
        return;
    switch (m_Phase) {
    case ePhase::SelectWeapon:
        m_List->update();
        if (m_List->SelectedData() != nullptr) {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            m_CurrentWeapon = m_List->SelectedData();
            endPhase(ePhase::SelectWeapon);
            m_Phase = ePhase::Preview;
            startPhase(ePhase::Preview);
        }
        break;
    case ePhase::SelectIngredient:
        m_IngredientList->update();
        if (const IngredientDBRef m = m_IngredientList->SelectedData(); m != nullptr) {
            m_IngredientList->set_SelectedData(nullptr);
            // Remembered beyond this phase: the preview shows it in the additional slot and
            // execReinforce spends it.
            m_CurrentIngredient = m;
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            m_Phase = ePhase::IngredientView;
            startPhase(ePhase::IngredientView);
            // The material list is darkened but stays visible behind the material's details.
            m_IngredientList->set_Activation(false);
        }
        break;
    case ePhase::Result:
        if (m_ResultWindow == nullptr) {
            // SelectIngredient has no case in endPhase, so this call changes nothing at present.
            endPhase(ePhase::SelectIngredient);
            m_Phase = ePhase::Preview;
            // The quantities shown are fresh after a strengthening took materials.
            newIngredientList();
            endPhase(ePhase::Preview);
            m_Phase = ePhase::SelectWeapon;
            startPhase(ePhase::SelectWeapon);
        }
        break;
    case ePhase::Error:
        if (m_ResultWindow == nullptr)
            m_Phase = ePhase::Preview;
        break;
    default:
        break;
    }
}

void cWeaponReinforceSequence::startPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        m_List->set_Activation(true);
        // An additional material belongs to one visit of the preview; clearing it here keeps it
        // from being spent on the next weapon chosen.
        m_CurrentIngredient = nullptr;
        break;
    case ePhase::Preview: {
        if (m_DetailWindow.m_Data != m_CurrentWeapon || m_DetailWindow.m_Parent == nullptr) {
            m_DetailWindow.m_Data = m_CurrentWeapon;
            m_DetailWindow.createView();
        }
        Utility::set2D(m_DetailWindow.m_Parent, eLayout::CENTER, Vector3(106, 16, -500), Vector3(1, 1, 1), nullptr);
        SetActive(m_Button1stDeside, true);
        // The recipe follows from the weapon's id alone, the same search CheckReinforce and
        // ExecReinforce make, so the panel shows what will be tested and taken.
        const GM::eWeaponRecipe recipe =
            GM::cWeaponRecipeDB::searchRecipe(GM::eWeapon(m_CurrentWeapon->getID()), GM::eRecipeType::WeaponReinforce);
        if (m_RecipeWindow.m_ID != recipe || m_RecipeWindow.m_Parent == nullptr) {
            m_RecipeWindow.m_ID = recipe;
            m_RecipeWindow.createView();
        }
        Utility::set2D(m_RecipeWindow.m_Parent, eLayout::CENTER, Vector3(106, 226, -200), Vector3(1, 1, 1), nullptr);
        m_ExpenseView.setMoney(GM::cWeaponRecipeDB::getPrice(recipe), User().kor());
        Utility::set2D(m_ExpenseView.m_Parent, eLayout::CENTER, Vector3(673, 488, -200), Vector3(1, 1, 1), nullptr);
        // The slot is rebuilt on each entry, which is how a material just chosen appears in it;
        // None stands for no choice.
        m_AdditionRecipe.setIngredient(m_CurrentIngredient != nullptr ? m_CurrentIngredient->getID()
                                                                      : Tovrin1::Model::eIngredient::None);
        Utility::set2D(m_AdditionRecipe.m_Parent, eLayout::CENTER, Vector3(613, 256, -200), Vector3(1, 1, 1), nullptr);
        break;
    }
    case ePhase::IngredientView:
        m_IngredientDetailWindow.setIngredient(m_CurrentIngredient);
        SetActive(m_ButtonDesideIngredient, true);
        break;
    case ePhase::Result:
        showMessage(m_CurrentWeapon->getName() + "\nを強化しました", 400, 300, 258, 202);
        break;
    case ePhase::Error:
        showMessage(ReinforceErrorText(m_Error), 520, 240, 198, 232);
        break;
    default:
        break;
    }
}

void cWeaponReinforceSequence::endPhase(ePhase phase) {
    switch (phase) {
    case ePhase::SelectWeapon:
        m_List->set_SelectedData(nullptr);
        m_List->set_Activation(false);
        break;
    case ePhase::Preview:
        SetActive(m_Button1stDeside, false);
        if (m_DetailWindow.m_Data != nullptr) {
            m_DetailWindow.m_Data = nullptr;
            m_DetailWindow.createView();
        }
        if (m_RecipeWindow.m_ID != GM::eWeaponRecipe::None) {
            m_RecipeWindow.m_ID = GM::eWeaponRecipe::None;
            m_RecipeWindow.createView();
        }
        // These two views are destroyed outright; setMoney and setIngredient bring them back at
        // the next preview. The chosen material itself is kept, as it is still needed when
        // strengthening follows.
        m_ExpenseView.destroyView();
        m_AdditionRecipe.destroyView();
        break;
    case ePhase::IngredientView:
        m_IngredientDetailWindow.setIngredient(nullptr);
        SetActive(m_ButtonDesideIngredient, false);
        break;
    default:
        break;
    }
}

void cWeaponReinforceSequence::changePhase(ePhase phase) {
    endPhase(m_Phase);
    m_Phase = phase;
    startPhase(phase);
}

bool cWeaponReinforceSequence::tapAddition(const IngredientDBRef&, Sys::cButtonInfo&) {
    // The slot answers only in the preview. It is still on screen behind a refusal's message, and opening the
    // material list there would leave the message's return to the preview unrun.
    if (m_Phase != ePhase::Preview)
        return false;
    Sys::cSe::PlayOneShot(eSeId::DECIDE);
    // Ending the preview destroys the slot whose tap is being handled, so neither argument of the
    // callback is used here.
    endPhase(m_Phase);
    m_Phase = ePhase::SelectIngredient;
    startPhase(ePhase::SelectIngredient);
    Show(m_List.get(), false);
    m_IngredientList->show();
    PrintfConsole("cWeaponReinforceSequence: additional material slot\n");
    return true;
}

void cWeaponReinforceSequence::tapLocal(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    if (obj == m_Button1stDeside && m_Phase == ePhase::Preview) {
        m_Error = checkError();
        if (m_Error != 0) {
            Sys::cSe::PlayOneShot(eSeId::COUNT_DOWN);
            startPhase(ePhase::Error);
            m_Phase = ePhase::Error;
        } else {
            Sys::cSe::PlayOneShot(eSeId::DECIDE);
            // Unlike on the create screen, the preview is closed before the message. Its panels
            // would otherwise keep showing the amounts from before the strengthening.
            endPhase(ePhase::Preview);
            m_Phase = ePhase::Result;
            startPhase(ePhase::Result);
            // Runs last but still inside the tap, while the chosen weapon and material are set;
            // both are needed here, and the material is cleared when the weapon list starts again.
            execReinforce();
        }
        return;
    }
    if (obj == m_ButtonDesideIngredient && m_Phase == ePhase::IngredientView) {
        Sys::cSe::PlayOneShot(eSeId::DECIDE);
        endPhase(ePhase::SelectIngredient);
        // Closes the material's details and hides the confirm button before the preview is rebuilt
        // with the new choice.
        endPhase(ePhase::IngredientView);
        m_Phase = ePhase::Preview;
        startPhase(ePhase::Preview);
        // Undoes the darkening from the moment the material was tapped, so that the list is usable
        // the next time it is shown.
        m_IngredientList->set_Activation(true);
        m_IngredientList->hide();
        Show(m_List.get(), true);
        // The weapon list stays inactive under the preview.
        m_List->set_Activation(false);
    }
}

int32_t cWeaponReinforceSequence::checkError() const {
    return cWeaponCraft::CheckReinforce(m_CurrentWeapon.get(), User().kor(), PlayerWealth().IngredientBox);
}

void cWeaponReinforceSequence::execReinforce() {
    if (m_CurrentWeapon == nullptr)
        return;
    // Stays empty when no additional material was chosen, and ExecReinforce then applies the
    // recipe alone.
    std::optional<Tovrin1::Model::eIngredient> extra;
    if (m_CurrentIngredient != nullptr)
        extra = m_CurrentIngredient->getID();
    cWeaponCraft::ExecReinforce(*m_CurrentWeapon, extra, PlayerWealth().IngredientBox, User());
    PrintfConsole("cWeaponReinforceSequence: %s level %d attack %lld, kor %lld\n", m_CurrentWeapon->getName().c_str(),
                  m_CurrentWeapon->getLevel(), static_cast<long long>(m_CurrentWeapon->getAttack()),
                  static_cast<long long>(User().kor()));
}

void cWeaponReinforceSequence::back() {
    Sys::cSe::PlayOneShot(eSeId::CANCEL);
    switch (m_Phase) {
    case ePhase::SelectWeapon:
        m_Next = eCustomWeaponSequence::Top;
        break;
    case ePhase::Preview:
        endPhase(ePhase::Preview);
        m_Phase = ePhase::SelectWeapon;
        startPhase(ePhase::SelectWeapon);
        break;
    case ePhase::SelectIngredient:
        // Leaving the list without confirming also drops a material chosen earlier, so the preview
        // comes back with an empty slot.
        m_CurrentIngredient = nullptr;
        m_IngredientList->hide();
        Show(m_List.get(), true);
        endPhase(ePhase::SelectIngredient);
        m_Phase = ePhase::Preview;
        startPhase(ePhase::Preview);
        m_List->set_Activation(false);
        break;
    case ePhase::IngredientView:
        // The material list never left the screen, so switching it on again and closing the
        // details is enough. The tapped material is still remembered, but it is replaced by the
        // next tap or dropped by a further back.
        m_IngredientList->set_Activation(true);
        m_Phase = ePhase::SelectIngredient;
        endPhase(ePhase::IngredientView);
        break;
    default:
        break;
    }
}

void cWeaponReinforceSequence::end() {
    // The lists are tested for null so that ending works even when start has not made them.
    if (m_List != nullptr)
        m_List->destroyView();
    if (m_IngredientList != nullptr)
        m_IngredientList->destroyView();
    Utility::destroy(m_Button1stDeside);
    Utility::destroy(m_ButtonDesideIngredient);
    Utility::destroy(m_ResultWindow);
    m_DetailWindow.destroyView();
    m_RecipeWindow.destroyView();
    m_ExpenseView.destroyView();
    m_AdditionRecipe.destroyView();
    m_IngredientDetailWindow.destroyView();
}

} // namespace Tovrin1::Custom
