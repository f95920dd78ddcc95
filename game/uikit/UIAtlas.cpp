#include "game/uikit/UIAtlas.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

Obj<TavroEngine::Texture> UIAtlas::texture() const {
    return material != nullptr ? material->mainTexture() : nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(UIAtlas, "", "Tovrin1.dll") {
    klass.Field("material", &UIAtlas::material, kFieldPrivate).Attribute("TavroEngine.SerializeField");
}
