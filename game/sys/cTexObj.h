#pragma once

// Textured quads of the 2D layer: cTexObj turns a texture (with a new material over its shader) or an existing
// material into a quad object of a given size and anchor, named "TexObj". Built objects carry mbTexObj, which frees
// the mesh, and the quad's own material when it made one, with the object. The default instance behind the static
// Generate calls exists between Setup and Remove (the game manager's start-up and shut-down). Main thread only.

#include "engine/render/api/MaterialApi.h" // the Generate overloads tell a texture from a material
#include "engine/render/api/TextureApi.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Object.h"

#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Shader;
class Texture;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cTexObj : public System::Object {
public:
    using Color = TavroEngine::Color;

    cTexObj() { init(nullptr, {}); }
    cTexObj(const Obj<TavroEngine::Shader>& shader, const std::vector<Color>& vertColors) { init(shader, vertColors); }
    void init(const Obj<TavroEngine::Shader>& shader, const std::vector<Color>& vertColors);

    // A missing shader becomes the 2D layer's GUI shader.
    void SetShader(const Obj<TavroEngine::Shader>& shader);
    Obj<TavroEngine::Shader> shader() const { return m_shader; }
    // The default corner colours, the first min(4, n) replaced from `vertColors`.
    void SetVertColors(const std::vector<Color>& vertColors);
    const std::vector<Color>& vertColors() const { return m_vertColors; }

    // Sizes of 0 or less take the texture's pixel size. Null without a texture.
    Obj<TavroEngine::GameObject> GenerateObj(const Obj<TavroEngine::Texture>& tex, float wid, float hei, Color color,
                                             eOriginIs originIs);
    // Changes the given material's colour (not a copy); its texture's size fills sizes of 0 or less.
    Obj<TavroEngine::GameObject> GenerateObj(const Obj<TavroEngine::Material>& mat, float wid, float hei, Color color,
                                             eOriginIs originIs);

    static void Setup();
    static void Remove();
    static Ref<cTexObj> instance() { return s_default; }
    static Obj<TavroEngine::GameObject> Generate(const Obj<TavroEngine::Texture>& tex, float wid, float hei,
                                                 Color color, eOriginIs originIs) {
        return s_default->GenerateObj(tex, wid, hei, color, originIs);
    }
    static Obj<TavroEngine::GameObject> Generate(const Obj<TavroEngine::Material>& mat, float wid, float hei,
                                                 Color color, eOriginIs originIs) {
        return s_default->GenerateObj(mat, wid, hei, color, originIs);
    }

private:
    Obj<TavroEngine::GameObject> build(const Obj<TavroEngine::Material>& mat, float wid, float hei,
                                       bool destroyMaterial, eOriginIs originIs);

    Obj<TavroEngine::Shader> m_shader;
    std::vector<Color> m_vertColors;

    static inline std::vector<Color> s_defaultVertColors;
    static inline Ref<cTexObj> s_default;
};

} // namespace Tovrin1::Sys

class mbTexObj : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTexObj, TavroEngine::ScriptBehaviour)
public:
    bool destroyMaterial() const { return m_destroyMaterial; }
    void set_destroyMaterial(bool value) { m_destroyMaterial = value; }

private:
    void OnDestroy();
    bool m_destroyMaterial = false;
};
