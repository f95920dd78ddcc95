/*
 * Looks up the native material or texture behind a script handle on each call and does one
 * operation on it, keeping no state between calls. Material calls tolerate a missing object by
 * returning a neutral result or doing nothing, whereas the alpha lookup raises. Property names
 * arrive as text and are converted by the registry at each use.
 */
#include "engine/ui/scripts/CanvasMaterials.h"

#include "engine/render/api/TextureApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/render/texture/Texture.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"

namespace TavroEngine::UI::CanvasMaterials {

namespace {
::Material* Native(const Obj<Material>& material) {
    return ResolveOrNull<::Material>(material.Get());
}
} // namespace

bool HasProperty(const Obj<Material>& material, const char* name) {
    ::Material* native = Native(material);
    // The null test must come first, so a missing material reports no property instead of being
    // dereferenced.
    return native != nullptr && native->HasProperty(Tincture::PropertyNameRegistry::Init(name));
}

float GetFloat(const Obj<Material>& material, const char* name) {
    ::Material* native = Native(material);
    // 0 also stands for a missing material, so callers that must tell the two apart ask
    // HasProperty first.
    return native != nullptr ? native->GetFloat(Tincture::PropertyNameRegistry::Init(name)) : 0.0f;
}

void SetFloat(const Obj<Material>& material, const char* name, float value) {
    if (::Material* native = Native(material))
        native->SetFloat(Tincture::PropertyNameRegistry::Init(name), value);
}

Obj<Material> Copy(const Obj<Material>& material, const System::String& name) {
    ::Material* native = Native(material);
    // An empty handle comes back both for a missing source and for a failed copy, so callers need
    // only one check.
    if (native == nullptr)
        return Obj<Material>();
    ::Material* copy = ::Material::CreateMaterialCopy(*native, 13);
    if (copy == nullptr)
        return Obj<Material>();
    copy->SetName(ToUTF8(name).c_str());
    // The wrapper is obtained as a plain Object and then narrowed to Material, the type callers
    // hold.
    return Obj<Object>(GetScriptingWrapper(copy)).As<Material>();
}

Vector2 TextureSize(const Obj<Texture>& texture) {
    ::Texture* native = ResolveOrNull<::Texture>(texture.Get());
    return native != nullptr ? Vector2(float(native->GetDataWidth()), float(native->GetDataHeight())) : Vector2(0, 0);
}

float TextureAlphaBilinear(const Obj<Texture>& texture, float u, float v) {
    ::Texture2D* native = ResolveOrNull<::Texture2D>(texture.Get());
    // Neither raise may return, because the lines after them use the native texture and its
    // pixels.
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    if (!native->IsReadable())
        RaiseTavroException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            native->GetName());
    return native->GetPixelBilinear(0, u, v).a;
}

} // namespace TavroEngine::UI::CanvasMaterials
