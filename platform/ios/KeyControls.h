#pragma once

#include <set>
#include <string>
#include <vector>

namespace ios {

// What a desktop keyboard adds to a phone's input: the keys a person reaches for are turned into what the game
// already reads on the phone, so the window and an input file's `key` events drive the game the same way.
//
//  - Left / A and Right / D tilt the device (rolled `kSteerDegrees` about its x axis while held, level again when
//    released): the chase steers by tilt.
//  - Space is also the up arrow (the game's vertical axis jumps on it, as the down arrow slides).
//  - Ctrl+Q quits.
//
// Every key still reaches the game under its own name as well (the menus' back key is "a"); only the up arrow's own
// events are folded into the combined up state so that the game never sees "up" released while Space holds it.
// While a text field has the focus (the soft keyboard is up) no key steers or jumps, and the keys the keyboard takes
// (characters, Space, Backspace, Return, Enter, Escape, Tab) are the keyboard's alone, as a phone's on-screen keys
// are: the game does not hear them (typing "a" in the name would otherwise be the menus' back key). A key that went
// down before the field took the focus is still heard going up.
class KeyControls {
public:
    static constexpr float kSteerDegrees = 30.0f; // the tilt at which the chase's steering grade is full

    struct Key {
        std::string name;
        bool down = false;
        bool operator==(const Key& other) const { return name == other.name && down == other.down; }
    };
    struct Result {
        std::vector<Key> keys; // what the game hears, in order
        bool steerChanged = false;
        int steer = 0;     // -1 left, 0 level, +1 right (valid when steerChanged)
        bool quit = false; // Ctrl+Q went down
    };

    // One key change by engine key name. `textEntry`: a text field has the focus.
    Result OnKey(const std::string& name, bool down, bool textEntry);
    int Steer() const { return m_Steer; }
    // The device's attitude for a steering state, as x, y, z, w.
    static void SteerAttitude(int steer, float out[4]);
    void Reset() { *this = KeyControls(); }

private:
    bool m_Left = false, m_A = false, m_Right = false, m_D = false;
    bool m_UpKey = false, m_Space = false, m_UpSent = false;
    bool m_LeftCtrl = false, m_RightCtrl = false;
    int m_Steer = 0;
    std::set<std::string> m_Typed; // keys that went down into a text field: their release is the keyboard's too
};

} // namespace ios
