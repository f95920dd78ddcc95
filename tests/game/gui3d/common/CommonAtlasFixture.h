#pragma once

// The common atlas of the 2D layer's tests, made in place and registered where the game loads it
// ("Common/Material/Common"): the nine parts of each window style (style s: corners CornerOf(s) square, 16 for the
// first, so each style has sizes of its own; edges 8 thick and 8 long), the lines (line1 4 high, line2 6 high, both
// 16 long) and the button parts (win_bt1_l/_r 20 x 60, win_bt1_c 10 x 60). The page is 512 x 512; each part's
// texels are one colour (PartColor). The fixture also sets up the registry and drops the
// atlas singletons and window generators afterwards.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "tests/game/sys/Gui3DTestSupport.h"

#include <string>
#include <vector>

class mbAtlas;
namespace TavroEngine {
class GameObject;
}

namespace Gui3DTests {

// The atlas described above, registered in a new registry (cResources::Setup); DropCommonParts removes the
// generators, the atlas singletons and the registry again.
Obj<mbAtlas> MakeTestCommonAtlas();
void DropCommonParts();
// The common button prefab (made of textured quads: cTexObj must be set up), registered where the game loads it: "Normal" and "Touch" faces of three parts each (caps
// 20 x 60, centre 10 x 60, magenta) and a "Tap" clip of 0.4 s moving the normal face down and back. The clips it
// makes are added to `clips` (DestroyClips frees them).
Obj<TavroEngine::GameObject> MakeTestButtonPrefab(std::vector<int32_t>& clips);
void DestroyClips(std::vector<int32_t>& clips);
// The colour every texel of a part shows: corners red, edges green, centre blue.
TavroEngine::Color PartColor(int part);
inline int CornerOf(int style) {
    return 8 + 8 * style;
}
inline int EdgeOf(int) {
    return 8;
}

class CommonAtlasTest : public Gui3DTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Obj<mbAtlas> atlas;
};

} // namespace Gui3DTests
