#pragma once

// The game's sharing and device helpers over the shell's plug-ins: mail and LINE links opened as URLs, SMS and
// Facebook composers, the installation identifier. Every share also sends the ad-attribution tracker's share event.
// The script-side web view object's failure message parse lives here too.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/util/UriEscape.h"

namespace Tovrin1::Sys {

using ::EscapeUri;
using ::EscapeUriData;

class SendSocialMessage {
public:
    static std::string MailUrl(const std::string& subject, const std::string& body);
    static std::string LineUrl(const std::string& text);
    static void sendEMail(const std::string& subject, const std::string& body);
    static void sendSms(const std::string& body);
    static void sendLine(const std::string& text);
    static void sendFacebook(const std::string& text);
    // Share events sent so far (the tracking client's send-event calls).
    static int ShareEventCount();
};

// The general pasteboard, through the shell's clipboard plug-in.
class Clipboard {
public:
    static void setText(const std::string& text);
};

class Device {
public:
    static bool isConnectedNetwork() { return true; }
    // "0000000000000" in an editor (platform 0 or 7), else the plug-in's identifier.
    static std::string getUiid(int32_t platform);
    // For the platform the player runs on (Application.platform).
    static std::string getUiid();
    // "0000000000000" in an editor, else the plug-in's vendor identifier ("" when the device has none).
    static std::string getIDFV(int32_t platform);
    // For the platform the player runs on, as getUiid().
    static std::string getIDFV();
    static void clearUiid();
    // The main screen's application frame in points (0 and 0 without a main screen).
    static void getScreenSize(int32_t& width, int32_t& height);
};

// The web view object's fail message "code|text|url": false when it has fewer than three parts or the code is not
// a number (the script side raises its index or format exception there).
bool ParseWebViewFailMessage(const std::string& message, int32_t& code, std::string& second, std::string& third);

} // namespace Tovrin1::Sys
