/*
 * Looks a failed call's result code up in the caller's table and shows that entry's box, or hands
 * the code and its retry to the common dialog.
 */
#include "game/custom/CustomErrors.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"

#include <string>

namespace Tovrin1::Custom {

bool AnswerFailure(int32_t code, std::initializer_list<KnownError> known, std::function<void()> retry) {
    // The explicit vector selects the other overload; passing `known` on as it is would call this
    // one again without end.
    return AnswerFailure(code, std::vector<KnownError>(known), std::move(retry));
}

bool AnswerFailure(int32_t code, const std::vector<KnownError>& known, std::function<void()> retry) {
    for (const KnownError& k : known) {
        // The first matching entry answers, so a second entry with the same code is never reached.
        if (k.code != code)
            continue;
        const System::String caption =
            k.literalCaption != nullptr ? System::String(k.literalCaption) : Localization::Get(u"Error_Message");
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(caption, Localization::Get(k.messageKey), MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                      System::String(MessageBox::Default_Ok_Text), System::String(MessageBox::Default_Yes_Text),
                      System::String(MessageBox::Default_No_Text));
        else
            Logger::warning("[Custom] no message box for the result code " + std::to_string(code));
        // Reached without a message box too: the code then counts as answered and `retry` is
        // dropped.
        return true;
    }
    CommonErrorHelper::answer(code, std::move(retry));
    return false;
}

void AnswerReadFailure() {
    Logger::warning("[Custom] a local read failed");
    CommonErrorHelper::answer(218, nullptr);
}

} // namespace Tovrin1::Custom
