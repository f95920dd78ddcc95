#pragma once

// Low-level drawing of the post-processing kit: a quad in orthographic projection, a quad filling a camera's view
// at a distance, and a one-texel border, each with every pass of a material and the source as "_MainTex". No
// effect of the game calls them; the behaviour itself draws nothing. Main thread, inside or outside a camera's
// render.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

namespace TavroEngine {
class Camera;
class Material;
class RenderTexture;
} // namespace TavroEngine

class PostEffectsHelper : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(PostEffectsHelper, TavroEngine::ScriptBehaviour)
public:
    using RenderTextureRef = Obj<TavroEngine::RenderTexture>;
    using MaterialRef = Obj<TavroEngine::Material>;

    void Start() {}
    void Main() {}
    // Logs that it was called; draws nothing.
    void OnRenderImage(const RenderTextureRef& source, const RenderTextureRef& destination);

    // dest active, the quad (x1, y1)-(x2, y2) of the orthographic view at depth 0.1, textured top-down.
    static void DrawLowLevelQuad(float x1, float x2, float y1, float y2, const RenderTextureRef& source,
                                 const RenderTextureRef& dest, const MaterialRef& material);
    // The quad that fills the camera's view at distance `dist`, in its projection.
    static void DrawLowLevelPlaneAlignedWithCamera(float dist, const RenderTextureRef& source,
                                                   const RenderTextureRef& dest, const MaterialRef& material,
                                                   const Obj<TavroEngine::Camera>& cameraForProjectionMatrix);
    static void DrawBorder(const RenderTextureRef& dest, const MaterialRef& material);
};
