/*
 * Holds a sequence while a failure's message is open; the first yield comes before the first look
 * at the message.
 */
#include "game/roulette/RouletteRequestWait.h"

#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/widgets/MessageBox.h"

namespace Tovrin1::Duel {

bool FailureMessageOpen() {
    return MessageBox::IsShowing() || CommonErrorHelper::IsWaiting();
}

IEnumerator WaitForFailureMessage() {
    co_yield nullptr;
    while (FailureMessageOpen())
        co_yield nullptr;
}

} // namespace Tovrin1::Duel
