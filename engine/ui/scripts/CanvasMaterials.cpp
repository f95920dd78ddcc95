#include "engine/ui/scripts/CanvasMaterials.h"

#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/render/texture/Texture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"

namespace TavroEngine::UI::CanvasMaterials {

namespace {
::Material* Native(const Obj<Object>& material) {
    return ResolveOrNull<::Material>(material.Get());
}
} // namespace

bool HasProperty(const Obj<Object>& material, const char* name) {
    ::Material* native = Native(material);
    return native != nullptr && native->HasProperty(Tincture::PropertyNameRegistry::Init(name));
}

float GetFloat(const Obj<Object>& material, const char* name) {
    ::Material* native = Native(material);
    return native != nullptr ? native->GetFloat(Tincture::PropertyNameRegistry::Init(name)) : 0.0f;
}

void SetFloat(const Obj<Object>& material, const char* name, float value) {
    if (::Material* native = Native(material))
        native->SetFloat(Tincture::PropertyNameRegistry::Init(name), value);
}

Obj<Object> Copy(const Obj<Object>& material, const System::String& name) {
    ::Material* native = Native(material);
    if (native == nullptr)
        return Obj<Object>();
    ::Material* copy = ::Material::CreateMaterialCopy(*native, 13);
    if (copy == nullptr)
        return Obj<Object>();
    copy->SetName(ToUTF8(name).c_str());
    return Obj<Object>(GetScriptingWrapper(copy));
}

Vector2 TextureSize(const Obj<Object>& texture) {
    ::Texture* native = ResolveOrNull<::Texture>(texture.Get());
    return native != nullptr ? Vector2(float(native->GetDataWidth()), float(native->GetDataHeight())) : Vector2(0, 0);
}

} // namespace TavroEngine::UI::CanvasMaterials
