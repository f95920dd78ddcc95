#pragma once

// The native alert dialog: a title, a message and one or two buttons (the first is the cancel button). Showing one
// keeps it until a button is tapped; the tap calls its handler once with the button's index (0 for the cancel or
// only button, 1 for the second) and releases the alert. Alerts queue: the oldest shown is the one in front.
// There is no dialog window on Linux: the front alert is tapped by the input script (headless) or by code (tests,
// the SDL back end's key handling). Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ios {

struct AlertContent {
    std::string title;
    std::string message;
    std::vector<std::string> buttonTitles; // one or two
    // The back key (Escape) does not answer this alert with its first button: it closes the alert unanswered (the
    // handler gets kBackKeyAnswer) and goes on to the screen under it, as for an alert whose only button is no
    // way back (a retry that would fail again at once).
    bool backKeyPassesOn = false;
};

// What the handler of an alert with backKeyPassesOn gets when the back key closed it.
constexpr int kBackKeyAnswer = -1;

using AlertButtonHandler = std::function<void(int buttonIndex)>;

// Answers the alert's token, by which its owner may withdraw it unanswered (WithdrawAlert).
uint64_t ShowAlert(AlertContent content, AlertButtonHandler handler);
// Takes a shown alert away without calling its handler (its owner closed it, or goes); false when it is not shown.
bool WithdrawAlert(uint64_t token);
// The alert in front, or null.
const AlertContent* FrontAlert();
size_t ShownAlertCount();
// Taps a button of the front alert; false when no alert is shown or it has no such button.
bool TapAlertButton(int buttonIndex);
// Closes the front alert with kBackKeyAnswer; false when none is shown.
bool CloseAlertByBackKey();
// Drops every shown alert without calling handlers (shut-down, tests).
void DismissAllAlerts();

} // namespace ios
