#pragma once

// The menu controller's calls into the framework's other classes (message boxes, status bar, tutorial, back
// stacks), gathered here so that each has one place and answers sensibly while its singleton is missing.

#include "game/data/model/GameEnum.h"
#include "game/menu/widgets/MessageBox.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <vector>

namespace MenuNeighbours {
using BoxKind = MessageBox::Kind;
using Selected = MessageBox::Selected;

// The common message box; nothing (logged) without one.
void OpenMessageBox(const System::String& caption, const System::String& message, BoxKind kind,
                    System::Delegate<void(Selected)> handler, Selected defaultSelect, const char* okText,
                    const char* yesText, const char* noText);
// Closes the box as by its default button when it shows; answers whether it showed.
bool MessageBoxDefault();
bool IconMessageBoxDefault();
// Whether the common message box or the icon message box shows (each answers its own Return).
bool AnyMessageBoxShowing();
// Nothing of the kit selected (its submit key, Return, then presses nothing).
void ClearKitSelection();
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
} // namespace MenuNeighbours
