#include "game/menu/framework/MenuNeighbours.h"

#include "game/data/util/Logger.h"

namespace MenuNeighbours {
void OpenMessageBox(const System::String& caption, const System::String& message, BoxKind, System::Delegate<void(Selected)>,
                    Selected, const char*, const char*, const char*) {
    Logger::info("[MenuController] message box " + caption.ToUTF8() + ": " + message.ToUTF8());
}
bool MessageBoxDefault() { return false; }
bool IconMessageBoxDefault() { return false; }
void ShowStatusB(bool) {}
bool IsForceTutorial() { return false; }
bool IsPlayingTutorial() { return false; }
System::String GetTutorialStartMenu() { return "Menu_Home"; }
bool IsShowTutorial(const System::String&) { return false; }
void SelectTutorialShell(const System::String&) {}
void TutorialNextStep(int32_t) {}
void HideMissionIconFinger(bool) {}
std::vector<System::String> GetMenuStack(const System::String&) { return {}; }
std::vector<System::String> GetMenuStackBackToEventMission(GameEnum::EventMenuType) { return {}; }
void VisibleCharacter(bool) {}
} // namespace MenuNeighbours
