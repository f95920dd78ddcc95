#pragma once

// The camera's post-processing kit: PostEffectsBase (platform support checks and the effect's material made from
// its shader) and FastBloom, a bloom over a down-sampled, thresholded and blurred copy of the frame, drawn in the
// camera's OnRenderImage. The system layer's bloom switch assigns "Hidden/FastBloom" to fastBloomShader and enables
// the component per device. A frame whose checks fail passes through unchanged. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class Material;
class RenderTexture;
class Shader;
} // namespace TavroEngine

class PostEffectsBase : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(PostEffectsBase, TavroEngine::ScriptBehaviour)

public:
    // The virtual operations keep the kit's slot order: material handling, the engine messages and the support
    // checks, the drawing helper, then Main (empty), which an effect may override.

    // The effect's material: m2Create when it already uses a supported s, else a new unsaved one; none (and the
    // component switched off) for a missing or unsupported shader.
    virtual Obj<TavroEngine::Material> CheckShaderAndCreateMaterial(const Obj<TavroEngine::Shader>& s,
                                                                    const Obj<TavroEngine::Material>& m2Create);
    // The material without switching the component off: none for a missing shader (logged) or, silently, for an
    // unsupported one; m2Create when it already uses a supported s.
    virtual Obj<TavroEngine::Material> CreateMaterial(const Obj<TavroEngine::Shader>& s,
                                                      const Obj<TavroEngine::Material>& m2Create);
    virtual void OnEnable() { isSupported = true; }
    virtual bool CheckSupport() { return CheckSupport(false); }
    virtual bool CheckResources();
    virtual void Start() { CheckResources(); }
    virtual bool CheckSupport(bool needDepth);
    virtual bool CheckSupport(bool needDepth, bool needHdr);
    virtual bool Dx11Support() { return supportDX11; }
    virtual void ReportAutoDisable();
    // A shader of an effect no longer in the suite: logged, the effect switched off when the device cannot run
    // it; false in every case.
    virtual bool CheckShader(const Obj<TavroEngine::Shader>& s);
    virtual void NotSupported();
    // A frame one texel wide along the four edges of dest, with every pass of material.
    virtual void DrawBorder(const Obj<TavroEngine::RenderTexture>& dest, const Obj<TavroEngine::Material>& material);
    virtual void Main() {}
    bool get_isSupported() const { return isSupported; }

protected:
    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
};

class FastBloom : public PostEffectsBase {
    TAVRO_SCRIPT_CLASS(FastBloom, PostEffectsBase)

public:
    enum class Resolution : int32_t { Low = 0, High = 1 };
    enum class BlurType : int32_t { Standard = 0, Sgx = 1 };

    float threshhold = 0.25f;
    float intensity = 0.75f;
    float blurSize = 1.0f;
    Resolution resolution = Resolution::Low;
    int32_t blurIterations = 1;
    BlurType blurType = BlurType::Standard;
    Obj<TavroEngine::Shader> fastBloomShader;

    // What one frame draws: the buffer size, then each blit with its pass and the spread set before it.
    struct Blit {
        int32_t pass;
        float spread;
    };
    struct Plan {
        int32_t width;
        int32_t height;
        std::vector<Blit> blits;
    };
    Plan MakePlan(int32_t sourceWidth, int32_t sourceHeight) const;

    bool CheckResources() override;
    void Main() override {}
    Obj<TavroEngine::Material> Material() const { return fastBloomMaterial; }

    // The system layer's bloom switch over a hierarchy: every FastBloom of its active objects gets the shader and is
    // enabled, or, given none, disabled. Answers how many there were.
    static int32_t ApplyShader(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::Shader>& shader);
    static void InstallSysLinks();

private:
    virtual void OnDisable();
    virtual void OnRenderImage(const Obj<TavroEngine::RenderTexture>& source,
                               const Obj<TavroEngine::RenderTexture>& destination);

    Obj<TavroEngine::Material> fastBloomMaterial;
};

TAVRO_DECLARE_SCRIPT_TYPE(FastBloom::Resolution)
TAVRO_DECLARE_SCRIPT_TYPE(FastBloom::BlurType)
