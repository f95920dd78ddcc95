#pragma once

// The native alert that script code starts through showAlertInfo and showAlertConfirm (WebViewPlugin.h): it keeps
// the receiver's game object and method names, shows the platform alert with itself as the alert's delegate (the
// first title the cancel button), and when a button is tapped sends the button's index as decimal text ("0", "1")
// to the receiver through the engine's message queue (SendPluginMessage). The shown alert holds the only reference:
// the object is released once its button has been handled, or when the alerts are dismissed unanswered. The
// receiver's names may be read and set from any thread; showing and tapping happen on the main thread.

#include <memory>
#include <mutex>
#include <string>

class cTavroAlertView : public std::enable_shared_from_this<cTavroAlertView> {
public:
    static std::shared_ptr<cTavroAlertView> create();

    std::string objectForButtonCB() const;
    void setObjectForButtonCB(const std::string& name);
    std::string methodForButtonCB() const;
    void setMethodForButtonCB(const std::string& name);

    void showInfoWithTitle(const std::string& title, const std::string& message, const std::string& buttonTitle);
    void showConfirmWithTitle(const std::string& title, const std::string& message, const std::string& button0Title,
                              const std::string& button1Title);
    // The platform alert's delegate call.
    void alertView_clickedButtonAtIndex(int buttonIndex);

private:
    cTavroAlertView() = default;
    void show(std::string title, std::string message, std::initializer_list<std::string> buttons);

    mutable std::mutex m_Lock;
    std::string m_ObjectForButtonCB, m_MethodForButtonCB;
};
