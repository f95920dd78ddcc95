/*
 * Checks the table that links key names and key codes in both directions. An unknown name gives
 * code 0, and a code without a name or out of range gives an empty string, so neither lookup fails
 * outright.
 */
#include "engine/player/KeyNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

std::string JoystickButtonName(int joystick, int button) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
    return buffer;
}

TEST(KeyNamesTest, NameToCode) {
    // Names are case-sensitive. Each of the 11 joysticks has 20 button codes from 350 on, so
    // joystick 11, button 19 is 350 + 10 * 20 + 19 = 569, and joystick 12 is unknown.
    const struct {
        std::string name;
        int32_t code;
    } cases[] = {
        {"space", 32},          {"mouse 0", 323},         {"joystick button 0", 330}, {JoystickButtonName(1, 0), 350},
        {JoystickButtonName(11, 19), 569}, {JoystickButtonName(12, 0), 0}, {"Space", 0}, {"%", 0},
        {"", 0},                {"a", 97},                {"0", 48},                  {"world 95", 255},
        {"[9]", 265},           {"equals", 272},          {"page down", 281},         {"f15", 296},
        {"undo", 322},          {"mouse 6", 329},         {"delete", 127},            {"backspace", 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToKey(c.name), c.code) << '"' << c.name << '"';
}

TEST(KeyNamesTest, CodeToName) {
    const struct {
        int32_t code;
        const char* name;
    } cases[] = {{37, ""},  {65, ""},       {0, ""},     {92, "\\"},  {274, "down"}, {-1, ""}, {570, ""},
                 {297, ""}, {160, "world 0"}, {300, "numlock"}, {349, "joystick button 19"}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyToString(c.code), c.name) << c.code;
}

TEST(KeyNamesTest, EveryNameIsUniqueAndRoundTrips) {
    std::set<std::string> names;
    int named = 0;
    for (int32_t code = 0; code < kKeyCodeCount; ++code) {
        const std::string& name = KeyToString(code);
        if (name.empty())
            continue;
        ++named;
        // The insertion reports false for a name already seen.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(StringToKey(name), code) << name;
    }
    // Codes without a name are skipped above, so this total is what notices a name lost from the
    // table.
    EXPECT_EQ(named, 478);
}

} // namespace
