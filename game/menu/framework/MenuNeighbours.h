#pragma once

// The menu controller's calls into the framework's other classes (message boxes, status bar, tutorial, back
// stacks), gathered here so that the controller reads as its description and each call has one place.

#include "game/data/model/GameEnum.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <vector>

namespace MenuNeighbours {
enum class BoxKind : int32_t { YesNo = 0, Ok = 1 };
enum class Selected : int32_t { Yes = 0, No = 1, Ok = 2 };

void OpenMessageBox(const System::String& caption, const System::String& message, BoxKind kind,
                    System::Delegate<void(Selected)> handler, Selected defaultSelect, const char* okText,
                    const char* yesText, const char* noText);
// Closes the box as by its default button when it shows; answers whether it showed.
bool MessageBoxDefault();
bool IconMessageBoxDefault();
// The status bar's second block: shown on the home screen, hidden elsewhere.
void ShowStatusB(bool show);

bool IsForceTutorial();
bool IsPlayingTutorial();
System::String GetTutorialStartMenu();
bool IsShowTutorial(const System::String& menuName);
void SelectTutorialShell(const System::String& menuName);
void TutorialNextStep(int32_t count);
void HideMissionIconFinger(bool isDestroy);

std::vector<System::String> GetMenuStack(const System::String& menuName);
std::vector<System::String> GetMenuStackBackToEventMission(GameEnum::EventMenuType type);
void VisibleCharacter(bool visible);
} // namespace MenuNeighbours
