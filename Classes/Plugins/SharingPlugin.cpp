#include "Classes/Plugins/SharingPlugin.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <fstream>
#include <memory>
#include <vector>

#include "Classes/Plugins/PluginMessages.h"
#include "Classes/Tavro/DeviceSettings.h"
#include "Classes/TavroAppController.h"
#include "platform/ios/Device.h"
#include "platform/ios/Keychain.h"
#include "platform/ios/Screen.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/ServiceEvents.h"
#include "platform/ios/SystemSheets.h"
#include "platform/ios/View.h"
#include "platform/ios/Window.h"

namespace {

constexpr const char* kZeroUuid = "00000000-0000-0000-0000-000000000000";

// What the composers are presented from: the application controller's root view controller (not the key window's,
// which is another while the splash screen or another display's window is key).
ios::ViewController* SharingRootController() {
    TavroAppController* app = TavroAppController::Current();
    return app != nullptr ? app->rootViewController() : nullptr;
}

// The service share sheets made so far; one that has been taken down goes when the next is made.
std::vector<std::unique_ptr<ios::ComposeServiceViewController>>& ShareSheets() {
    static auto* sheets = new std::vector<std::unique_ptr<ios::ComposeServiceViewController>>();
    return *sheets;
}

std::string SharingBundleId() { return ios::Bundle::Main().InfoString("CFBundleIdentifier").value_or(""); }

std::string NewRandomUuid() {
    unsigned char b[16] = {};
    std::ifstream random("/dev/urandom", std::ios::binary);
    random.read(reinterpret_cast<char*>(b), sizeof b);
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

} // namespace

void SetCanSendTextMessages(bool can) { ios::MessageComposeViewController::SetCanSendText(can); }

SendSmsPlugin* SendSmsPlugin::initWithSmsBody(const std::string& body) {
    auto plugin = std::unique_ptr<SendSmsPlugin>(new SendSmsPlugin());
    if (!ios::MessageComposeViewController::CanSendText())
        return nullptr;
    plugin->m_Composer = std::make_unique<ios::MessageComposeViewController>();
    plugin->m_Composer->SetText(body);
    SendSmsPlugin* self = plugin.get();
    plugin->m_Composer->messageComposeDelegate = [self](ios::MessageComposeViewController& controller,
                                                        ios::ComposeResult result) {
        self->messageComposeViewControllerDidFinish(controller, result);
    };
    if (ios::ViewController* root = SharingRootController())
        root->PresentViewController(plugin->m_Composer.get(), true);
    // The handle goes to script code, which never gives it back: the plug-in stays, as the platform's would.
    return plugin.release();
}

SendSmsPlugin::SendSmsPlugin() : m_View(ios::Rect()) {
    m_View.SetHidden(true);
    if (ios::ViewController* root = SharingRootController(); root != nullptr && root->GetView() != nullptr) {
        m_View.SetFrame(root->GetView()->Frame());
        root->GetView()->AddSubview(&m_View);
    }
}

SendSmsPlugin::~SendSmsPlugin() {
    if (m_Composer != nullptr && m_Composer->PresentingViewController() != nullptr)
        m_Composer->PresentingViewController()->DismissViewController(false);
    m_View.RemoveFromSuperview();
}

void SendSmsPlugin::setVisibility(bool visible) {
    m_View.SetHidden(!visible);
}

void SendSmsPlugin::messageComposeViewControllerDidFinish(ios::MessageComposeViewController& controller,
                                                          ios::ComposeResult) {
    // Whatever the result: the composer goes, and the result is not reported.
    if (ios::ViewController* presenting = controller.PresentingViewController())
        presenting->DismissViewController(true);
}

namespace {

constexpr const char* kIdentifierKey = "uniqueInstallationIdentifier";

// The keychain query as the platform writes it, on one line: item class, service, account and generic attribute,
// the accessibility when one is given, and the item data. The data is the installation identifier (a vendor
// identifier or a random one), so it is masked, by its length only: no identifier of the device reaches the log.
std::string KeychainQueryText(bool afterFirstUnlock, const std::string* data) {
    std::string text = std::string("{acct = ") + kIdentifierKey + "; class = genp; gena = " + kIdentifierKey + "; ";
    if (afterFirstUnlock)
        text += "pdmn = ck; ";
    text += "svce = \"" + SharingBundleId() + "\"";
    if (data != nullptr)
        text += "; v_Data = <masked, " + std::to_string(data->size()) + " bytes>";
    return text + "}";
}

} // namespace

std::string InstallationIdentifier() {
    std::string stored;
    if (ios::KeychainCopy(SharingBundleId(), kIdentifierKey, &stored) == ios::kKeychainSuccess)
        return stored;
    const std::optional<std::string> vendor = GetVendorIdentifier();
    std::string id = vendor.value_or("");
    if (id.empty() || id == kZeroUuid) {
        // Only a missing, empty or all-zero value gets here: nothing that identifies the device.
        std::printf("[ERROR] Invalid UIID key: %s\n", vendor ? vendor->c_str() : "(null)");
        id = NewRandomUuid();
    }
    // Readable from the first unlock on where the system has the attribute (4.0), so a start in the background
    // after a restart of a locked device still finds the stored identifier.
    const bool afterFirstUnlock = ios::Device::Current().SystemVersionAtLeast("4.0");
    const int32_t status =
        ios::KeychainAdd(SharingBundleId(), kIdentifierKey, id,
                         afterFirstUnlock ? ios::KeychainAccessible::kAfterFirstUnlock
                                          : ios::KeychainAccessible::kWhenUnlocked);
    if (status != ios::kKeychainSuccess)
        std::printf("[ERROR] Couldn't add the Keychain Item. result = %ld query = %s\n", long(status),
                    KeychainQueryText(afterFirstUnlock, &id).c_str());
    return id;
}

void ResetInstallationIdentifier() {
    const int32_t status = ios::KeychainDelete(SharingBundleId(), kIdentifierKey);
    if (status == ios::kKeychainSuccess || status == ios::kKeychainItemNotFound)
        std::printf("[INFO]  Unique Installation Identifier is successfully reset.\n");
    else
        std::printf("[ERROR] Coudn't delete the Keychain Item. result = %ld query = %s\n", long(status),
                    KeychainQueryText(false, nullptr).c_str());
}

extern "C" {

// A missing text is taken as empty rather than stopping the program.
void _ClipboardPlugin_setText(const char* text) { ios::SetPasteboardText(text != nullptr ? text : ""); }

void* _SendSmsPlugin_Init(const char* body) {
    return SendSmsPlugin::initWithSmsBody(body != nullptr ? body : "");
}

void _SendFacebookPlugin_Send(const char* text) {
    auto& sheets = ShareSheets();
    sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                [](const auto& sheet) { return sheet->PresentingViewController() == nullptr; }),
                 sheets.end());
    auto sheet = std::make_unique<ios::ComposeServiceViewController>("facebook");
    sheet->SetText(text != nullptr ? text : "");
    ios::ViewController* root = SharingRootController();
    if (root != nullptr && root->PresentViewController(sheet.get(), true))
        sheets.push_back(std::move(sheet));
}

char* _GetUiid() {
    std::string id = InstallationIdentifier();
    if (id == kZeroUuid) {
        ResetInstallationIdentifier();
        id = InstallationIdentifier();
        if (id == kZeroUuid)
            id.clear();
    }
    return PluginHeapCopy(id);
}

void _ClearUiid() { ResetInstallationIdentifier(); }

void _GetScreenSize(int32_t* width, int32_t* height) {
    ios::Screen* screen = ios::Screen::Main();
    const ios::Rect frame = screen != nullptr ? screen->ApplicationFrame() : ios::Rect();
    if (width != nullptr)
        *width = int32_t(frame.size.width);
    if (height != nullptr)
        *height = int32_t(frame.size.height);
}

char* _GetIDFV() { return PluginHeapCopy(GetVendorIdentifier().value_or("")); }

namespace {
bool g_AdTrackingDebugInfo = false;
} // namespace

void _AdTrackingPlugin_OpenDebugInfo() { g_AdTrackingDebugInfo = true; }

void _AdTrackingPlugin_Start(int32_t appId, const char* appKey) {
    if (ios::ServicesBaseUrl().empty())
        return;
    std::string key = appKey != nullptr ? appKey : "";
    const bool debug = g_AdTrackingDebugInfo;
    ios::RunServiceTask([appId, key, debug] {
        ios::JsonValue body = ios::JsonObject();
        ios::JsonSet(body, "app_id", ios::JsonNumber(appId));
        ios::JsonSet(body, "app_key", ios::JsonString(key));
        ios::JsonSet(body, "debug", ios::JsonBool(debug));
        ios::ServicePost("/tracking/start", ios::WriteJson(body));
    });
}

void _AdTrackingPlugin_SendEvent(int32_t eventId) {
    // The report is fire-and-forget: its answer is not read, so a missing tracker costs the game nothing. One made
    // while no services address is set goes nowhere, also when an address is set before the worker reaches it.
    if (ios::ServicesBaseUrl().empty())
        return;
    ios::RunServiceTask([eventId] {
        ios::JsonValue body = ios::JsonObject();
        ios::JsonSet(body, "event_id", ios::JsonNumber(eventId));
        ios::ServicePost("/tracking/events", ios::WriteJson(body));
    });
}

void _AdTrackingPlugin_SendPayment(const char* itemName, int32_t quantity, const char* currency, double price) {
    if (ios::ServicesBaseUrl().empty())
        return;
    std::string item = itemName != nullptr ? itemName : "";
    std::string code = currency != nullptr ? currency : "";
    ios::RunServiceTask([item, quantity, code, price] {
        ios::JsonValue body = ios::JsonObject();
        ios::JsonSet(body, "item_name", ios::JsonString(item));
        ios::JsonSet(body, "quantity", ios::JsonNumber(quantity));
        ios::JsonSet(body, "currency", ios::JsonString(code));
        ios::JsonSet(body, "price", ios::JsonNumber(price));
        ios::ServicePost("/tracking/payments", ios::WriteJson(body));
    });
}

} // extern "C"

namespace {
int64_t s_PreviousCpuMilliseconds = 0;
} // namespace

extern "C" int32_t getResidentSize() {
    const std::optional<uint64_t> bytes = ios::Device::Current().ResidentMemoryBytes();
    if (!bytes)
        return -1;
    return int32_t(std::min<uint64_t>(*bytes, uint64_t(INT32_MAX)));
}

extern "C" int32_t getThreadTime() {
    const std::optional<int64_t> now = ios::Device::Current().UserCpuMilliseconds();
    if (!now)
        return -1;
    const int64_t spent = *now - s_PreviousCpuMilliseconds;
    s_PreviousCpuMilliseconds = *now;
    return int32_t(std::clamp<int64_t>(spent, 0, INT32_MAX));
}
