#pragma once

// Camera image effects beside the bloom (FastBloom.h): MobileHDR, a luminance-adapted bloom over a chain of
// halving reductions; GlowEffect, a glow from a replacement render or from the frame's alpha, blurred at a fixed
// size; MotionBlur2 with CameraInfo and MotionBlurObject, an accumulation blur of the frame, of its alpha, of
// per-object velocities or a velocity view; GlowColorAnimation, a glow tint swinging between two colours. Each runs
// in its camera's OnRenderImage; every intermediate buffer comes from the temporary pool and goes back in the same
// frame; what an enable creates (materials, textures, hidden cameras) its disable destroys. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace TavroEngine {
class Camera;
class Material;
class Renderer;
class RenderTexture;
class Shader;
class Texture;
class Transform;
} // namespace TavroEngine

class MobileHDR : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MobileHDR, TavroEngine::ScriptBehaviour)
public:
    int32_t gameResolutionDivider = 1;
    int32_t initialSampling = 2;
    int32_t blurSampling = 3;
    float bloomStrength = 1.0f;
    float bloomSourceLumThreshold = 0.15f;
    float bloomApplicationLumThreshold = 0.85f;
    float luminanceAdaptationStrength = 1.0f;
    float targetAverageLuminance = 0.37f;
    float maxLuminanceMultiplier = 4.0f;
    float minLuminanceMultiplier = 0.25f;
    Obj<TavroEngine::Shader> shaderHDR;

    // The reduction chain for a source size: each level's size in order (level 1 first), the index of the bloom
    // level in it (-1: none) and whether the chain stopped there.
    struct Plan {
        std::vector<std::pair<int32_t, int32_t>> levels;
        int32_t bloomLevel = -1;
    };
    Plan MakePlan(int32_t sourceWidth, int32_t sourceHeight) const;
    Obj<TavroEngine::Material> HDRMaterial();
    bool HasMaterial() const;

private:
    void Start();
    void OnEnable() {}
    void OnDisable();
    void OnRenderImage(const Obj<TavroEngine::RenderTexture>& sourceRT,
                       const Obj<TavroEngine::RenderTexture>& destinationRT);

    Obj<TavroEngine::Material> _HDRMaterial;
};

class GlowEffect : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GlowEffect, TavroEngine::ScriptBehaviour)
public:
    // Nested: the engine has a blend mode of its own at global scope (the script names stay "GlowMode" and
    // "BlendMode").
    enum class GlowMode : int32_t { Glow = 0, AlphaGlow = 1, SimpleGlow = 2, SimpleAlphaGlow = 3 };
    enum class BlendMode : int32_t { Additive = 0, Multiply = 1, Screen = 2 };

    Obj<TavroEngine::Material> glowMaterial;
    Obj<TavroEngine::Shader> glowReplaceShader;
    GlowMode glowMode = GlowMode::Glow;
    BlendMode blendMode = BlendMode::Additive;
    int32_t downsampleSize = 256;
    int32_t blurIterations = 4;
    float blurSpread = 1.0f;
    float glowStrength = 1.2f;
    TavroEngine::Color glowColorMultiplier = TavroEngine::Color::white();

    // The buffer (0 = A, 1 = B) the blur chain ends in, which is bound as "_Glow".
    static int32_t GlowBuffer(int32_t iterations) { return iterations % 2 == 1 ? 1 : 0; }
    // Where calculateGlow's passes go: null is Graphics::Blit; a test puts a recorder here.
    using BlitFunction = std::function<void(const Obj<TavroEngine::Texture>& source,
                                            const Obj<TavroEngine::RenderTexture>& destination, int32_t pass)>;
    static inline BlitFunction GlowBlit;
    Obj<TavroEngine::Camera> ShaderCamera() const { return shaderCamera; }
    Obj<TavroEngine::RenderTexture> ReplaceTexture() const { return replaceRenderTexture; }
    void calculateGlow(const Obj<TavroEngine::RenderTexture>& source,
                       const Obj<TavroEngine::RenderTexture>& destination);

private:
    void Start();
    void OnEnable();
    void OnDisable();
    void OnPreRender();
    void OnRenderImage(const Obj<TavroEngine::RenderTexture>& source,
                       const Obj<TavroEngine::RenderTexture>& destination) {
        calculateGlow(source, destination);
    }
    static void disableShaderKeywords();
    bool EvenMode() const { return int32_t(glowMode) % 2 == 0; }

    Obj<TavroEngine::Camera> shaderCamera;
    Obj<TavroEngine::RenderTexture> replaceRenderTexture;
};
using GlowMode = GlowEffect::GlowMode;

class GlowColorAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(GlowColorAnimation, TavroEngine::ScriptBehaviour)
public:
    TavroEngine::Color colorA;
    TavroEngine::Color colorB;
    float speed = 0;
    Obj<TavroEngine::Material> glowMaterial;

private:
    void Update();
};

enum class MotionBlurType : int32_t { Full = 0, Alpha = 1, PerObject = 2, Velocity = 3 };

class MotionBlur2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MotionBlur2, TavroEngine::ScriptBehaviour)
public:
    // Subscribers told before (true) and after (false) each render of a velocity camera, in the order added.
    using OnMotionRenderEvent = std::function<void(bool)>;
    static int32_t add_OnMotionRender(OnMotionRenderEvent value);
    static void remove_OnMotionRender(int32_t token);
    static size_t SubscriberCount();

    Obj<TavroEngine::Material> motionBlurMaterial;
    Obj<TavroEngine::Shader> velocityReplaceShader;
    MotionBlurType mode = MotionBlurType::Full;
    float motionBlurAmount = 0.7f;
    int32_t extraBlurIterations = 2;
    float extraBlurSpread = 1.0f;

    // "_MotionBlurAmount" for a mode and amount.
    static float ShaderAmount(MotionBlurType mode, float amount);
    // The extra blur's steps: for each, whether it draws into the blur buffer (true) or back into the source; and
    // whether a final copy back is needed.
    static std::vector<bool> ExtraBlurSteps(int32_t iterations, bool& copyBack);
    Obj<TavroEngine::Camera> VelocityCamera() const { return velocityCamera; }
    Obj<TavroEngine::RenderTexture> Accumulation() const { return accumulation; }
    void calculateMotionBlur(const Obj<TavroEngine::RenderTexture>& source,
                             const Obj<TavroEngine::RenderTexture>& destination);

private:
    void OnEnable();
    void OnDisable();
    void OnPreRender();
    void OnPostRender();
    void OnRenderImage(const Obj<TavroEngine::RenderTexture>& source,
                       const Obj<TavroEngine::RenderTexture>& destination) {
        calculateMotionBlur(source, destination);
    }
    void checkAndApplyBlur(const Obj<TavroEngine::RenderTexture>& source, bool fromAlpha);
    static void Notify(bool preRender);
    bool VelocityModes() const { return mode == MotionBlurType::PerObject || mode == MotionBlurType::Velocity; }

    Obj<TavroEngine::Camera> velocityCamera;
    TavroEngine::Rect normalizedRect = TavroEngine::Rect(0, 0, 1, 1);
    Obj<TavroEngine::RenderTexture> accumulation;
    Obj<TavroEngine::RenderTexture> velocity;
    Obj<TavroEngine::RenderTexture> prev;
    Obj<TavroEngine::RenderTexture> blur;
    bool initTex = false;
};

// The camera's view-projection of this frame and the last, shared by every object of the scene.
class CameraInfo : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(CameraInfo, TavroEngine::ScriptBehaviour)
public:
    static TavroEngine::Matrix4x4 VPMatrix() { return s_VP; }
    static TavroEngine::Matrix4x4 PrevVPMatrix() { return s_PrevVP; }
    // projection × view, the projection first adjusted for a Direct3D device.
    static TavroEngine::Matrix4x4 ViewProjection(TavroEngine::Matrix4x4 projection, const TavroEngine::Matrix4x4& view,
                                                 bool direct3D);

private:
    void Awake();
    void Update();
    void updateCurrentMatrices();

    bool isDirect3D = false;
    static inline TavroEngine::Matrix4x4 s_VP = TavroEngine::Matrix4x4::identity();
    static inline TavroEngine::Matrix4x4 s_PrevVP = TavroEngine::Matrix4x4::identity();
};

class MotionBlurObject : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(MotionBlurObject, TavroEngine::ScriptBehaviour)
public:
    void OnMotionRender(bool preRender);
    bool Subscribed() const { return m_Token >= 0; }

private:
    void Start();
    void OnEnable();
    void OnDisable();

    TavroEngine::Matrix4x4 prevModelMatrix = TavroEngine::Matrix4x4::identity();
    Obj<TavroEngine::Material> thisMaterial;
    Obj<TavroEngine::Transform> thisTransform;
    Obj<TavroEngine::Renderer> thisRenderer;
    int32_t m_Token = -1;
};

TAVRO_DECLARE_SCRIPT_TYPE(GlowEffect::GlowMode)
TAVRO_DECLARE_SCRIPT_TYPE(GlowEffect::BlendMode)
TAVRO_DECLARE_SCRIPT_TYPE(MotionBlurType)
