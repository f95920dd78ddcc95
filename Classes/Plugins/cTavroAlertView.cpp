/*
 * Shows a native alert and reports the tapped button to a script receiver. Both public show
 * methods go through show, which hands the platform a handler that leads back to
 * alertView_clickedButtonAtIndex. The receiver's two names are guarded by one mutex.
 */
#include "Classes/Plugins/cTavroAlertView.h"

#include "Classes/Plugins/PluginMessages.h"
#include "platform/ios/AlertView.h"

#include <cstdio>

std::shared_ptr<cTavroAlertView> cTavroAlertView::create() {
    // The constructor is private, so std::make_shared cannot be used. Shared ownership from the
    // start is what lets show call shared_from_this.
    return std::shared_ptr<cTavroAlertView>(new cTavroAlertView());
}

// Returns a copy made under the lock, so a later set cannot change the caller's string.
std::string cTavroAlertView::objectForButtonCB() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_ObjectForButtonCB;
}

void cTavroAlertView::setObjectForButtonCB(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ObjectForButtonCB = name;
}

std::string cTavroAlertView::methodForButtonCB() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_MethodForButtonCB;
}

void cTavroAlertView::setMethodForButtonCB(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_MethodForButtonCB = name;
}

void cTavroAlertView::showInfoWithTitle(const std::string& title, const std::string& message,
                                        const std::string& buttonTitle) {
    show(title, message, {buttonTitle});
}

void cTavroAlertView::showConfirmWithTitle(const std::string& title, const std::string& message,
                                           const std::string& button0Title, const std::string& button1Title) {
    show(title, message, {button0Title, button1Title});
}

void cTavroAlertView::show(std::string title, std::string message, std::initializer_list<std::string> buttons) {
    // The alert's handler keeps this object alive until its tap (or the alert's dismissal) lets it go.
    ios::ShowAlert({std::move(title), std::move(message), std::vector<std::string>(buttons)},
                   [self = shared_from_this()](int index) { self->alertView_clickedButtonAtIndex(index); });
}

// The names are read at the tap, so a change made while the alert is up takes effect. Sixteen
// bytes hold any 32-bit index with its sign and terminator.
void cTavroAlertView::alertView_clickedButtonAtIndex(int buttonIndex) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", buttonIndex);
    SendPluginMessage(objectForButtonCB(), methodForButtonCB(), text);
}
