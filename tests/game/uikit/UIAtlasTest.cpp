#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/shaders/Material.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "game/uikit/UIAtlas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

// The builder needs the audio and sprite classes registered; the atlas is a script component, so the script host
// runs in this program.
IAudio* const g_UIAtlasTestAudio = InitializeAudioModule();
const bool g_UIAtlasTestSprites = (InitializeSpriteModule(), true);
const bool g_UIAtlasTestScriptHost = StartScriptHostForTestProgram();

namespace {

constexpr const char* kPath = "Assets/UI/MenuAtlas.prefab";

UIAtlas* AtlasOf(GameObject* go) {
    auto* behaviour = go != nullptr ? go->QueryComponent<ScriptBehaviour>() : nullptr;
    return behaviour != nullptr ? dynamic_cast<UIAtlas*>(behaviour->GetInstance()) : nullptr;
}

} // namespace

using UIAtlasTest = ScriptedMediaBuildFixture;

// An atlas packed by the content builder, read back: the prefab's atlas finds every sprite by its exact name with
// the rectangle the engine sprite of that name has on the same page (measured from the top instead of the bottom),
// its borders and padding, and draws with the page as its material's texture.
TEST_F(UIAtlasTest, SpritesAreFoundByNameAfterABuildAndLoadRoundTrip) {
    const std::string assets = std::string(R"([{"path": ")") + kPath + R"(", "atlas": {"powerOfTwo": false,
        "sprites": [
          {"name": "button", "image": {"size": [24, 10], "color": "#3050a0ff"}, "border": [4, 4, 3, 3]},
          {"name": "icon", "image": {"size": [9, 9], "color": "#ffffffff"}, "padding": [1, 0, 2, 0]},
          {"name": "Button", "image": {"size": [3, 30], "color": "#000000ff"}}
        ]}}])";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error)) << error;
    auto* go = dynamic_object_cast<GameObject>(Load(kPath).front());
    UIAtlas* atlas = AtlasOf(go);
    ASSERT_NE(atlas, nullptr) << "the prefab carries the UI kit's atlas";
    auto* page = LoadOne<Texture2D>(kPath);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(atlas->material != nullptr);
    ASSERT_TRUE(atlas->texture != nullptr);
    EXPECT_EQ(atlas->texture->width(), page->GetDataWidth());
    EXPECT_EQ(atlas->pixelSize(), 1.0f);
    ASSERT_EQ(atlas->spriteList()->Count(), 3);

    for (Object* o : Load(kPath)) {
        auto* sprite = dynamic_object_cast<Sprite>(o);
        if (sprite == nullptr)
            continue;
        SCOPED_TRACE(sprite->GetName());
        const UISpriteData* data = atlas->GetSprite(sprite->GetName());
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->name.ToUTF8(), sprite->GetName()) << "names are matched exactly, case included";
        const Rectf& t = sprite->GetRenderData().textureRect;
        EXPECT_EQ(data->x, int(t.x));
        EXPECT_EQ(data->y, page->GetDataHeight() - int(t.y + t.height));
        EXPECT_EQ(data->width, int(t.width));
        EXPECT_EQ(data->height, int(t.height));
    }
    const UISpriteData* button = atlas->GetSprite("button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->hasBorder());
    EXPECT_EQ(button->borderLeft, 4);
    EXPECT_EQ(button->borderTop, 3);
    EXPECT_FALSE(button->hasPadding());
    const UISpriteData* icon = atlas->GetSprite("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->hasBorder());
    EXPECT_EQ(icon->paddingLeft, 1);
    EXPECT_EQ(icon->paddingTop, 2);
    EXPECT_EQ(atlas->GetSprite("BUTTON"), nullptr);
    EXPECT_EQ(atlas->GetSprite(""), nullptr);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
}
