#pragma once

// The fixture of the 2D layer's tests: the script loop with a script runtime manager (engine objects get their
// script wrappers), the graphics script bindings, the two 2D-layer shaders from content/shaders under their names,
// a time manager on a hand-driven real clock, and a screen size the layer reads. Every game object, mesh, material
// and texture made by a test is destroyed afterwards.

#include "engine/script/Obj.h"
#include "tests/engine/script/ScriptLoopFixture.h"

#include <string>

class ScriptRuntimeManager;
class Shader;
class TimeManager;

namespace Gui3DTests {

// The hand-driven real clock (seconds).
double& FakeNow();
// The text of a file under content/.
std::string ContentText(const std::string& relative);
// Installs the layer's bitmap font built from content/font (sheet and material over the GUI shader); false when it
// could not be built. UninstallTestFont drops it. The characters of `fillFrom` (UTF-8) that the source does not
// draw are drawn from the machine font as content.json fills them; false too when that font is not installed.
bool InstallTestFont(const std::string& fillFrom = {});
void UninstallTestFont();

class Gui3DTest : public ScriptLoopTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the real clock on and steps the time manager's frame (scaled game time follows).
    void AdvanceTime(double seconds);

    ScriptRuntimeManager* m_Scripts = nullptr;
    TimeManager* m_Time = nullptr;
    Shader* m_Shaders[2] = {};
};

} // namespace Gui3DTests
