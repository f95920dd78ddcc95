/*
 * Draws a luminance-corrected bloom, a glow and a motion blur as chains of blits over the camera's
 * frame. MobileHDR works with temporary buffers and a material made on demand, while GlowEffect
 * and MotionBlur2 create textures and, in some modes, a hidden camera in OnEnable and destroy them
 * in OnDisable. For velocity, CameraInfo keeps the current and previous view-projection matrices,
 * and MotionBlur2 notifies its subscribers before and after rendering. MotionBlurObject answers by
 * passing its matrices to its material and then storing its model matrix for the next frame.
 */
#include "game/effects/ImageEffects.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector4.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace TavroEngine;

namespace {

// Hidden, not saved, not editable.
constexpr TavroEngine::HideFlags kHiddenUnsaved = TavroEngine::HideFlags(13);

System::String S(const char16_t* text) {
    return System::String(text);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A device texture of the given size: 32-bit ARGB, clamped, no mip maps, bilinear.
Obj<RenderTexture> MakeTexture(int32_t w, int32_t h, int32_t depth, bool settings) {
    const Obj<RenderTexture> rt = RenderTexture::Create(w, h, depth, RenderTextureFormat::ARGB32);
    if (settings) {
        rt->set_wrapMode(TextureWrapMode::Clamp);
        rt->set_useMipMap(false);
        rt->set_isPowerOfTwo(false);
        rt->set_filterMode(FilterMode::Bilinear);
    }
    rt->Create();
    return rt;
}

// A hidden camera on its own hidden object.
Obj<Camera> MakeHiddenCamera(const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(S(name), {&ScriptClassOf<Camera>()});
    o->set_hideFlags(kHiddenUnsaved);
    return o->GetComponent<Camera>();
}

void DestroyCameraObject(Obj<Camera>& camera) {
    // The camera lives on an object made just for it, so the whole object goes, not the component
    // alone. Clearing the caller's handle makes a second call do nothing.
    if (camera != nullptr)
        TavroEngine::Object::DestroyImmediate(camera->gameObject());
    camera = nullptr;
}

void DestroyTexture(Obj<RenderTexture>& rt) {
    if (rt != nullptr)
        TavroEngine::Object::DestroyImmediate(rt);
    rt = nullptr;
}

} // namespace

// ---- MobileHDR

TAVRO_REGISTER_SCRIPT_CLASS(MobileHDR, "", "Tovrin1.dll") {
    klass.Fields<&MobileHDR::gameResolutionDivider, &MobileHDR::initialSampling, &MobileHDR::blurSampling,
                 &MobileHDR::bloomStrength, &MobileHDR::bloomSourceLumThreshold,
                 &MobileHDR::bloomApplicationLumThreshold, &MobileHDR::luminanceAdaptationStrength,
                 &MobileHDR::targetAverageLuminance, &MobileHDR::maxLuminanceMultiplier,
                 &MobileHDR::minLuminanceMultiplier, &MobileHDR::shaderHDR>();
}

Obj<Material> MobileHDR::HDRMaterial() {
    if (_HDRMaterial == nullptr) {
        _HDRMaterial = Material::Create(shaderHDR);
        _HDRMaterial->set_hideFlags(kHiddenUnsaved);
    }
    return _HDRMaterial;
}

bool MobileHDR::HasMaterial() const {
    return _HDRMaterial != nullptr;
}

void MobileHDR::Start() {
    if (gameResolutionDivider != 1)
        Screen::SetResolution(Screen::width() / gameResolutionDivider, Screen::height() / gameResolutionDivider, true);
    if (!SystemInfo::supportsImageEffects() || shaderHDR == nullptr || !shaderHDR->isSupported())
        set_enabled(false);
}

void MobileHDR::OnDisable() {
    if (_HDRMaterial != nullptr)
        TavroEngine::Object::DestroyImmediate(_HDRMaterial);
    _HDRMaterial = nullptr;
}

// Computes the sizes OnRenderImage goes through without touching the device. That method runs its
// own copy of the walk, so a change to one has to be made in the other. With 1024x512,
// initialSampling 4 and blurSampling 3, the levels begin 256x128, 128x64, 64x32 and bloomLevel is
// 2. The walk ends there if luminanceAdaptationStrength is 0; otherwise it goes on down to 1x1.
MobileHDR::Plan MobileHDR::MakePlan(int32_t sourceWidth, int32_t sourceHeight) const {
    Plan plan;
    const int32_t divider = std::max(initialSampling, 1);
    int32_t w = sourceWidth / divider, h = sourceHeight / divider;
    plan.levels.emplace_back(w, h);
    int32_t level = 1;
    // level counts from 1 while bloomLevel is an index into levels, hence the minus one. The loop
    // ends at 1x1 before testing that size, so the 1x1 level never becomes the bloom level, and a
    // blurSampling that large leaves bloomLevel as it was.
    while (w > 1 || h > 1) {
        if (level == blurSampling) {
            plan.bloomLevel = level - 1;
            if (luminanceAdaptationStrength == 0)
                break;
        }
        // Clamping each side on its own lets a wide frame finish: 4x1 goes to 2x1 and then 1x1,
        // not 2x0.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        plan.levels.emplace_back(w, h);
        ++level;
    }
    return plan;
}

void MobileHDR::OnRenderImage(const Obj<RenderTexture>& sourceRT, const Obj<RenderTexture>& destinationRT) {
    const Obj<Material> material = HDRMaterial();
    const int32_t divider = std::max(initialSampling, 1);
    Obj<RenderTexture> current = RenderTexture::GetTemporary(sourceRT->width() / divider, sourceRT->height() / divider);
    Graphics::Blit(sourceRT, current);
    Obj<RenderTexture> bloom;
    int32_t level = 1;
    while (current->width() > 1 || current->height() > 1) {
        if (level == blurSampling) {
            // From here on the texture has two roles: it is kept for the final pass and, with
            // adaptation on, is still the source of the next halving.
            bloom = current;
            if (luminanceAdaptationStrength == 0)
                break;
        }
        const Obj<RenderTexture> next =
            RenderTexture::GetTemporary(std::max(current->width() / 2, 1), std::max(current->height() / 2, 1));
        Graphics::Blit(current, next, material, 0);
        // The bloom level stays held until the final pass.
        if (current != bloom)
            RenderTexture::ReleaseTemporary(current);
        current = next;
        ++level;
    }
    material->SetTexture(S(u"_SourceTex"), sourceRT);
    // With adaptation on this is the 1x1 end of the chain. With adaptation off it is the bloom
    // level itself, or 1x1 if no level matched blurSampling.
    material->SetTexture(S(u"_LuminanceValuesTex"), current);
    material->SetVector(S(u"_BloomSettings"),
                        Vector4(bloomStrength, bloomSourceLumThreshold, bloomApplicationLumThreshold, 0));
    material->SetVector(S(u"_LumCorrectionSettings"), Vector4(targetAverageLuminance, maxLuminanceMultiplier,
                                                              minLuminanceMultiplier, luminanceAdaptationStrength));
    // Without a bloom level the combine pass runs with no source texture.
    Graphics::Blit(bloom != nullptr ? Obj<TavroEngine::Texture>(bloom) : Obj<TavroEngine::Texture>(), destinationRT,
                   material, 1);
    RenderTexture::ReleaseTemporary(current);
    // When the loop broke off at the bloom level, both handles name the same buffer, which must go
    // back only once.
    if (bloom != nullptr && bloom != current)
        RenderTexture::ReleaseTemporary(bloom);
}

// ---- GlowEffect

TAVRO_REGISTER_SCRIPT_TYPE(GlowEffect::GlowMode, "", "GlowMode", "Tovrin1.dll") {
    klass.EnumValue("Glow", GlowMode::Glow);
    klass.EnumValue("AlphaGlow", GlowMode::AlphaGlow);
    klass.EnumValue("SimpleGlow", GlowMode::SimpleGlow);
    klass.EnumValue("SimpleAlphaGlow", GlowMode::SimpleAlphaGlow);
}
TAVRO_REGISTER_SCRIPT_TYPE(GlowEffect::BlendMode, "", "BlendMode", "Tovrin1.dll") {
    klass.EnumValue("Additive", GlowEffect::BlendMode::Additive);
    klass.EnumValue("Multiply", GlowEffect::BlendMode::Multiply);
    klass.EnumValue("Screen", GlowEffect::BlendMode::Screen);
}
TAVRO_REGISTER_SCRIPT_CLASS(GlowEffect, "", "Tovrin1.dll") {
    klass.Fields<&GlowEffect::glowMaterial, &GlowEffect::glowReplaceShader, &GlowEffect::glowMode,
                 &GlowEffect::blendMode, &GlowEffect::downsampleSize, &GlowEffect::blurIterations,
                 &GlowEffect::blurSpread, &GlowEffect::glowStrength, &GlowEffect::glowColorMultiplier>();
}
TAVRO_REGISTER_SCRIPT_CLASS(GlowColorAnimation, "", "Tovrin1.dll") {
    klass.Fields<&GlowColorAnimation::colorA, &GlowColorAnimation::colorB, &GlowColorAnimation::speed,
                 &GlowColorAnimation::glowMaterial>();
}

void GlowEffect::Start() {
    if (!SystemInfo::supportsImageEffects()) {
        Debug::Log(S(u"Disabling the Glow Effect. Image effects are not supported (do you have Tavro Pro?)"));
        set_enabled(false);
    }
}

void GlowEffect::OnEnable() {
    // Any mode other than Screen and Multiply falls to Additive. Neither OnPreRender nor
    // calculateGlow writes the keyword or the float and colour settings below again, so a changed
    // field needs this method to run again.
    switch (blendMode) {
    case GlowEffect::BlendMode::Screen:
        Shader::EnableKeyword(S(u"GLOWEFFECT_BLEND_SCREEN"));
        break;
    case GlowEffect::BlendMode::Multiply:
        Shader::EnableKeyword(S(u"GLOWEFFECT_BLEND_MULTIPLY"));
        break;
    default:
        Shader::EnableKeyword(S(u"GLOWEFFECT_BLEND_ADDITIVE"));
        break;
    }
    if (EvenMode()) {
        replaceRenderTexture = MakeTexture(Screen::width(), Screen::height(), 16, true);
        if (glowMaterial != nullptr)
            glowMaterial->SetTexture(S(u"_Glow"), replaceRenderTexture);
        shaderCamera = MakeHiddenCamera(u"Glow Effect");
    }
    if (glowMaterial != nullptr) {
        glowMaterial->SetFloat(S(u"_BlurSpread"), blurSpread);
        glowMaterial->SetFloat(S(u"_GlowStrength"), glowStrength);
        glowMaterial->SetColor(S(u"_GlowColorMultiplier"), glowColorMultiplier);
    }
}

void GlowEffect::OnPreRender() {
    if (!EvenMode() || shaderCamera == nullptr)
        return;
    // CopyFrom takes over the main camera's settings, so the overrides have to follow it. The
    // transparent clear colour leaves pixels without a drawn object at zero.
    shaderCamera->CopyFrom(GetComponent<Camera>());
    shaderCamera->set_backgroundColor(Color::clear());
    shaderCamera->set_clearFlags(CameraClearFlags::SolidColor);
    shaderCamera->set_renderingPath(RenderingPath::Forward);
    shaderCamera->set_targetTexture(replaceRenderTexture);
    shaderCamera->RenderWithShader(glowReplaceShader, S(u"RenderType"));
}

void GlowEffect::calculateGlow(const Obj<RenderTexture>& source, const Obj<RenderTexture>& destination) {
    // When GlowBlit is set it takes the place of Graphics::Blit for each draw of this method,
    // including the final one.
    const auto blit = [this](const Obj<TavroEngine::Texture>& from, const Obj<RenderTexture>& to, int32_t pass) {
        if (GlowBlit)
            GlowBlit(from, to, pass);
        else
            Graphics::Blit(from, to, glowMaterial, pass);
    };
    if (glowMode == GlowMode::SimpleGlow || glowMode == GlowMode::SimpleAlphaGlow) {
        blit(source, destination, glowMode == GlowMode::SimpleGlow ? 3 : 4);
        return;
    }
    const Obj<RenderTexture> a =
        RenderTexture::GetTemporary(downsampleSize, downsampleSize, 0, RenderTextureFormat::ARGB32);
    const Obj<RenderTexture> b =
        RenderTexture::GetTemporary(downsampleSize, downsampleSize, 0, RenderTextureFormat::ARGB32);
    // The blur bounces between the two buffers: the first draw fills b, i = 1 writes a, i = 2
    // writes b. Three iterations thus end in b and four in a, and pass 0 needs _Glow to be the
    // buffer written last. A blurIterations of 0 still gets the first draw.
    glowMaterial->SetTexture(S(u"_Glow"), GlowBuffer(blurIterations) == 1 ? b : a);
    if (glowMode == GlowMode::AlphaGlow)
        blit(source, b, 2);
    else
        blit(replaceRenderTexture, b, 1);
    for (int32_t i = 1; i < blurIterations; ++i) {
        if (i % 2 == 1)
            blit(b, a, 1);
        else
            blit(a, b, 1);
    }
    blit(source, destination, 0);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(b);
}

void GlowEffect::OnDisable() {
    if (glowMaterial != nullptr)
        glowMaterial->set_mainTexture(nullptr);
    if (const Obj<Camera> own = GetComponent<Camera>(); own != nullptr)
        own->set_targetTexture(nullptr);
    DestroyCameraObject(shaderCamera);
    DestroyTexture(replaceRenderTexture);
    disableShaderKeywords();
}

// Switches off all three blend keywords, not just the one OnEnable chose, so a blendMode changed
// in between leaves none behind.
void GlowEffect::disableShaderKeywords() {
    for (const char16_t* keyword :
         {u"GLOWEFFECT_BLEND_ADDITIVE", u"GLOWEFFECT_BLEND_MULTIPLY", u"GLOWEFFECT_BLEND_SCREEN",
          u"GLOWEFFECT_USE_MAINTEX", u"GLOWEFFECT_USE_MAINTEX_OFF", u"GLOWEFFECT_USE_GLOWTEX",
          u"GLOWEFFECT_USE_GLOWTEX_OFF", u"GLOWEFFECT_USE_GLOWCOLOR", u"GLOWEFFECT_USE_GLOWCOLOR_OFF",
          u"GLOWEFFECT_USE_VERTEXCOLOR", u"GLOWEFFECT_USE_VERTEXCOLOR_OFF", u"GLOWEFFECT_MULTIPLY_COLOR",
          u"GLOWEFFECT_MULTIPLY_COLOR_OFF"})
        Shader::DisableKeyword(S(keyword));
}

void GlowColorAnimation::Update() {
    if (glowMaterial == nullptr)
        return;
    // PingPong runs the weight from 0 to 1 and back: at speed 0.5 the colour is colorB at 2
    // seconds and colorA again at 4.
    glowMaterial->SetColor(S(u"_GlowColorMult"),
                           Color::Lerp(colorA, colorB, Mathf::PingPong(Time::time() * speed, 1.0f)));
}

// ---- MotionBlur2

TAVRO_REGISTER_SCRIPT_TYPE(MotionBlurType, "", "MotionBlurType", "Tovrin1.dll") {
    klass.EnumValue("Full", MotionBlurType::Full);
    klass.EnumValue("Alpha", MotionBlurType::Alpha);
    klass.EnumValue("PerObject", MotionBlurType::PerObject);
    klass.EnumValue("Velocity", MotionBlurType::Velocity);
}
TAVRO_REGISTER_SCRIPT_CLASS(MotionBlur2, "", "Tovrin1.dll") {
    klass.Fields<&MotionBlur2::motionBlurMaterial, &MotionBlur2::velocityReplaceShader, &MotionBlur2::mode,
                 &MotionBlur2::motionBlurAmount, &MotionBlur2::extraBlurIterations, &MotionBlur2::extraBlurSpread>();
}
TAVRO_REGISTER_SCRIPT_CLASS(CameraInfo, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(MotionBlurObject, "", "Tovrin1.dll") {
    klass.Method<&MotionBlurObject::OnMotionRender>();
}

namespace {

// The subscribers of MotionBlur2's notification, by token in the order added.
std::map<int32_t, MotionBlur2::OnMotionRenderEvent>& Subscribers() {
    // Built on the first call, so subscribing does not depend on static initialisation order.
    // Tokens count up, which makes the map's key order the order of adding, and they start at 0,
    // which leaves -1 free as MotionBlurObject's mark for not subscribed.
    static std::map<int32_t, MotionBlur2::OnMotionRenderEvent> s_Subscribers;
    return s_Subscribers;
}
int32_t s_NextToken = 0;

} // namespace

int32_t MotionBlur2::add_OnMotionRender(OnMotionRenderEvent value) {
    const int32_t token = s_NextToken++;
    Subscribers().emplace(token, std::move(value));
    return token;
}

void MotionBlur2::remove_OnMotionRender(int32_t token) {
    Subscribers().erase(token);
}

size_t MotionBlur2::SubscriberCount() {
    return Subscribers().size();
}

void MotionBlur2::Notify(bool preRender) {
    // A subscriber may unsubscribe while told: walk a copy.
    const auto copy = Subscribers();
    // The copy also fixes who is told: a subscriber removed during the walk still gets this call,
    // and one added waits for the next.
    for (const auto& [token, subscriber] : copy)
        subscriber(preRender);
}

float MotionBlur2::ShaderAmount(MotionBlurType mode, float amount) {
    // Full reverses the scale: an amount of 0.8 gives 0.2 there and 0.8 in the other modes.
    // Clamping follows the subtraction, so 1.5 gives 0 in Full and 1 elsewhere.
    return mode == MotionBlurType::Full ? Clamp01(1 - amount) : Clamp01(amount);
}

void MotionBlur2::OnEnable() {
    // Marks the textures made below as holding no frame yet; the next calculateMotionBlur
    // initialises them and clears the mark.
    initTex = true;
    accumulation = MakeTexture(Screen::width(), Screen::height(), 0, true);
    if (mode != MotionBlurType::Full) {
        prev = MakeTexture(Screen::width(), Screen::height(), mode == MotionBlurType::Alpha ? 0 : 16, true);
        if (motionBlurMaterial != nullptr) {
            motionBlurMaterial->SetTexture(S(u"_PreviousTex"), prev);
            motionBlurMaterial->SetTexture(S(u"_AccumulationTex"), accumulation);
        }
        if (VelocityModes()) {
            const Obj<Camera> own = GetComponent<Camera>();
            const int32_t w = own != nullptr ? int32_t(own->pixelWidth()) : Screen::width();
            const int32_t h = own != nullptr ? int32_t(own->pixelHeight()) : Screen::height();
            velocity = MakeTexture(std::max(w, 1), std::max(h, 1), 16, true);
            if (motionBlurMaterial != nullptr) {
                motionBlurMaterial->SetTexture(S(u"_Velocity"), velocity);
                motionBlurMaterial->SetTexture(S(u"_AdditiveTex"), velocity);
            }
            velocityCamera = MakeHiddenCamera(u"Glow Effect");
            if (own != nullptr)
                velocityCamera->set_depth(own->depth() - 1);
        }
    }
    if (motionBlurMaterial != nullptr)
        motionBlurMaterial->SetFloat(S(u"_MotionBlurAmount"), ShaderAmount(mode, motionBlurAmount));
    // checkAndApplyBlur gives up when blur is null, so raising extraBlurIterations from 0 takes
    // effect only after the component is enabled again.
    if (extraBlurIterations >= 1) {
        blur = MakeTexture(Screen::width(), Screen::height(), 0, false);
        if (motionBlurMaterial != nullptr)
            motionBlurMaterial->SetFloat(S(u"_ExtraBlurSpread"), extraBlurSpread);
    }
}

void MotionBlur2::OnPreRender() {
    if (!VelocityModes() || velocityCamera == nullptr)
        return;
    // Subscribers set their matrices on their materials here, so this has to happen before
    // RenderWithShader draws the scene into velocity.
    if (SubscriberCount() > 0)
        Notify(true);
    velocityCamera->CopyFrom(GetComponent<Camera>());
    velocityCamera->set_backgroundColor(Color::clear());
    velocityCamera->set_clearFlags(CameraClearFlags::SolidColor);
    velocityCamera->set_renderingPath(RenderingPath::Forward);
    velocityCamera->set_targetTexture(velocity);
    velocityCamera->set_rect(normalizedRect);
    velocityCamera->RenderWithShader(velocityReplaceShader, S(u"RenderType"));
}

void MotionBlur2::OnPostRender() {
    if (VelocityModes() && SubscriberCount() > 0)
        Notify(false);
}

void MotionBlur2::calculateMotionBlur(const Obj<RenderTexture>& source, const Obj<RenderTexture>& destination) {
    const Obj<Material>& m = motionBlurMaterial;
    if (initTex) {
        if (mode == MotionBlurType::Full) {
            // Seeding with the frame itself means pass 0 blends the first frame with its own copy,
            // not with whatever a new texture holds.
            Graphics::Blit(source, accumulation);
        } else {
            if (mode == MotionBlurType::Velocity)
                Graphics::Blit(velocity, velocity, m, 7);
            Graphics::Blit(accumulation, accumulation, m, 7);
            Graphics::Blit(prev, prev, m, 7);
        }
    }
    switch (mode) {
    case MotionBlurType::Full:
        // Pass 0 blends the frame over what the accumulation holds, so its contents are kept, not discarded (a
        // device that honours the discard would blend over nothing and show no trail).
        Graphics::Blit(source, accumulation, m, 0);
        Graphics::Blit(accumulation, destination);
        break;
    case MotionBlurType::Alpha:
    case MotionBlurType::PerObject:
        // On the first frame the history step is left out and pass 4 works with the textures as
        // the step above left them. From then on the frame goes into accumulation, is blurred
        // there if asked, and is copied to prev, which the material has bound as _PreviousTex for
        // the next frame.
        if (!initTex) {
            accumulation->DiscardContents();
            Graphics::Blit(source, accumulation, m, mode == MotionBlurType::Alpha ? 6 : 3);
            checkAndApplyBlur(accumulation, mode == MotionBlurType::Alpha);
            prev->DiscardContents();
            Graphics::Blit(accumulation, prev);
        }
        Graphics::Blit(source, destination, m, 4);
        break;
    case MotionBlurType::Velocity:
        if (!initTex) {
            velocity->DiscardContents();
            Graphics::Blit(prev, velocity, m, 5);
            prev->DiscardContents();
            Graphics::Blit(velocity, prev);
        }
        Graphics::Blit(velocity, destination);
        break;
    default:
        Graphics::Blit(source, destination);
        break;
    }
    initTex = false;
}

std::vector<bool> MotionBlur2::ExtraBlurSteps(int32_t iterations, bool& copyBack) {
    std::vector<bool> steps;
    // Even steps go from source to blur, odd ones back. Three iterations give true, false, true
    // and leave the result in blur, so copyBack is set; two end in source and need no copy.
    for (int32_t i = 0; i < iterations; ++i)
        steps.push_back(i % 2 == 0);
    copyBack = iterations > 0 && iterations % 2 == 1;
    return steps;
}

void MotionBlur2::checkAndApplyBlur(const Obj<RenderTexture>& source, bool fromAlpha) {
    if (extraBlurIterations <= 0 || blur == nullptr)
        return;
    const int32_t pass = fromAlpha ? 2 : 1;
    bool copyBack = false;
    for (const bool intoBlur : ExtraBlurSteps(extraBlurIterations, copyBack)) {
        if (intoBlur) {
            blur->DiscardContents();
            Graphics::Blit(source, blur, motionBlurMaterial, pass);
        } else {
            source->DiscardContents();
            Graphics::Blit(blur, source, motionBlurMaterial, pass);
        }
    }
    if (copyBack) {
        source->DiscardContents();
        Graphics::Blit(blur, source);
    }
}

void MotionBlur2::OnDisable() {
    if (const Obj<Camera> own = GetComponent<Camera>(); own != nullptr)
        own->set_targetTexture(nullptr);
    DestroyCameraObject(velocityCamera);
    DestroyTexture(accumulation);
    DestroyTexture(velocity);
    DestroyTexture(prev);
    DestroyTexture(blur);
}

// ---- CameraInfo, MotionBlurObject

Matrix4x4 CameraInfo::ViewProjection(Matrix4x4 projection, const Matrix4x4& view, bool direct3D) {
    // Turns clip depth from the range -w to w into 0 to w: z = -w gives 0, z = 0 gives 0.5w and z
    // = w stays w. Row 1 is negated to flip y. Row 3, which yields w, is read but not changed, and
    // projection is a by-value copy, so the caller's matrix stays as it was.
    if (direct3D) {
        for (int32_t c = 0; c < 4; ++c) {
            projection(1, c) = -projection(1, c);
            projection(2, c) = projection(2, c) * 0.5f + projection(3, c) * 0.5f;
        }
    }
    return projection * view;
}

void CameraInfo::Awake() {
    isDirect3D = SystemInfo::graphicsDeviceVersion().ToUTF8().find("Direct3D") != std::string::npos;
    // After Awake the previous matrix is still identity; it takes the first camera matrix in the
    // first Update.
    s_VP = Matrix4x4::identity();
    s_PrevVP = Matrix4x4::identity();
    updateCurrentMatrices();
}

void CameraInfo::Update() {
    // Saved before the refresh; in the other order both matrices would be the same and the
    // camera's motion would vanish. Without a Camera, s_VP keeps its last value.
    s_PrevVP = s_VP;
    updateCurrentMatrices();
}

void CameraInfo::updateCurrentMatrices() {
    const Obj<Camera> cam = GetComponent<Camera>();
    if (cam == nullptr)
        return;
    s_VP = ViewProjection(cam->projectionMatrix(), cam->worldToCameraMatrix(), isDirect3D);
}

void MotionBlurObject::Start() {
    thisTransform = transform();
    thisRenderer = GetComponent<Renderer>();
    // Seeding with the current matrix gives the first frame no object motion of its own.
    prevModelMatrix = thisTransform->localToWorldMatrix();
    if (thisRenderer != nullptr)
        thisMaterial = thisRenderer->material();
}

void MotionBlurObject::OnEnable() {
    // A token of 0 or more means already subscribed, so a repeated OnEnable does not add a second
    // subscriber. The lambda's Obj to this object stays in the subscriber map until OnDisable
    // removes it.
    if (m_Token >= 0)
        return;
    const Obj<MotionBlurObject> self(this);
    m_Token = MotionBlur2::add_OnMotionRender([self](bool preRender) {
        if (self != nullptr)
            self->OnMotionRender(preRender);
    });
}

void MotionBlurObject::OnDisable() {
    if (m_Token >= 0)
        MotionBlur2::remove_OnMotionRender(m_Token);
    m_Token = -1;
}

void MotionBlurObject::OnMotionRender(bool preRender) {
    // OnEnable subscribes without waiting for Start, so a call can come before thisTransform is
    // set.
    if (thisTransform == nullptr)
        return;
    if (preRender) {
        if (thisMaterial == nullptr)
            return;
        // Both products take an object-space point to clip space, one with the current matrices
        // and one with the previous ones. Moving either the object or the camera therefore makes
        // the two positions differ.
        thisMaterial->SetMatrix(S(u"_MVP"), CameraInfo::VPMatrix() * thisTransform->localToWorldMatrix());
        thisMaterial->SetMatrix(S(u"_MVPPrev"), CameraInfo::PrevVPMatrix() * prevModelMatrix);
    } else {
        prevModelMatrix = thisTransform->localToWorldMatrix();
    }
}
