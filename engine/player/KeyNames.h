#pragma once

#include <cstdint>
#include <string>

// Key codes 0 to 569 and their names. Code 0 means no key; mouse button n is 323 + n; "joystick button B" is 330 + B
// and "joystick J button B" is 330 + 20 * J + B.
constexpr int32_t kKeyCodeCount = 570;
constexpr int32_t kMouseButtonKeyBase = 323;
constexpr int32_t kJoystickButtonKeyBase = 330;
constexpr int32_t kJoystickButtonsPerJoystick = 20;

// Fills both name tables (once; later calls return at once). Run by the input manager's class start-up; the lookups
// build the tables themselves when called before it, so a key lookup never silently misses.
void BuildKeyNameTables();
// Frees the tables (input manager's class clean-up).
void DestroyKeyNameTables();

// Exact, case-sensitive lookup; 0 for a name not in the table.
int32_t StringToKey(const std::string& name);
// The code's name; empty for a code without one.
const std::string& KeyToString(int32_t code);
