// The 2D layer's atlases as content: the builder's layer atlas read back through the game's atlas behaviour, and
// the world's atlases holding every part the generators ask for.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/ScriptBehaviour.h"
#include "engine/shaders/Material.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cAtlas.h"
#include "platform/ios/JsonValue.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

const bool g_CommonAtlasContentSprites = (InitializeSpriteModule(), true);

namespace Gui3DTests {

using LayerAtlasBuildTest = ScriptedMediaBuildFixture;

// Each entry is its sprite's place on the page in texture coordinates from the bottom-left, with its pixel size;
// the behaviour draws with the page's material.
TEST_F(LayerAtlasBuildTest, TheLayerAtlasHoldsEachSpritesPlaceFromTheBottomLeft) {
    const char* path = "Assets/ABResources/Test/Layer.prefab";
    const std::string assets = std::string(R"([{"path": ")") + path + R"(", "atlas": {"layerAtlas": true,
        "padding": 1, "sprites": [
          {"name": "wide", "image": {"size": [40, 10], "color": "#3050a0ff"}},
          {"name": "tall", "image": {"size": [6, 30], "color": "#ffffffff"}},
          {"name": "dot", "image": {"size": [3, 3], "color": "#ff0000ff"}}]}}])";
    std::string error;
    ASSERT_TRUE(BuildMedia(assets, error)) << error;
    auto* go = dynamic_object_cast<::GameObject>(Load(path).front());
    ASSERT_NE(go, nullptr);
    auto* behaviour = go->QueryComponent<::ScriptBehaviour>();
    auto* atlas = behaviour != nullptr ? dynamic_cast<mbAtlas*>(behaviour->GetInstance()) : nullptr;
    ASSERT_NE(atlas, nullptr) << "the prefab carries the 2D layer's atlas";
    auto* page = LoadOne<::Texture2D>(path);
    auto* material = LoadOne<::Material>(path);
    ASSERT_TRUE(page && material);
    EXPECT_EQ(atlas->m_texWid, page->GetDataWidth());
    EXPECT_EQ(atlas->m_texHei, page->GetDataHeight());
    EXPECT_EQ(atlas->m_material->GetInstanceID(), material->GetInstanceID());
    const float W = float(page->GetDataWidth()), H = float(page->GetDataHeight());
    int sprites = 0;
    for (::Object* o : Load(path)) {
        auto* sprite = dynamic_object_cast<::Sprite>(o);
        if (sprite == nullptr)
            continue;
        ++sprites;
        SCOPED_TRACE(sprite->GetName());
        Ref<Tovrin1::Sys::cAtlasInfo> info = atlas->GetInfo(sprite->GetName());
        ASSERT_NE(info, nullptr);
        const Rectf& t = sprite->GetRenderData().textureRect;
        EXPECT_FLOAT_EQ(info->x, t.x / W);
        EXPECT_FLOAT_EQ(info->y, t.y / H);
        EXPECT_FLOAT_EQ(info->width, t.width / W);
        EXPECT_FLOAT_EQ(info->height, t.height / H);
        EXPECT_EQ(info->texWid, int32_t(t.width));
        EXPECT_EQ(info->texHei, int32_t(t.height));
    }
    EXPECT_EQ(sprites, 3);
}

namespace {
// The sprite names of the atlas described at `path` in content/content.json (player resources or a bundle).
std::set<std::string> SpritesAt(const ios::JsonValue& node, const std::string& path) {
    std::set<std::string> names;
    if (node.type == ios::JsonValue::Type::kObject) {
        const ios::JsonValue* p = node.Find("path");
        const ios::JsonValue* atlas = node.Find("atlas");
        if (p != nullptr && p->string == path && atlas != nullptr) {
            EXPECT_TRUE(atlas->Find("layerAtlas") != nullptr && atlas->Find("layerAtlas")->boolean) << path;
            for (const ios::JsonValue& s : atlas->Find("sprites")->array)
                names.insert(s.Find("name")->string);
            return names;
        }
        for (const auto& [key, value] : node.object)
            for (const std::string& n : SpritesAt(value, path))
                names.insert(n);
    } else if (node.type == ios::JsonValue::Type::kArray) {
        for (const ios::JsonValue& value : node.array)
            for (const std::string& n : SpritesAt(value, path))
                names.insert(n);
    }
    return names;
}
} // namespace

// What the generators ask the common atlas for is in the world's common atlas; the other two atlases are there.
TEST(CommonAtlasContent, TheWorldsAtlasesHoldThePartsTheGeneratorsDraw) {
    ios::JsonValue content;
    std::string error;
    ASSERT_TRUE(ios::ParseJson(ContentText("content.json"), content, error)) << error;
    using namespace Tovrin1::Common;
    std::string common = cCommonAtlas::PREFAB_PATH;
    common.resize(common.size() - std::string(".prefab").size()); // a resource path
    const std::set<std::string> names = SpritesAt(content, common);
    std::vector<std::string> wanted = {
        cCommonButton::WIN_BT1_L, cCommonButton::WIN_BT1_C, cCommonButton::WIN_BT1_R, "line1", "line2",
        "NowLoading_gauge01"};
    for (const char* body : {cCommonWindow::TEX_NAME_BODY, cCommonWindow2::TEX_NAME_BODY, cCommonWindow3::TEX_NAME_BODY,
                             cCommonWindow4::TEX_NAME_BODY, cCommonWindow5::TEX_NAME_BODY})
        for (int part = 0; part < 9; ++part)
            wanted.push_back(body + std::to_string(part));
    for (const std::string& name : wanted)
        EXPECT_TRUE(names.contains(name)) << name;
    const std::set<std::string> chaseDuel = SpritesAt(content, cChaseDuelAtlas::PREFAB_PATH);
    // ic_skip for the skit; the customisation views' icon plate, orbium pit, pit link and lock.
    for (const char* name : {"ic_skip", "icon_bg1", "mt_slot1", "mt_slot2", "mt_lock"})
        EXPECT_TRUE(chaseDuel.contains(name)) << name;
    EXPECT_FALSE(SpritesAt(content, cHomeLoadingAtlas::PREFAB_PATH).empty());
}

} // namespace Gui3DTests
