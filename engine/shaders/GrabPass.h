#pragma once

#include <cstdint>

// Grab passes copy the current render target into a pooled render texture and publish it in the global sheet, under
// the pass's texture name or "_GrabTexture". Cameras and the texture pool live above this library: the render
// module installs a host that reaches them. Without a host (shader tools, parse-only tests) grab passes do nothing.
// Main thread only.
namespace Tincture {

class TexEnvTexture;

struct GrabCamera {
    int width = 0, height = 0; // size of the texture to take: the active render texture's, else the viewport's
    bool hdr = false;
    int viewport[4] = {};       // the camera's pixel viewport (x, y, width, height), rounded
    float projection[16] = {};  // the camera's projection matrix, column-major
};

class GrabPassHost {
public:
    virtual ~GrabPassHost() = default;
    // False when no camera is rendering.
    virtual bool GetCurrentCamera(GrabCamera& out) = 0;
    // A pooled render texture (0 when the pool gives none); textures are named by instance ID so that a texture the
    // pool destroyed meanwhile is simply not found.
    virtual int32_t TakeTexture(int width, int height, bool hdr) = 0;
    virtual void ReturnTexture(int32_t texture) = 0;
    // Copies the rectangle (x, y, width, height) of the current target into the texture, bilinear filtering.
    virtual void GrabInto(int32_t texture, const int rect[4]) = 0;
    virtual TexEnvTexture* GetTexture(int32_t texture) = 0;
};

void SetGrabPassHost(GrabPassHost* host);
GrabPassHost* GetGrabPassHost();

// Runs one grab pass: `grabTextureName` is the property to publish under, -1 for "_GrabTexture". An unnamed grab
// copies every time (its previous texture goes back to the pool); a named one copies once until the textures are
// released. `bottomLeftOrigin`: textures are addressed from the bottom (GL ES) or the projection is inverted.
void ApplyGrabPass(int32_t grabTextureName, bool bottomLeftOrigin);
// After a camera has rendered: every grab texture goes back to the pool.
void ReleaseGrabTextures();
// The pool is being emptied: drop the references without returning them.
void ForgetGrabTextures();

} // namespace Tincture
