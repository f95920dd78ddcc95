#pragma once

class RenderTexture;

// Softens a screen-space shadow texture (the pre-pass collection of a soft directional shadow) with the built-in
// "Hidden/Shadow-ScreenBlurRotated" shader, or "Hidden/Shadow-ScreenBlur" without it: eight samples at offsets
// scaled by the light's softness and the window size. Returns a new pool temporary and releases the source; when
// neither shader exists the source comes back unblurred (hard shadows are better than none). Main thread only.
RenderTexture* BlurScreenShadowMap(RenderTexture* source, float cameraFar, float softness, float softnessFade);

// The window factor of the blur step: (width / 640) x (height / 480), kept within 1 to 2.
float ScreenShadowBlurWindowScale(float windowWidth, float windowHeight);

// Frees the blur materials (engine clean-up, tests).
void CleanupScreenShadowBlur();
