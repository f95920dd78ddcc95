#pragma once

// Small plug-ins: the clipboard, the SMS composer and the Facebook share sheet (presented over the root view
// controller, platform/ios/SystemSheets.h), the
// installation identifier kept in the keychain, the vendor identifier, the screen size and the ad-attribution
// tracker's event and payment reports (sent to the services' "/tracking/events" and "/tracking/payments" on their
// worker thread; without a services URL they go nowhere). Text results are heap copies (malloc) that the caller frees. Main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ios/View.h"

namespace ios {
class MessageComposeViewController;
enum class ComposeResult : int32_t;
} // namespace ios

extern "C" {
void _ClipboardPlugin_setText(const char* text);
// A handle of the shown composer, or null when the device cannot send text messages.
void* _SendSmsPlugin_Init(const char* body);
void _SendFacebookPlugin_Send(const char* text);
char* _GetUiid();
void _ClearUiid();
void _GetScreenSize(int32_t* width, int32_t* height);
char* _GetIDFV();
// The tracking client: its debug information (carried by the start from then on), its start with the
// application's id and key, and its reports.
void _AdTrackingPlugin_OpenDebugInfo();
void _AdTrackingPlugin_Start(int32_t appId, const char* appKey);
void _AdTrackingPlugin_SendEvent(int32_t eventId);
void _AdTrackingPlugin_SendPayment(const char* itemName, int32_t quantity, const char* currency, double price);
// The debug memory display's queries: the resident memory in bytes (at most the int range), and the milliseconds of
// user CPU time since the previous successful call (the first call: since the process started); -1 when the system
// refuses the query.
int32_t getResidentSize();
int32_t getThreadTime();
}

// The installation identifier's keychain account ("uniqueInstallationIdentifier"), service = bundle identifier.
std::string InstallationIdentifier();
void ResetInstallationIdentifier();
// Whether this device can send text messages (a setting of the stand-in; default true).
void SetCanSendTextMessages(bool can);

// The SMS plug-in behind _SendSmsPlugin_Init: a hidden empty view with the root view controller's view's frame, added
// to that view, and a text-message composer for the body, presented modally from the root view controller; the
// composer's finish dismisses it whatever the result. Destroying it removes its view.
class SendSmsPlugin {
public:
    // Null when the device cannot send text messages (no composer is made).
    static SendSmsPlugin* initWithSmsBody(const std::string& body);
    ~SendSmsPlugin();
    SendSmsPlugin(const SendSmsPlugin&) = delete;
    SendSmsPlugin& operator=(const SendSmsPlugin&) = delete;
    void setVisibility(bool visible);
    void messageComposeViewControllerDidFinish(ios::MessageComposeViewController& controller,
                                               ios::ComposeResult result);
    const ios::View& HiddenView() const { return m_View; }
    ios::MessageComposeViewController* Composer() const { return m_Composer.get(); }

private:
    SendSmsPlugin();
    ios::View m_View;
    std::unique_ptr<ios::MessageComposeViewController> m_Composer;
};
