#pragma once

// The shadow keywords receivers are drawn with, and the device and quality checks around shadows. Main thread only.

// Whether the device collects directional shadows in screen space (a receiver pre-pass into a screen-sized
// texture): the device capability `hasScreenSpaceShadows`, which the GL ES devices and Metal leave off.
bool GetDeviceCollectsScreenSpaceShadows();

// "SHADOWS_OFF" on, the other six off.
void SetNoShadowKeywords();
// The keywords for a light type (0 spot, 1 directional, 2 point) and shadow type (0, 1, 2).
void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed);
// The device does not rule soft shadows out, the build allows them and the quality level allows hard and soft
// shadows at a distance above 0.
bool AreSoftShadowsAllowed();
// Shader level 20 or more, render textures with the Depth format, render to cube maps, non-power-of-two render
// textures.
bool SupportsShadows();
