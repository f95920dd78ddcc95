/*
 * Translates between key codes and key names through two maps, one for each direction. The
 * code-to-name map is filled first, range by range, and the other is derived from it, so a new key
 * needs adding only in FillKeyToName. Both lookups build the tables if they are absent, which also
 * means that a lookup after DestroyKeyNameTables creates them again.
 */
#include "engine/player/KeyNames.h"

#include <cstdio>
#include <map>

namespace {

std::map<int32_t, std::string>* gKeyToName = nullptr;
std::map<std::string, int32_t>* gNameToKey = nullptr;
// KeyToString returns a reference, so its miss case needs a string that outlives the call.
const std::string gNoName;

struct NamedRange {
    int32_t firstCode;
    const char* const* names;
    int32_t count;
};

const char* const kControlNames[] = {"backspace", "tab", "clear", "return", "pause", "escape", "space"};
// Paired by index with kControlNames, so both arrays must change together.
const int32_t kControlCodes[] = {8, 9, 12, 13, 19, 27, 32};
const char* const kKeypadNames[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};
const char* const kNavigationNames[] = {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"};
const char* const kModifierNames[] = {"numlock",     "caps lock", "scroll lock", "right shift", "left shift",
                                      "right ctrl",  "left ctrl", "right alt",   "left alt",    "right cmd",
                                      "left cmd",    "left super", "right super", "alt gr",     "compose",
                                      "help",        "print screen", "sys req",   "break",      "menu",
                                      "power",       "euro",      "undo"};

void Insert(int32_t code, const std::string& name) {
    (*gKeyToName)[code] = name;
}

void FillKeyToName() {
    char buffer[32];
    for (size_t i = 0; i < sizeof(kControlCodes) / sizeof(kControlCodes[0]); ++i)
        Insert(kControlCodes[i], kControlNames[i]);
    // Printable characters name themselves. The range starts at 33 because 32 is already listed as
    // "space".
    for (int32_t code = 33; code <= 122; ++code) {
        if (code == 37 || (code >= 65 && code <= 90))
            continue; // '%' and the upper-case letters have no key
        Insert(code, std::string(1, char(code)));
    }
    Insert(127, "delete");
    for (int32_t code = 160; code <= 255; ++code) {
        std::snprintf(buffer, sizeof(buffer), "world %d", code - 160);
        Insert(code, buffer);
    }
    for (int32_t digit = 0; digit <= 9; ++digit) {
        std::snprintf(buffer, sizeof(buffer), "[%d]", digit);
        Insert(256 + digit, buffer);
    }
    // The literal counts here and below must match their name arrays, and the ranges must not
    // overlap: keypad 266 to 272, navigation 273 to 281, function keys 282 to 296, modifiers 300
    // to 322, mouse 323 to 329.
    for (int32_t i = 0; i < 7; ++i)
        Insert(266 + i, kKeypadNames[i]);
    for (int32_t i = 0; i < 9; ++i)
        Insert(273 + i, kNavigationNames[i]);
    for (int32_t i = 1; i <= 15; ++i) {
        std::snprintf(buffer, sizeof(buffer), "f%d", i);
        Insert(281 + i, buffer);
    }
    for (int32_t i = 0; i < 23; ++i)
        Insert(300 + i, kModifierNames[i]);
    for (int32_t i = 0; i <= 6; ++i) {
        std::snprintf(buffer, sizeof(buffer), "mouse %d", i);
        Insert(kMouseButtonKeyBase + i, buffer);
    }
    for (int32_t joystick = 0; joystick <= 11; ++joystick) {
        for (int32_t button = 0; button < kJoystickButtonsPerJoystick; ++button) {
            if (joystick == 0)
                std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            else
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
            // Joystick 0 is the unnumbered form. "joystick 2 button 5" is 330 + 40 + 5 = 375, and
            // the last code, for joystick 11 button 19, is 569, just below kKeyCodeCount.
            Insert(kJoystickButtonKeyBase + kJoystickButtonsPerJoystick * joystick + button, buffer);
        }
    }
}

} // namespace

void BuildKeyNameTables() {
    // This one pointer stands for both tables, which are created and destroyed together.
    if (gKeyToName != nullptr)
        return;
    gKeyToName = new std::map<int32_t, std::string>();
    gNameToKey = new std::map<std::string, int32_t>();
    FillKeyToName();
    // The walk goes in ascending code order and emplace does not overwrite, so a name given to two
    // codes would map to the lower one.
    for (const auto& entry : *gKeyToName)
        gNameToKey->emplace(entry.second, entry.first);
}

void DestroyKeyNameTables() {
    delete gKeyToName;
    delete gNameToKey;
    gKeyToName = nullptr;
    gNameToKey = nullptr;
}

int32_t StringToKey(const std::string& name) {
    BuildKeyNameTables();
    const auto found = gNameToKey->find(name);
    return found != gNameToKey->end() ? found->second : 0;
}

const std::string& KeyToString(int32_t code) {
    BuildKeyNameTables();
    const auto found = gKeyToName->find(code);
    return found != gKeyToName->end() ? found->second : gNoName;
}
