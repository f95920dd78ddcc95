#pragma once

// The fixture of the kit's object tests: the script loop with a script runtime manager (engine objects get their
// script wrappers), built-in tags and layers, the physics module, the graphics and GUI script bindings, an in-memory
// preference store, a persistent data folder in a fresh temporary directory and a 1024 x 768 screen. Game objects made
// with Make are destroyed afterwards, as are materials and textures made with MakeMaterial / MakeTexture.

#include <map>
#include <string>
#include <vector>

#include "engine/core/utility/PlayerPrefs.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "tests/engine/script/ScriptLoopFixture.h"
#include "tests/support/TempDirectory.h"

class ScriptRuntimeManager;

namespace KitTests {

// The float preferences of the in-memory store.
std::map<std::string, float>& Prefs();
// The persistent data folder of the running test.
std::string& DataFolder();

class KitTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Obj<TavroEngine::GameObject> Make(const char* name, const Obj<TavroEngine::GameObject>& parent = nullptr);
    // A material of a one-pass shader named `shaderName`.
    Obj<TavroEngine::Material> MakeMaterial(const char* shaderName = "Test/Unlit");
    Obj<TavroEngine::Texture2D> MakeTexture(int32_t width, int32_t height);

    ScriptRuntimeManager* m_Scripts = nullptr;
    PlayerPrefs::Store m_Store;
    TempDirectory m_Temp;
    std::vector<Obj<TavroEngine::GameObject>> m_Objects;
    std::vector<Obj<TavroEngine::Object>> m_Assets;
};

} // namespace KitTests
