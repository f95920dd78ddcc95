#pragma once

// The fixture of the UI kit's script tests: the script loop with a script runtime manager (engine objects get their
// script wrappers), the graphics script bindings, the kit's shaders from content/shaders found by name, a time
// manager on a hand-driven real clock and a screen of a size the test sets. Every game object, mesh, material and
// texture a test makes is destroyed afterwards.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/uikit/UIWidget.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>
#include <vector>

class ScriptRuntimeManager;
class Shader;
class TimeManager;

namespace TavroEngine {
class GameObject;
} // namespace TavroEngine

// A widget that draws one quad over its rectangle in its colour, with the material it is given (its texture is the
// material's); `fills` counts its geometry refills.
class UIKitTestQuad : public UIWidget {
    TAVRO_SCRIPT_CLASS(UIKitTestQuad, UIWidget)
public:
    Obj<TavroEngine::Material> material() override { return mat; }
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;

    Obj<TavroEngine::Material> mat;
    int32_t fills = 0;
};

namespace UIKitTests {

// The text of a file under content/.
std::string ContentText(const std::string& relative);

// The kit's shaders as content.json names them, made from their files and listed for Shader.Find; RemoveUIShaders
// takes them away again. A shader that does not parse fails the test and is left out. Usable by any program that has
// the script host and the render module.
std::vector<Shader*> AddUIShaders();
void RemoveUIShaders(std::vector<Shader*>& shaders);

class UIKitTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen the script API reports from now on.
    static void SetScreen(int32_t width, int32_t height);
    // Moves the real clock on and runs one frame of the script loop (the time manager's frame steps with it).
    void Step(double seconds = 0.02);
    Obj<TavroEngine::GameObject> NewObject(const char* name);
    // A child of `parent` (none: a root object) carrying a new T.
    template <class T> Obj<T> Add(const char* name, const Obj<TavroEngine::GameObject>& parent);
    // A material over the kit's plain shader with a white texture of its own (each call a distinct material).
    Obj<TavroEngine::Material> NewMaterial();
    // A quad widget under `parent` at `depth`, `size` units square.
    Obj<UIKitTestQuad> AddQuad(const Obj<TavroEngine::GameObject>& parent, int32_t depth,
                               const Obj<TavroEngine::Material>& mat, int32_t size = 10);

    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
    std::vector<Shader*> m_Shaders;
};

template <class T> Obj<T> UIKitTest::Add(const char* name, const Obj<TavroEngine::GameObject>& parent) {
    Obj<TavroEngine::GameObject> go = NewObject(name);
    if (parent != nullptr)
        go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
}

} // namespace UIKitTests
