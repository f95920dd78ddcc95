#pragma once

// Small plug-ins: the clipboard, the SMS and Facebook share sheets (recorded by the platform, ServiceEvents.h), the
// installation identifier kept in the keychain, the vendor identifier, the screen size and the ad-attribution
// tracker's event and payment reports (sent to the services' "/tracking/events" and "/tracking/payments" on their
// worker thread; without a services URL they go nowhere). Text results are heap copies (malloc) that the caller frees. Main thread.

#include <cstdint>
#include <string>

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
