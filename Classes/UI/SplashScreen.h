#pragma once

// The splash screen's rules: which launch picture the shell shows while the engine starts (the same one the system
// showed at launch), and the small orientation helpers the shell's controllers share. The picture itself is a
// bundle resource found by name; a missing one shows nothing.

#include <cstdint>
#include <string>

struct SplashSettings {
    bool portrait = true, portraitUpsideDown = false, landscapeRight = false, landscapeLeft = false;
    bool iPad = false;
    float screenWidth = 320, screenHeight = 568, scale = 2; // main screen bounds in points
    int systemMajor = 8;
    bool usesInterfaceFile = false; // "LaunchScreen" on system 8 or later on a phone
    // The splash rotates with the interface on an iPad or a 736-point screen.
    bool FollowsOrientation() const { return iPad || screenWidth == 736 || screenHeight == 736; }
};

// The launch image's resource name (without ".png") for a screen orientation 1..4; empty when the interface file
// is used instead.
std::string LaunchImageName(const SplashSettings& settings, int32_t orientation);

// Interface orientation 1..4 to screen orientation (1 for anything else), with the orientation's mask.
int32_t InterfaceToScreenOrientation(int32_t interfaceOrientation);
int32_t InterfaceToScreenOrientationAndMask(int32_t interfaceOrientation, uint32_t* mask);

// Rotation angle in radians for a screen orientation (pi for 2, pi/2 for 3, -pi/2 for 4, else 0), and the rotation
// between two orientations.
float RotationForOrientation(int32_t orientation);
float RotationBetweenOrientations(int32_t from, int32_t to);
