#pragma once

// What the code entry screens (the serial code, the invite code registration) share: the field's text and its
// submit, the caption-"Error_Message" box of a refusal, and the answer to a refused request. Main thread only.

#include "platform/runtime/String.h"
#include "game/data/util/GameObjectUtils.h"

#include <functional>

class UIInput;

namespace CodeEntryKit {

System::String FieldText(const Obj<UIInput>& field);
// The submit: the line breaks a pasted code brings are taken out of the field.
void DropLineBreaks(const Obj<UIInput>& field);
// The OK box captioned "Error_Message" with the message `key`.
void ErrorBox(const char16_t* key);
// A refused request: the screen's own message (`ownKey`, when it has one for the code) in the error box; any other
// code the common dialog, after which 12 (the account portal was unreachable) is only logged under `screen`, Title
// goes to the title and Retry runs `retry`, which answers false when the screen is gone (then logged as any other).
void AnswerFailure(int errorCode, const char16_t* ownKey, const char* screen, std::function<bool()> retry);

} // namespace CodeEntryKit
