#include "Classes/UI/SplashScreen.h"

#include <algorithm>
#include <numbers>

std::string LaunchImageName(const SplashSettings& s, int32_t orientation) {
    if (s.usesInterfaceFile)
        return std::string();
    std::string orientationPart;
    if (s.FollowsOrientation()) {
        const bool p = s.portrait || s.portraitUpsideDown;
        const bool l = s.landscapeLeft || s.landscapeRight;
        if ((orientation == 1 || orientation == 2) && p)
            orientationPart = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && l)
            orientationPart = "-Landscape";
        else
            orientationPart = p ? "-Portrait" : "-Landscape";
    }
    if (s.iPad) {
        const float scale = std::min(2.0f, s.scale);
        return std::string("LaunchImage") + (s.systemMajor >= 7 ? "-700" : "") + orientationPart +
               (scale > 1 ? "@2x" : "") + "~ipad";
    }
    const float scale = std::min(3.0f, s.scale);
    std::string scalePart = scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
    std::string version = s.systemMajor >= 7 ? "-700" : "";
    std::string size;
    const float w = s.screenWidth, h = s.screenHeight;
    if (w == 568 || h == 568) {
        size = "-568h";
    } else if (w == 667 || h == 667) {
        version = "-800";
        size = "-667h";
        if (s.scale > 2)
            scalePart = "@2x";
    } else if (w == 736 || h == 736) {
        version = "-800";
        size = "-736h";
    }
    return "LaunchImage" + version + orientationPart + size + scalePart;
}

int32_t InterfaceToScreenOrientation(int32_t interfaceOrientation) {
    return interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
}

int32_t InterfaceToScreenOrientationAndMask(int32_t interfaceOrientation, uint32_t* mask) {
    const int32_t o = InterfaceToScreenOrientation(interfaceOrientation);
    if (mask != nullptr)
        *mask = (interfaceOrientation >= 1 && interfaceOrientation <= 4) ? (1u << (o - 1)) : 1u;
    return o;
}

float RotationForOrientation(int32_t orientation) {
    switch (orientation) {
    case 2: return std::numbers::pi_v<float>;
    case 3: return std::numbers::pi_v<float> / 2;
    case 4: return -std::numbers::pi_v<float> / 2;
    default: return 0.0f;
    }
}

float RotationBetweenOrientations(int32_t from, int32_t to) {
    return RotationForOrientation(to) - RotationForOrientation(from);
}
