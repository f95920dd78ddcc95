#pragma once

// The fixture of the model displays' tests: a script loop with the runtime manager, the render bindings, the 2D
// layer's shaders, a time manager on a hand-driven clock (60 frames a second), a 1136 x 640 screen, the bundle
// registry, and the duel's links installed. Model "prefabs" are made here and registered under their bundle
// names, so a request is served by registering its bundle. Everything made is destroyed afterwards.

#include "engine/render/camera/CameraRect.h"
#include "engine/script/Obj.h"
#include "game/model/cGM.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>

class ScriptRuntimeManager;
class Shader;
class TimeManager;
class InputManager;

namespace TavroEngine {
class GameObject;
}
class mbCommonModel2;

namespace ModelDisplayTests {

Obj<mbCommonModel2> MakeCommonModel2Scene();

class ModelDisplayTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of 1/60 s: the clock moves on and the behaviours, coroutines and late updates run.
    void Step(int frames = 1);

    // A model prefab: a plane of w x h (a renderer with bounds) named `name` (left in the scene: tests draw nothing).
    Obj<TavroEngine::GameObject> MakePrefab(const std::string& name, float w = 2, float h = 1);
    // Registers a prefab at the model path of `id` under its bundle name, as a finished download would.
    template <class Id> void Deliver(Id id, const Obj<TavroEngine::GameObject>& prefab = nullptr) {
        DeliverAs(Tovrin1::GM::cGM::getAssetBundleName(id), Tovrin1::GM::cGM::getModelPrefabPath(id),
                  prefab != nullptr ? prefab : MakePrefab(Tovrin1::GM::cGM::Name(id)));
    }
    void DeliverAs(const std::string& bundle, const std::string& path, const Obj<TavroEngine::GameObject>& prefab);

    // The primary pointer held at screen pixel (x, y) (origin bottom left), or lifted.
    void Hold(float x, float y);
    void Lift();

    Obj<mbCommonModel2> MakeCommonModel2() { return MakeCommonModel2Scene(); }

    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
    CameraRect m_SavedWindow;
    Shader* m_Shaders[2] = {};
};

// "CommonModel2" with its four displays, each with a camera 10 units in front, a rotation object, a root under it
// and a touch object with a 0.5 x 0.5 collider at the root's origin (the menu scene's object, made in code).
Obj<mbCommonModel2> MakeCommonModel2Scene();

// The hand-driven real clock (seconds).
double& FakeNow();

} // namespace ModelDisplayTests
