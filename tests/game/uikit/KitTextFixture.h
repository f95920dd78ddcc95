#pragma once

// Fonts and atlases made in code for the text engine and font tests, and the defaults of the text engine's shared
// state, restored before every test (the state is process-wide and nothing else resets it).

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/Obj.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"

class ScriptRuntimeManager;

// The glyph set of the test font (see KitTextTest::MakeFont), for fonts made by other fixtures.
void FillTestGlyphs(BMFont& set, int32_t advance = 10, int32_t width = 8);

class KitTextTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bitmap font on a new game object, its glyph set on a 256 x 128 texture: every printable ASCII character and
    // the ideographs U+3042 to U+3045 with a glyph of `width` x 12 pixels (offsets 1 and 2, advance `advance`); the
    // glyph of code c lies at ((c % 16) * 16, (c / 16 % 8) * 16).
    Obj<UIFont> MakeFont(const char* name = "Font", int32_t advance = 10, int32_t width = 8);
    // An empty font.
    Obj<UIFont> MakeEmptyFont(const char* name);
    struct SpriteRow {
        const char* name;
        int32_t x, y, width, height;
        int32_t paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    };
    // An atlas on a new game object with the sprites, drawn by a material whose main texture has the given size (no
    // material when the width is 0).
    Obj<UIAtlas> MakeAtlas(int32_t textureWidth, int32_t textureHeight, std::initializer_list<SpriteRow> sprites);

    // A material of a one-pass shader named `shaderName` with a main texture property.
    Obj<TavroEngine::Material> MakeMaterial(const char* shaderName);

    std::vector<int32_t> created;
    ScriptRuntimeManager* scripts = nullptr; // so engine objects made natively (a material's shader) get wrappers //
                                             // game objects and textures, destroyed at the end
};
