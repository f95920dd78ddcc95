/*
 * Builds the scene the tutorial tests play on and turns its state into short strings they can
 * compare. SetUp assembles the scene from the outside in: session and resources first, then the
 * finger prefab, the message box, the overlays, the controller that lists them and last the
 * tutorial. Filters, buttons and taps share one grid of world positions, so a tap aimed at button
 * k meets filter k first. TearDown takes the global state down again, since the session, the
 * preferences and the service table outlive a single test.
 */
#include "tests/game/menu/tutorial/TutorialFixture.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/Preferences.h"
#include "game/sys/cSysServices.h"
#include "game/uikit/TweenPosition.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UICamera.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TutorialTests {

TAVRO_REGISTER_SCRIPT_CLASS(StepButton, "TutorialTests", "Tovrin1.dll") {
    klass.Method<&StepButton::OnClick>();
}

// The click is counted before the tutorial is looked up, so a tap is recorded even when no
// tutorial exists to advance.
void StepButton::OnClick() {
    ++clicks;
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance(); tutorial != nullptr)
        tutorial->nextStepCount(1);
}

namespace {
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Item k stands at x = -450 + 150 * k, so item 4 is at 150. Items are 120 wide on a pitch of 150,
// which keeps a tap at one centre off its neighbours. In a row of nine, items 7 and 8 are centred
// at 600 and 750, beyond the screen's right edge at 568.
constexpr float kRowX = -450, kColumn = 150, kCustomRowY = 0, kWindowY = 250;

template <class T> Ref<System::Collections::Generic::List<T>> NewList() {
    return MakeRef<System::Collections::Generic::List<T>>();
}
} // namespace

// Makes one overlay named after its menu, with a row of `filters` filters at height y. Every
// filter hangs in a slot of its own, because the tutorial attaches its finger to the filter's
// parent: the finger then stays visible while the filter is switched off to open the button.
template <class T> Obj<T> TutorialTest::MakeOverlay(const char* name, int32_t filters, float y) {
    Obj<GameObject> go = MakeObject(name);
    go->transform()->set_parent(m_Panel->transform());
    Obj<T> overlay = go->AddComponent<T>();
    overlay->filters = NewList<Obj<GameObject>>();
    for (int32_t k = 0; k < filters; ++k) {
        const std::string slotName = "Slot" + std::to_string(k);
        Obj<GameObject> slot = MakeObject(slotName.c_str());
        slot->transform()->set_parent(go->transform());
        slot->transform()->set_position(Vector3(kRowX + kColumn * float(k), y, 0));
        Obj<GameObject> filter = MakeTarget("Filter", kRowX + kColumn * float(k), y, 120, 80);
        filter->transform()->set_parent(slot->transform());
        AddQuad(filter, 10, m_Material, 120); // drawn above the button: the filter takes the tap
        // Filters are added in the order of k, so the index in the list is the button index that
        // steps and tests use.
        overlay->filters->Add(filter);
    }
    return overlay;
}

void TutorialTest::SetUp() {
    UIInputTest::SetUp();
    Preferences::SetBackend({});
    gv::Create().My = std::make_shared<User>();
    // The fixture keeps a raw pointer to this manager and destroys it itself in TearDown. It has
    // to be in its context slot before the finger prefab is entered as an asset.
    m_Resources = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kResourceManagerSlot, m_Resources);
    MakeEventCamera("Camera");
    m_Material = NewMaterial();

    // The finger prefab: four direction images and a tapping image.
    fingerPrefab = MakeObject("UI_TutorialIconFingerItem");
    // The prefab stays inactive for the whole test: it is a template to copy, not part of the
    // visible scene.
    fingerPrefab->SetActive(false);
    Obj<UI_TutorialIconFingerItem> item = fingerPrefab->AddComponent<UI_TutorialIconFingerItem>();
    item->directionObjects = NewList<Obj<GameObject>>();
    item->iconFingers = NewList<Obj<GameObject>>();
    // The order follows the direction values, Right 0, Left 1, Upper 2, Lower 3. The tests also
    // find these images by name.
    for (const char* direction : {"Right", "Left", "Upper", "Lower"}) {
        Obj<GameObject> image = MakeObject(direction);
        image->transform()->set_parent(fingerPrefab->transform());
        item->directionObjects->Add(image);
    }
    Obj<GameObject> image = MakeObject("Finger");
    image->transform()->set_parent(fingerPrefab->transform());
    image->AddComponent<TweenPosition>();
    item->iconFingers->Add(image);
    std::string path = UI_TutorialIconFingerItem::PrefabPath;
    // The asset is entered under the lower-case form of the path. Taking unsigned char keeps
    // tolower defined for bytes above 127.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    m_Resources->AddAsset(path, fingerPrefab.As<TavroEngine::Object>()->GetCachedPtr());

    // The message box: the window and the explanation filter close it on a tap.
    Obj<GameObject> boxObject = MakeObject("TutorialMessageBox");
    // Kept inactive until its windows and buttons are assigned, so that it wakes with its fields
    // filled.
    boxObject->SetActive(false);
    box = boxObject->AddComponent<TutorialMessageBox>();
    box->messageWindow = MakeTarget("MessageWindow", 0, kWindowY, 600, 80);
    AddQuad(box->messageWindow, 20, m_Material, 80);
    // Covers the whole 1136 x 640 screen, so while it is active a tap at any point, such as the
    // centre, can land on it.
    box->filterWindow = MakeTarget("FilterWindow", 0, 0, 1136, 640, -1);
    AddQuad(box->filterWindow, 30, m_Material, 640);
    box->fillter = MakeObject("Fillter");
    box->iconFinger = MakeObject("TapHint");
    box->fiterIconFinger = MakeObject("FilterTapHint");
    box->messageWindowButton = box->messageWindow->AddComponent<UIButton>();
    box->filterWindow->AddComponent<UIButton>();
    boxObject->SetActive(true); // wakes: a tap on either window closes the box

    // The overlays and the controller that keeps them.
    Obj<UI_TutorialCommonMenu> commonMenu = MakeOverlay<UI_TutorialCommonMenu>("CommonMenu", 9, -250);
    Obj<UI_TutorialUICommon> uiCommon = MakeOverlay<UI_TutorialUICommon>("UICommon", 3, 150);
    home = MakeOverlay<UI_TutorialHome>("Menu_Home", 3, 200);
    mission = MakeOverlay<UI_TutorialMission>("Menu_Mission", 9, -120);
    custom = MakeOverlay<UI_TutorialCustom>("Menu_Custom", 7, kCustomRowY);
    supportSelect = MakeOverlay<UI_TutorialMission_SupportSelect>("Menu_Mission_SupportSelect", 5, -120);
    // The buttons use the same x and y as the filters of `custom`, so filter k covers button k,
    // and customButtons[k] is that button.
    for (int32_t k = 0; k < 7; ++k) {
        const std::string name = "CustomButton" + std::to_string(k);
        Obj<GameObject> button = MakeTarget(name.c_str(), kRowX + kColumn * float(k), kCustomRowY, 120, 80);
        customButtons.push_back(button->AddComponent<StepButton>());
    }
    Obj<GameObject> controllerObject = MakeObject("TutorialMenuController");
    // As with the box, the controller wakes only after its overlays and menu list are set.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<TutorialMenuController>();
    controller->commonMenu = commonMenu;
    controller->uiCommon = uiCommon;
    controller->menuList = NewList<Obj<TutorialMenuContents>>();
    // The explicit conversions give the braced list one element type; with four different handle
    // types the loop would not compile.
    for (const Obj<TutorialMenuContents>& shell :
         {Obj<TutorialMenuContents>(home), Obj<TutorialMenuContents>(mission), Obj<TutorialMenuContents>(custom),
          Obj<TutorialMenuContents>(supportSelect)})
        controller->menuList->Add(shell);
    controllerObject->SetActive(true);

    tutorial = MakeObject("UI_Tutorial")->AddComponent<UI_Tutorial>();
}

// The order matters: the base fixture is torn down while the resource manager and the session
// still exist, and the context slot is emptied before the manager is destroyed, so it never holds
// a dangling pointer. The service table is reset because a test may have run the installers.
void TutorialTest::TearDown() {
    Tovrin1::Sys::SysServices() = Tovrin1::Sys::cSysServices();
    UIInputTest::TearDown();
    SetManagerPtrInContext(kResourceManagerSlot, nullptr);
    DestroySingleObject(m_Resources);
    gv::Destroy();
    Preferences::SetBackend({});
}

// Writes the current list as text, for example `ForceIconFinger c2 Upper` for a finger on common
// button 2. A progress with an empty step list gives an empty string, not "none".
std::string TutorialTest::Signature() const {
    static const char* const kTypes[] = {
        "Message",     "ForceIconFinger", "MessageIconFinger", "MessageForceIconFinger",
        "Explanation", "FreeIconFinger",  "ForceButton",       "Dummy"};
    if (tutorial->CurrentProgressData == nullptr)
        return "none";
    std::string text;
    for (const UI_Tutorial::TutorialStepData& step : tutorial->CurrentProgressData->StepList) {
        if (!text.empty())
            text += ", ";
        // The type's value is the index into kTypes, so the table must keep the enum's order and
        // grow with it.
        text += kTypes[int32_t(step.Type)];
        // A step's words: its message key and where the box stands.
        if (!step.Message.empty()) {
            static const char* const kPositions[] = {"Top", "Center", "Bottom"};
            text += " \"" + step.Message + "\"@" + kPositions[int32_t(step.MessagePosition)];
        }
        std::string buttons;
        // An entry of -1 means no button and is left out, so a step whose list is just {-1} prints
        // no brackets.
        for (int32_t b : step.EnableButtonIndexList)
            if (b != -1)
                buttons += (buttons.empty() ? "" : " ") + std::to_string(b);
        if (!buttons.empty())
            text += "[" + buttons + "]";
        if (step.EnableCommonButtonIndex != -1)
            text += " c" + std::to_string(step.EnableCommonButtonIndex);
        if (step.EnableUICommonButtonIndex != -1)
            text += " u" + std::to_string(step.EnableUICommonButtonIndex);
        // The finger's direction when it is not the usual one (Right).
        static const char* const kDirections[] = {"Right", "Left", "Upper", "Lower"};
        if (step.IconFingerDirection != UI_Tutorial::Direction::Right)
            text += std::string(" ") + kDirections[int32_t(step.IconFingerDirection)];
    }
    return text;
}

// "hidden" and an empty string differ: the first is an inactive overlay, the second an active one
// whose filters are all off.
std::string TutorialTest::Covered(const Obj<TutorialMenuContents>& overlay) {
    std::string text;
    if (!overlay->gameObject()->activeSelf())
        return "hidden";
    for (int32_t k = 0; k < overlay->filterCount(); ++k)
        if (overlay->filterAt(k)->activeSelf())
            text += (text.empty() ? "" : " ") + std::to_string(k);
    return text;
}

// World coordinates start at the screen's centre, touches at its corner, hence the added halves
// 568 and 320: Tap(150, 0) touches (718, 320). The touch begins two frames ahead and ends at four;
// the eight steps run past both, so the click has been handled on return.
void TutorialTest::Tap(float worldX, float worldY) {
    const int64_t frame = m_Input.frame();
    LoadScript(Touch(frame + 2, "began", worldX + 568, worldY + 320) +
               Touch(frame + 4, "ended", worldX + 568, worldY + 320));
    Steps(8);
}

void TutorialTest::TapCustomButton(int32_t index) {
    Tap(kRowX + kColumn * float(index), kCustomRowY);
}

void TutorialTest::TapMessageWindow() {
    Tap(0, kWindowY);
}

} // namespace TutorialTests
