#pragma once

// The fixture of the UI kit's script tests: the script loop with a script runtime manager (engine objects get their
// script wrappers), the graphics script bindings, the kit's shaders from content/shaders found by name, a time
// manager on a hand-driven real clock and a screen of a size the test sets. Every game object, mesh, material and
// texture a test makes is destroyed afterwards.

#include <gtest/gtest.h>

#include "engine/script/Obj.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>
#include <vector>

class ScriptRuntimeManager;
class Shader;
class TimeManager;

namespace TavroEngine {
class GameObject;
} // namespace TavroEngine

namespace UIKitTests {

// The text of a file under content/.
std::string ContentText(const std::string& relative);

// The kit's shaders as content.json names them, made from their files and listed for Shader.Find; RemoveUIShaders
// takes them away again. A shader that does not parse fails the test and is left out. Usable by any program that has the script host and the render module.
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

    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
    std::vector<Shader*> m_Shaders;
};

} // namespace UIKitTests
