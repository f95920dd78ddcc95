#pragma once

// Animators that carry a value a prefab's clip animates onto what is drawn (owned by the colour behaviours and the
// older menu items; each is started from its owner's Start, updated once a frame and cleaned up from its
// OnDestroy):
// - cAnimMaterialColor tints the own material copies of every renderer below an object (active objects, collected
//   at Start).
// - cAnimMeshColor writes the vertex colours of its own copies of every mesh below an object (inactive ones too),
//   leaving shared materials alone.
// - cAnimButtonTex switches a material's main-texture offset between a button's normal, touched and disabled looks.
// The colour animators write only when the colour changed (the engine's colour equality: the squared component
// differences summed below 9.9999994e-11); the mesh animator's first update always writes. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Vector2.h"
#include "game/sys/cMeshMaker.h"
#include "platform/runtime/Object.h"

#include <vector>

namespace TavroEngine {
class Component;
class Material;
} // namespace TavroEngine

namespace Tovrin1::Common {

// The engine's colour equality.
bool SameColor(const TavroEngine::Color& a, const TavroEngine::Color& b);

class cAnimMaterialColor : public System::Object {
public:
    void Start(const Obj<TavroEngine::Component>& comp);
    void Update(const TavroEngine::Color& materialColor);
    void OnDestroy(const Obj<TavroEngine::Component>& comp);

    TavroEngine::Color w_materialColor = TavroEngine::Color(0, 0, 0, 0);
    std::vector<Obj<TavroEngine::Material>> m_materials;
};

class cAnimMeshColor : public System::Object {
public:
    void Start(const Obj<TavroEngine::Component>& comp);
    void Update(const TavroEngine::Color& materialColor);
    void OnDestroy(const Obj<TavroEngine::Component>& comp);

    // No real colour equals it, so the first update always writes.
    TavroEngine::Color w_materialColor = TavroEngine::Color(2, 3, 4, 0);
    std::vector<Ref<Sys::cMesh>> m_meshes;
};

class cAnimButtonTex : public System::Object {
public:
    static constexpr int32_t NORMAL = 0, TOUCHED = 1, DISABLED = 2;

    void Start(const Obj<TavroEngine::Material>& mat, std::vector<TavroEngine::Vector2> texOffset);
    void Update(bool texIsTouch);

    int32_t texIs() const { return m_texIs; }
    bool texIsDisable() const { return m_texIsDisable; }
    void set_texIsDisable(bool value) { m_texIsDisable = value; }
    const std::vector<TavroEngine::Vector2>& texOffset() const { return m_texOffset; }
    void set_texOffset(std::vector<TavroEngine::Vector2> value) { m_texOffset = std::move(value); }

    bool m_texIsDisable = false;
    std::vector<TavroEngine::Vector2> m_texOffset;
    int32_t m_texIs = -1;
    Obj<TavroEngine::Material> m_material;

private:
    // A look without an offset is remembered and changes nothing on screen.
    void setTex(int32_t look);
};

} // namespace Tovrin1::Common
