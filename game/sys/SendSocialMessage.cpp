/*
 * Shares text through links or plug-in composers, and carries device, clipboard and web view data
 * between the game and the shell. Each of the four senders first opens its link or composer, then
 * calls SendShareEvent, which counts the share and reports it to the ad tracker. The identifier
 * getters answer a fixed text on editor platforms and otherwise take a heap text from the plug-in
 * and free it.
 */
#include "game/sys/SendSocialMessage.h"

#include <atomic>
#include <cstdlib>
#include <vector>

#include "engine/script/api/Application.h"
#include "game/data/session/GameConfig.h"
#include "game/data/util/Logger.h"
#include "game/network/PlatformServices.h"

extern "C" {
void* _SendSmsPlugin_Init(const char* body);
void _SendFacebookPlugin_Send(const char* text);
char* _GetUiid();
void _ClearUiid();
char* _GetIDFV();
void _ClipboardPlugin_setText(const char* text);
void _GetScreenSize(int32_t* width, int32_t* height);
}

namespace Tovrin1::Sys {

namespace {
std::atomic<int> g_ShareEvents{0};

void SendShareEvent() {
    // Counted before the tracker is called, so the number tells how many shares were started, not
    // how many reports arrived.
    ++g_ShareEvents;
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Share);
}

// Through the engine's open-URL operation, as every link the game opens.
void OpenSocialUrl(const std::string& url) {
    TavroEngine::Application::OpenURL(System::String::FromUTF8(url));
}

std::string TakeSocialText(char* text) {
    // Null becomes an empty string here, and std::free accepts null, so both cases share one path.
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

bool IsEditorPlatform(int32_t platform) { return platform == 0 || platform == 7; }
} // namespace

std::string SendSocialMessage::MailUrl(const std::string& subject, const std::string& body) {
    // Subject and body are escaped one at a time and joined afterwards, which keeps the URL's own
    // ? and & out of the escaping.
    return "mailto:?subject=" + EscapeUriData(subject) + "&body=" + EscapeUriData(body);
}

std::string SendSocialMessage::LineUrl(const std::string& text) {
    return "http://line.me/R/msg/text/?" + EscapeUri(text);
}

void SendSocialMessage::sendEMail(const std::string& subject, const std::string& body) {
    OpenSocialUrl(MailUrl(subject, body));
    SendShareEvent();
}

void SendSocialMessage::sendSms(const std::string& body) {
    _SendSmsPlugin_Init(body.c_str());
    SendShareEvent();
}

void SendSocialMessage::sendLine(const std::string& text) {
    OpenSocialUrl(LineUrl(text));
    SendShareEvent();
}

void SendSocialMessage::sendFacebook(const std::string& text) {
    _SendFacebookPlugin_Send(text.c_str());
    SendShareEvent();
}

int SendSocialMessage::ShareEventCount() { return g_ShareEvents; }

std::string Device::getUiid(int32_t platform) {
    return IsEditorPlatform(platform) ? "0000000000000" : TakeSocialText(_GetUiid());
}

std::string Device::getUiid() { return getUiid(int32_t(TavroEngine::Application::platform())); }

std::string Device::getIDFV(int32_t platform) {
    return IsEditorPlatform(platform) ? "0000000000000" : TakeSocialText(_GetIDFV());
}

std::string Device::getIDFV() { return getIDFV(int32_t(TavroEngine::Application::platform())); }

void Device::clearUiid() { _ClearUiid(); }

void Device::getScreenSize(int32_t& width, int32_t& height) { _GetScreenSize(&width, &height); }

void Clipboard::setText(const std::string& text) { _ClipboardPlugin_setText(text.c_str()); }

// The outputs are written only after the checks have passed, so a refused message leaves the
// caller's values as they were. "-2|timed out|page" gives -2, "timed out" and "page"; "5|x" and
// "abc|x|y" give false.
bool ParseWebViewFailMessage(const std::string& message, int32_t& code, std::string& second, std::string& third) {
    // One empty part to start with makes parts.back() valid from the first character on.
    std::vector<std::string> parts(1);
    for (char c : message) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    // strtol would read an empty first part as 0 and stop at the terminator, so it has to be
    // refused here. Parts after the third are ignored.
    if (parts.size() < 3 || parts[0].empty())
        return false;
    char* end = nullptr;
    const long value = std::strtol(parts[0].c_str(), &end, 10);
    // Text left after the digits, as in "12x", is refused. Where long has 64 bits, the range test
    // keeps the cast below from changing a large value.
    if (end == nullptr || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return false;
    code = int32_t(value);
    second = parts[1];
    third = parts[2];
    return true;
}

} // namespace Tovrin1::Sys
