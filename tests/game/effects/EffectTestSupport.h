#pragma once

// Small helpers of the effects' tests: a renderer with a material that has the main, mask and colour properties,
// and a count of live objects by name (copies are named after their prefab with "(Clone)").

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"

#include <string>
#include <vector>

namespace EffectTests {

inline Obj<TavroEngine::Material> TestMaterial() {
    return TavroEngine::Material::Create(System::String::FromUTF8(
        "Shader \"Test/Effect\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _MaskTex (\"Mask\", 2D) = "
        "\"white\" {} _Color (\"Color\", Color) = (1, 1, 1, 1) } SubShader { Pass { Color [_Color] } } }"));
}

inline Obj<TavroEngine::MeshRenderer> AddRenderer(const Obj<TavroEngine::GameObject>& o) {
    const Obj<TavroEngine::MeshRenderer> r = o->AddComponent<TavroEngine::MeshRenderer>();
    r->set_sharedMaterial(TestMaterial());
    return r;
}

// A new object named `name` under `parent` (none: a root).
inline Obj<TavroEngine::GameObject> Child(const Obj<TavroEngine::GameObject>& parent, const char16_t* name) {
    const Obj<TavroEngine::GameObject> o = TavroEngine::GameObject::Create(System::String(name));
    if (parent != nullptr)
        o->transform()->set_parent(parent->transform());
    return o;
}

// A component on a new object that is set up while inactive, so its settings are in place before it wakes.
template <class T, class F>
Obj<T> MakeEffect(F setup, const Obj<TavroEngine::GameObject>& parent = nullptr, const char16_t* name = u"effect") {
    const Obj<TavroEngine::GameObject> o = Child(parent, name);
    o->SetActive(false);
    const Obj<T> c = o->template AddComponent<T>();
    setup(c);
    o->SetActive(true);
    return c;
}

inline int CountNamed(const std::string& name) {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    int n = 0;
    for (int32_t id : ids)
        if (auto* go = static_cast<::GameObject*>(::Object::IDToPointer(id));
            go != nullptr && std::string(go->GetName()) == name)
            ++n;
    return n;
}

} // namespace EffectTests
