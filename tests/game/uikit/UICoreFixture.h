#pragma once

// Scenes for the kit core's tests: game objects made through the script API (destroyed at the end of each test), a
// player loop with its own frame counter (ScriptLoopTest), materials from the test shader, and a widget that draws
// one quad over its drawing area.

#include <string>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIWidget.h"
#include "tests/engine/script/ScriptLoopFixture.h"

class ScriptRuntimeManager;
class TimeManager;

// One quad over `drawingDimensions`, in the widget's colour with its final alpha; counts its fills.
class UICoreQuadWidget : public UIWidget {
    TAVRO_SCRIPT_CLASS(UICoreQuadWidget, UIWidget)
public:
    Obj<TavroEngine::Material> mat;
    int32_t fills = 0;

    Obj<TavroEngine::Material> material() override { return mat; }
    void OnFill(BetterList<TavroEngine::Vector3>& verts, BetterList<TavroEngine::Vector2>& uvs,
                BetterList<TavroEngine::Color32>& cols) override;
};

// A widget with a larger smallest size.
class UICoreBigWidget : public UIWidget {
    TAVRO_SCRIPT_CLASS(UICoreBigWidget, UIWidget)
public:
    int32_t minWidth() override { return 20; }
    int32_t minHeight() override { return 20; }
};

class UICoreTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new active game object, under `parent` when given, at local position `pos`.
    Obj<TavroEngine::GameObject> Make(const char* name, const Obj<TavroEngine::GameObject>& parent = nullptr,
                                      TavroEngine::Vector3 pos = TavroEngine::Vector3());
    template <class T>
    Obj<T> Add(const char* name, const Obj<TavroEngine::GameObject>& parent = nullptr,
               TavroEngine::Vector3 pos = TavroEngine::Vector3()) {
        return Make(name, parent, pos)->template AddComponent<T>();
    }
    // A material of the test shader (its own instance each call).
    Obj<TavroEngine::Material> NewMaterial();

    std::vector<int32_t> objects;
    // Advances the engine's frame count (Time.frameCount) and runs one frame of the loop.
    void NextFrame();

    ScriptRuntimeManager* scripts = nullptr;
    TimeManager* time = nullptr;
};
