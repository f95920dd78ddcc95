/*
 * Decides on each frame whether the device can run the bloom and, if so, draws it through a chain
 * of temporary buffers. OnRenderImage runs CheckResources, which reports through the shared
 * isSupported flag and refreshes the material, then carries out the blit list from MakePlan and
 * combines the last buffer with the source in pass 0. The system layer comes in through
 * ApplyShader, installed as a function pointer in cMisc, which hands out the shader and switches
 * components on or off.
 */
#include "game/effects/FastBloom.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector4.h"
#include "game/effects/PostEffectsHelper.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

namespace {

System::String TextOf(TavroEngine::Object* o) {
    return o != nullptr ? o->ToString() : System::String(u"null");
}

} // namespace

Obj<Material> PostEffectsBase::CheckShaderAndCreateMaterial(const Obj<Shader>& s, const Obj<Material>& m2Create) {
    if (s == nullptr) {
        Debug::Log(System::String(u"Missing shader in ") + TextOf(this));
        set_enabled(false);
        return nullptr;
    }
    // Keeping a matching material matters because FastBloom comes through here on every frame;
    // with a supported shader, only a changed shader or an absent material leads on to
    // Material::Create.
    if (s->isSupported() && m2Create != nullptr && m2Create->shader() == s)
        return m2Create;
    if (!s->isSupported()) {
        NotSupported();
        Debug::Log(System::String(u"The shader ") + TextOf(s.Get()) + System::String(u" on effect ") + TextOf(this) +
                   System::String(u" is not supported on this platform!"));
        return nullptr;
    }
    const Obj<Material> made = Material::Create(s);
    made->set_hideFlags(TavroEngine::HideFlags(4));
    return made;
}

Obj<Material> PostEffectsBase::CreateMaterial(const Obj<Shader>& s, const Obj<Material>& m2Create) {
    if (s == nullptr) {
        Debug::Log(System::String(u"Missing shader in ") + TextOf(this));
        return nullptr;
    }
    if (m2Create != nullptr && m2Create->shader() == s && s->isSupported())
        return m2Create;
    if (!s->isSupported())
        return nullptr;
    const Obj<Material> made = Material::Create(s);
    made->set_hideFlags(TavroEngine::HideFlags(4));
    return made;
}

bool PostEffectsBase::CheckShader(const Obj<Shader>& s) {
    Debug::Log(System::String(u"The shader ") + TextOf(s.Get()) + System::String(u" on effect ") + TextOf(this) +
               System::String(u" is not part of the current image effects suite anymore."));
    if (s != nullptr && !s->isSupported())
        NotSupported();
    return false;
}

void PostEffectsBase::DrawBorder(const Obj<RenderTexture>& dest, const Obj<Material>& material) {
    PostEffectsHelper::DrawBorder(dest, material);
}

// Starts from isSupported = true, so a failure found by an earlier call does not stick. Both
// capability flags are filled in before the first early return and so are current even when the
// result is false.
bool PostEffectsBase::CheckSupport(bool needDepth) {
    isSupported = true;
    supportHDRTextures = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf);
    supportDX11 = SystemInfo::graphicsShaderLevel() >= 50 && SystemInfo::supportsComputeShaders();
    if (!SystemInfo::supportsImageEffects() || !SystemInfo::supportsRenderTextures()) {
        NotSupported();
        return false;
    }
    if (needDepth) {
        if (!SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth)) {
            NotSupported();
            return false;
        }
        // The bit is ORed in so that depth texture modes already set on this camera stay set. An
        // object without a Camera still passes the check.
        if (const Obj<Camera> cam = GetComponent<Camera>(); cam != nullptr)
            cam->set_depthTextureMode(DepthTextureMode(int32_t(cam->depthTextureMode()) | 1));
    }
    return true;
}

bool PostEffectsBase::CheckSupport(bool needDepth, bool needHdr) {
    const bool ok = CheckSupport(needDepth);
    if (ok && needHdr && !supportHDRTextures) {
        NotSupported();
        return false;
    }
    return ok;
}

bool PostEffectsBase::CheckResources() {
    Debug::LogWarning(System::String(u"CheckResources () for ") + TextOf(this) +
                      System::String(u" should be overwritten."));
    return isSupported;
}

void PostEffectsBase::ReportAutoDisable() {
    Debug::LogWarning(System::String(u"The image effect ") + TextOf(this) +
                      System::String(u" has been disabled as it's not supported on the current platform."));
}

// Does two separate things: the flag answers the running check, and the enabled state stops the
// component. CheckSupport raises the flag again but not the enabled state.
void PostEffectsBase::NotSupported() {
    set_enabled(false);
    isSupported = false;
}

// CheckSupport has to come first because it resets isSupported to true; run after the material
// step, it would wipe out the failure noted there for an unsupported shader. Its return value can
// be dropped, since the flag carries the result.
bool FastBloom::CheckResources() {
    CheckSupport(false);
    fastBloomMaterial = CheckShaderAndCreateMaterial(fastBloomShader, fastBloomMaterial);
    if (!isSupported)
        ReportAutoDisable();
    return isSupported;
}

// The first blit goes from the source into the smaller buffer, and each iteration adds two blur
// blits. With a 1920x1080 source, Low, Standard, blurSize 1 and two iterations, the buffers are
// 480x270 and the pass/spread pairs are 1/0.5, 2/0.5, 3/0.5, 2/1.5, 3/1.5. Sgx uses passes 4 and 5
// instead of 2 and 3.
FastBloom::Plan FastBloom::MakePlan(int32_t sourceWidth, int32_t sourceHeight) const {
    const bool low = resolution == Resolution::Low;
    const int32_t divider = low ? 4 : 2;
    const float widthMod = low ? 0.5f : 1.0f;
    const int32_t offset = blurType == BlurType::Standard ? 0 : 2;
    Plan plan{sourceWidth / divider, sourceHeight / divider, {}};
    // Pushed whatever blurIterations is, so the list is never empty; OnRenderImage relies on that
    // to have a buffer for _Bloom.
    plan.blits.push_back({1, blurSize * widthMod});
    for (int32_t i = 0; i < blurIterations; ++i) {
        const float spread = blurSize * widthMod + float(i);
        plan.blits.push_back({2 + offset, spread});
        plan.blits.push_back({3 + offset, spread});
    }
    return plan;
}

void FastBloom::OnDisable() {
    if (fastBloomMaterial != nullptr)
        TavroEngine::Object::DestroyImmediate(fastBloomMaterial);
}

void FastBloom::OnRenderImage(const Obj<RenderTexture>& source, const Obj<RenderTexture>& destination) {
    if (!CheckResources()) {
        Graphics::Blit(source, destination);
        return;
    }
    const Plan plan = MakePlan(source->width(), source->height());
    const auto parameter = [&](float spread) {
        fastBloomMaterial->SetVector(System::String(u"_Parameter"), Vector4(spread, 0, threshhold, intensity));
    };
    source->set_filterMode(FilterMode::Bilinear);
    const auto temporary = [&] {
        const Obj<RenderTexture> rt = RenderTexture::GetTemporary(plan.width, plan.height, 0, source->format());
        rt->set_filterMode(FilterMode::Bilinear);
        return rt;
    };
    // At most two buffers are held: each blit takes a new one and returns the one it read.
    Obj<RenderTexture> current;
    for (const Blit& blit : plan.blits) {
        // The spread can differ between blits, so the vector is written again before each one; the
        // last value set is also the one pass 0 runs with.
        parameter(blit.spread);
        const Obj<RenderTexture> next = temporary();
        // Only the first blit reads the frame itself; each later one reads the buffer its
        // predecessor wrote. That buffer can be returned only once the blit has been issued.
        Graphics::Blit(current != nullptr ? Obj<TavroEngine::Texture>(current) : Obj<TavroEngine::Texture>(source),
                       next, fastBloomMaterial, blit.pass);
        if (current != nullptr)
            RenderTexture::ReleaseTemporary(current);
        current = next;
    }
    fastBloomMaterial->SetTexture(System::String(u"_Bloom"), current);
    Graphics::Blit(source, destination, fastBloomMaterial, 0);
    RenderTexture::ReleaseTemporary(current);
}

TAVRO_REGISTER_SCRIPT_CLASS(PostEffectsBase, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_TYPE(FastBloom::Resolution, "", "FastBloom/Resolution", "Tovrin1.dll") {
    klass.EnumValue("Low", FastBloom::Resolution::Low);
    klass.EnumValue("High", FastBloom::Resolution::High);
}
TAVRO_REGISTER_SCRIPT_TYPE(FastBloom::BlurType, "", "FastBloom/BlurType", "Tovrin1.dll") {
    klass.EnumValue("Standard", FastBloom::BlurType::Standard);
    klass.EnumValue("Sgx", FastBloom::BlurType::Sgx);
}
int32_t FastBloom::ApplyShader(const Obj<GameObject>& obj, const Obj<Shader>& shader) {
    if (obj == nullptr)
        return 0;
    const auto blooms = obj->GetComponentsInChildren<FastBloom>(false);
    if (blooms == nullptr)
        return 0;
    for (int32_t i = 0; i < blooms->Length(); ++i) {
        const Obj<FastBloom>& bloom = (*blooms)[i];
        // The shader goes in before the component is enabled, because enabling can lead to Start
        // and so to CheckResources, which needs it.
        bloom->fastBloomShader = shader;
        bloom->set_enabled(shader != nullptr);
    }
    return blooms->Length();
}

void FastBloom::InstallSysLinks() { Tovrin1::Sys::cMisc::s_applyFastBloom = &FastBloom::ApplyShader; }

namespace {
// The comma expression registers the installer during static initialisation and yields true as the
// constant's value.
const bool s_installerAdded = (Tovrin1::Sys::AddSysServicesInstaller(&FastBloom::InstallSysLinks), true);
}

TAVRO_REGISTER_SCRIPT_CLASS(FastBloom, "", "Tovrin1.dll") {
    // The bloom works through its camera's image hook: adding it brings a camera.
    klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&Camera::StaticClass())});
    klass.Fields<&FastBloom::threshhold, &FastBloom::intensity, &FastBloom::blurSize, &FastBloom::resolution,
                 &FastBloom::blurIterations, &FastBloom::blurType, &FastBloom::fastBloomShader>();
}
