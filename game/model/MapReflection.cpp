#include "game/model/MapReflection.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/model/cMap.h"

namespace Tovrin1::Map {

void cMap::Setup(eMap id) {
    const auto v = int32_t(id);
    s_Current = v >= 1 && v < int32_t(eMap::Max) ? std::make_shared<cMap>(id) : nullptr;
}

void cMap::Release() {
    s_Current = nullptr;
}

std::string cMap::ReflectionPath(eMap id) {
    return "Assets/ABResources/Chase/MapParts/BG/" + MapFolder(id) + "reflection.cubemap";
}

Obj<TavroEngine::Texture> cMap::getReflection() {
    // A handle whose object has gone (its bundle was released) compares equal to null, so the map looks again.
    if (m_Reflection == nullptr && s_Loader)
        m_Reflection = s_Loader(ReflectionPath(m_ID));
    return m_Reflection;
}

void cMap::SetReflection(const Obj<TavroEngine::GameObject>& obj) {
    if (s_Current == nullptr || obj == nullptr)
        return;
    const Obj<TavroEngine::Texture> cube = s_Current->getReflection();
    if (cube != nullptr)
        Tovrin1::GM::cMap::SetReflection(obj, cube);
}

} // namespace Tovrin1::Map
