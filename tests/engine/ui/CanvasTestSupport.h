#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/gfx/ScreenManager.h"
#include "engine/core/math/Vector2.h"

class GameObject;
class Material;
class ScriptRuntimeManager;
struct ScriptClass;
namespace System {
class Object;
}
class Sprite;
class Font;

namespace UI {
class Canvas;
class CanvasRenderer;
class RectTransform;
struct UIVertexData;
} // namespace UI

namespace canvastest {

// A screen of a fixed size (and DPI) for the overlay fitting and drawing.
class FixedScreen : public ScreenManager {
public:
    FixedScreen(int32_t width, int32_t height, float dpi = 0) : m_Width(width), m_Height(height), m_Dpi(dpi) {}
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    float GetDPI() const override { return m_Dpi; }

private:
    int32_t m_Width, m_Height;
    float m_Dpi;
};
void InstallScreen(int32_t width, int32_t height, float dpi = 0);

// Game objects made by a test, destroyed (children after parents are gone) at the end of the scope.
class Scene {
public:
    ~Scene();
    // A UI game object with a rect transform and the named components, under `parent` (null: a root).
    GameObject* Make(const char* name, GameObject* parent, std::initializer_list<const char*> components);
    UI::RectTransform* Rect(GameObject* gameObject);
    UI::Canvas* MakeCanvas(const char* name, GameObject* parent, int32_t renderMode);
    UI::CanvasRenderer* MakeRenderer(const char* name, GameObject* parent);

private:
    std::vector<GameObject*> m_Roots;
};

// One quad of the given rectangle (local space) in the canvas vertex layout, vertex colour white.
std::vector<UI::UIVertexData> Quad(float x, float y, float width, float height);

// A square sprite of `pixels` pixels with the same border on every side, without texture.
Sprite* MakeSprite(float pixels, float border, float pixelsPerUnit);

// A fixed-size (not dynamic) font of size 16 whose printable characters are 8 x 12 pixel glyphs, 10 apart.
Font* MakeFixedFont();

// A canvas material with the stencil and colour-mask properties: vertex colours, no depth test, alpha blending and
// the stencil state from its properties.
Material* MakeCanvasMaterial();

// A script runtime manager of the engine's and the UI's assemblies, awoken with its log kept quiet (the UI's
// records and events are stored nested only for classes of its assemblies). The caller destroys it.
ScriptRuntimeManager* MakeUIScriptRuntime();

// Writes the script fields of `from` as `klass` stores them and reads them into `to`; false when either fails.
bool CopyScriptFields(System::Object* from, System::Object* to, const ScriptClass& klass);

} // namespace canvastest
