#pragma once

// How the customisation screens answer a failed server call, written once: each screen names the result codes its
// call knows in a table of (code, caption, message key); a known code shows an OK box with that caption (the
// localised "Error_Message", or a literal caption where the screen shows one) and its localised message and leaves the
// screen as it was; any other code goes to the common error dialog, whose Retry runs `retry` (the same request again)
// and whose Title returns to the title. Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace Tovrin1::Custom {

struct KnownError {
    int32_t code;
    const char16_t* messageKey;
    // Shown as given; null for the localised "Error_Message".
    const char16_t* literalCaption = nullptr;
};

// True when `code` is in `known` (its box shown); false after handing it to the common dialog.
bool AnswerFailure(int32_t code, std::initializer_list<KnownError> known, std::function<void()> retry);
bool AnswerFailure(int32_t code, const std::vector<KnownError>& known, std::function<void()> retry);

// A failed local read: the data-read error's dialog (218), whose only way on is the title.
void AnswerReadFailure();

} // namespace Tovrin1::Custom
