/*
 * Turns single key changes into what the game hears, a steering direction and a quit request.
 * OnKey first settles what belongs to a text field, then updates the held-key flags, and last
 * derives the up state and steering from those flags. Both are reported only when they differ from
 * what was last sent, so the object must see the releases as well as the presses.
 */
#include "platform/ios/KeyControls.h"

#include <cmath>

namespace ios {

namespace {

bool IsTypingKey(const std::string& name) {
    return name.size() == 1 || name == "space" || name == "backspace" || name == "return" || name == "enter" ||
           name == "escape" || name == "tab";
}

} // namespace

KeyControls::Result KeyControls::OnKey(const std::string& name, bool down, bool textEntry) {
    Result result;
    // Tested before the typing branch, which would take "q" as a character and return.
    if (name == "q" && down && textEntry && (m_LeftCtrl || m_RightCtrl))
        result.quit = true;
    if (down && textEntry && IsTypingKey(name)) {
        m_Typed.insert(name);
        return result;
    }
    if (!down && m_Typed.erase(name) != 0)
        return result;
    // A key that goes down while typing only types; its release still ends what it held before.
    const bool press = down && !textEntry;
    bool folded = false;
    if (name == "left" || name == "a" || name == "right" || name == "d") {
        bool& held = name == "left" ? m_Left : name == "a" ? m_A : name == "right" ? m_Right : m_D;
        if (press || !down)
            held = down;
    } else if (name == "space") {
        if (press || !down)
            m_Space = down;
    } else if (name == "up") {
        m_UpKey = down;
        folded = true;
    } else if (name == "left ctrl") {
        m_LeftCtrl = down;
    } else if (name == "right ctrl") {
        m_RightCtrl = down;
    } else if (name == "q" && down && (m_LeftCtrl || m_RightCtrl)) {
        result.quit = true;
    }
    if (!folded)
        result.keys.push_back({name, down});
    // With Space held, pressing and releasing the up arrow sends nothing more; "up" is released
    // once neither is down.
    const bool up = m_UpKey || m_Space;
    if (up != m_UpSent) {
        m_UpSent = up;
        result.keys.push_back({"up", up});
    }
    // Opposite keys cancel: left and right held together give 0, and letting go of left then gives
    // +1.
    const int steer = ((m_Right || m_D) ? 1 : 0) - ((m_Left || m_A) ? 1 : 0);
    if (steer != m_Steer) {
        m_Steer = steer;
        result.steerChanged = true;
    }
    result.steer = m_Steer;
    return result;
}

void KeyControls::SteerAttitude(int steer, float out[4]) {
    // A roll about the device's x axis: positive turns the landscape screen's right edge down.
    const double half = 0.5 * double(kSteerDegrees) * double(steer > 0 ? 1 : steer < 0 ? -1 : 0) * M_PI / 180.0;
    // A quaternion takes half the angle: +1 is 30 degrees, so x is sin 15 = 0.259 and w is cos 15
    // = 0.966.
    out[0] = float(std::sin(half));
    out[1] = 0.0f;
    out[2] = 0.0f;
    out[3] = float(std::cos(half));
}

} // namespace ios
