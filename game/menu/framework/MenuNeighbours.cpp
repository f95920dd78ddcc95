/*
 * Forwards the menu controller's requests to the message boxes, status bar, tutorial and
 * back-stack tables, keeping no state of its own. Singletons are looked up again on each call, so
 * one created or destroyed between calls is noticed. Menu names are System::String on the caller's
 * side and UTF-8 on the side of the tutorial and MenuHelper, and the conversion happens here.
 */
#include "game/menu/framework/MenuNeighbours.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/uikit/UICamera.h"
#include "game/menu/tutorial/TutorialMenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/menu/widgets/UI_TopPlayerStatus.h"

#include <utility>

namespace MenuNeighbours {
namespace {
// Keeps order, length and duplicates, since the position of a name in a back stack matters; an
// empty list stays empty.
std::vector<System::String> ToMenuNames(const std::vector<std::string>& names) {
    std::vector<System::String> out;
    out.reserve(names.size());
    for (const std::string& name : names)
        out.push_back(System::String::FromUTF8(name));
    return out;
}
} // namespace

// Without a box the handler is never invoked, so a caller must not count on an answer arriving.
// Otherwise the delegate moves into the lambda, which keeps it after this call has returned.
void OpenMessageBox(const System::String& caption, const System::String& message, BoxKind kind,
                    System::Delegate<void(Selected)> handler, Selected defaultSelect, const char* okText,
                    const char* yesText, const char* noText) {
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        Logger::error("[MenuController] no message box for: " + message.ToUTF8());
        return;
    }
    // The delegate holds its target weakly, so a handler whose controller is gone does nothing.
    box->open(
        caption, message, kind,
        [handler = std::move(handler)](Selected selected) {
            // An empty delegate is allowed: the player's choice is then simply dropped.
            if (handler)
                handler.Invoke(selected);
        },
        defaultSelect, okText, yesText, noText);
}

bool MessageBoxDefault() {
    if (!MessageBox::IsShowing())
        return false;
    MessageBox::Instance()->onClick_Default();
    return true;
}

bool AnyMessageBoxShowing() {
    return MessageBox::IsShowing() || IconMessageBox::IsShowing();
}

void ClearKitSelection() {
    UICamera::set_selectedObject(nullptr);
}

bool IconMessageBoxDefault() {
    if (!IconMessageBox::IsShowing())
        return false;
    IconMessageBox::Instance()->onClick_Default();
    return true;
}

// Touches the StatusB part alone and does nothing while there is no bar, so the request is not
// remembered for a bar that appears later.
void ShowStatusB(bool show) {
    if (Obj<UI_TopPlayerStatus> bar = UI_TopPlayerStatus::Instance()) {
        if (show)
            bar->show(UI_TopPlayerStatus::Parts::StatusB);
        else
            bar->hide(UI_TopPlayerStatus::Parts::StatusB);
    }
}

bool IsForceTutorial() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->IsForceTutorial();
}

bool IsPlayingTutorial() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isPlayingTutorial();
}

System::String GetTutorialStartMenu() {
    return System::String::FromUTF8(UI_Tutorial::Instance()->getStartMenu());
}

// False has two meanings here: no tutorial object exists, or the tutorial itself declines this
// menu.
bool IsShowTutorial(const System::String& menuName) {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isShowTutorial(menuName.ToUTF8());
}

void SelectTutorialShell(const System::String& menuName) {
    if (Obj<TutorialMenuController> shells = TutorialMenuController::Instance())
        shells->select(menuName.ToUTF8());
}

void TutorialNextStep(int32_t count) {
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->nextStepCount(count);
}

void HideMissionIconFinger(bool isDestroy) {
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->hideMissionIconFinger(isDestroy);
}

std::vector<System::String> GetMenuStack(const System::String& menuName) {
    // The temporary UTF-8 string lives until the whole expression ends, so the pointer stays valid
    // throughout getMenuStack, which returns its names by value.
    return ToMenuNames(MenuHelper::getMenuStack(menuName.ToUTF8().c_str()));
}

std::vector<System::String> GetMenuStackBackToEventMission(GameEnum::EventMenuType type) {
    return ToMenuNames(MenuHelper::getMenuStackBackToEventMission(type));
}
} // namespace MenuNeighbours
