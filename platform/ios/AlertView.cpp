/*
 * Keeps the alerts awaiting an answer in a queue, oldest in front; only the front one can be
 * tapped or closed by the back key. Those two ways out run the handler, while WithdrawAlert and
 * DismissAllAlerts drop it uncalled. The queue has no lock, so calls belong on one thread.
 */
#include "platform/ios/AlertView.h"

#include "engine/core/log/Log.h"

#include <deque>
#include <utility>

namespace ios {

namespace {
struct ShownAlert {
    AlertContent content;
    AlertButtonHandler handler;
    uint64_t token = 0;
};
uint64_t g_NextAlertToken = 0;
std::deque<ShownAlert>& ShownAlerts() {
    static std::deque<ShownAlert> alerts;
    return alerts;
}
} // namespace

uint64_t ShowAlert(AlertContent content, AlertButtonHandler handler) {
    // The log tells what the player is shown, in one line.
    std::string line = "Alert: \"" + content.title + "\" \"" + content.message + "\" buttons:";
    for (size_t i = 0; i < content.buttonTitles.size(); ++i)
        line += " [" + std::to_string(i) + "] \"" + content.buttonTitles[i] + "\"";
    LogString(line.c_str());
    // Incremented before use, so the first token is 1.
    const uint64_t token = ++g_NextAlertToken;
    ShownAlerts().push_back({std::move(content), std::move(handler), token});
    return token;
}

// Finds the alert anywhere in the queue; false means it has already left.
bool WithdrawAlert(uint64_t token) {
    auto& alerts = ShownAlerts();
    for (auto it = alerts.begin(); it != alerts.end(); ++it)
        if (it->token == token) {
            LogString(("Alert: \"" + it->content.title + "\" withdrawn").c_str());
            alerts.erase(it);
            return true;
        }
    return false;
}

// The pointer stays valid while later alerts are appended, since a deque's push_back does not move
// its elements, but it dies with this alert's removal.
const AlertContent* FrontAlert() {
    return ShownAlerts().empty() ? nullptr : &ShownAlerts().front().content;
}

size_t ShownAlertCount() {
    return ShownAlerts().size();
}

bool TapAlertButton(int buttonIndex) {
    auto& alerts = ShownAlerts();
    if (alerts.empty() || buttonIndex < 0 || size_t(buttonIndex) >= alerts.front().content.buttonTitles.size())
        return false;
    // Released before the handler runs, so a handler may show the next alert.
    ShownAlert tapped = std::move(alerts.front());
    alerts.pop_front();
    LogString(("Alert: \"" + tapped.content.title + "\" answered with button " + std::to_string(buttonIndex)).c_str());
    if (tapped.handler)
        tapped.handler(buttonIndex);
    return true;
}

// Does not look at backKeyPassesOn: the caller decides. The handler gets kBackKeyAnswer instead of
// a button index.
bool CloseAlertByBackKey() {
    auto& alerts = ShownAlerts();
    if (alerts.empty())
        return false;
    ShownAlert closed = std::move(alerts.front());
    alerts.pop_front();
    LogString(("Alert: \"" + closed.content.title + "\" closed by the back key").c_str());
    if (closed.handler)
        closed.handler(kBackKeyAnswer);
    return true;
}

void DismissAllAlerts() {
    ShownAlerts().clear();
}

} // namespace ios
