// The prompts' pictures as content (content/parts/duel.json, written by content/duel/make_duel_prompts.py): a tap's
// and a guard's reactions are flashes that are gone soon after they show, rather than marks left on the screen for
// as long as the attack runs on.

#include <gtest/gtest.h>

#include "game/duel/cQuickTimeAction.h"
#include "platform/ios/JsonValue.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Tovrin1::Duel {
namespace {

const ios::JsonValue& DuelParts() {
    static const ios::JsonValue parts = [] {
        std::ifstream f(std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / "parts" / "duel.json");
        std::stringstream s;
        s << f.rdbuf();
        ios::JsonValue v;
        std::string error;
        EXPECT_TRUE(ios::ParseJson(s.str(), v, error)) << error;
        return v;
    }();
    return parts;
}

// The asset of the prompts' bundle at `path`, or null.
const ios::JsonValue* Asset(const std::string& path) {
    const ios::JsonValue* bundles = DuelParts().Find("bundles");
    if (bundles == nullptr)
        return nullptr;
    for (const ios::JsonValue& bundle : bundles->array) {
        const ios::JsonValue* name = bundle.Find("name");
        if (name == nullptr || name->string != "Duel_CommonAssets")
            continue;
        for (const ios::JsonValue& asset : bundle.Find("assets")->array)
            if (const ios::JsonValue* p = asset.Find("path"); p != nullptr && p->string == path)
                return &asset;
    }
    return nullptr;
}

// The component of class `klass` (given with its fields) of a prefab node, or null.
const ios::JsonValue* Component(const ios::JsonValue& node, const std::string& klass) {
    for (const ios::JsonValue& c : node.Find("components")->array)
        if (const ios::JsonValue* k = c.Find("class"); k != nullptr && k->string == klass)
            return &c;
    return nullptr;
}

TEST(DuelPromptsContent, AReactionIsAFlashGoneWellWithinAGuardsAttack) {
    for (const char* path : {cQuickTimeActionTap::REACTION_HIT, cQuickTimeActionTap::REACTION_JUST}) {
        SCOPED_TRACE(path);
        const ios::JsonValue* asset = Asset(path);
        ASSERT_NE(asset, nullptr);
        const ios::JsonValue& root = *asset->Find("prefab");
        // The prompts show a reaction by activating it and keep it until their window or guard ends (about 2 s on
        // after a guard): its own motion plays on every showing and holds its end, the picture at nothing.
        const ios::JsonValue* animation = Component(root, "Animation");
        ASSERT_NE(animation, nullptr) << "a reaction without a motion of its own stays drawn";
        const ios::JsonValue& fields = *animation->Find("fields");
        EXPECT_TRUE(fields.Find("m_PlayAutomatically")->boolean);
        EXPECT_EQ(fields.Find("m_WrapMode")->number, 8) << "ClampForever";
        const ios::JsonValue* clip = Asset(fields.Find("m_Animation")->Find("asset")->string);
        ASSERT_NE(clip, nullptr);
        const ios::JsonValue& curves = *clip->Find("engineObject")->Find("fields")->Find("m_ScaleCurves");
        ASSERT_EQ(curves.array.size(), 1u);
        const std::string target = curves.array[0].Find("path")->string;
        const auto& keys = curves.array[0].Find("curve")->Find("m_Curve")->array;
        ASSERT_FALSE(keys.empty());
        const ios::JsonValue& last = keys.back();
        EXPECT_LE(last.array[0].number, 0.7) << "gone within 0.7 s of showing";
        EXPECT_EQ(last.array[1].array[0].number, 0);
        EXPECT_EQ(last.array[1].array[1].number, 0);
        // The motion scales the picture, a child, so that the scale the prompts give the root stays theirs.
        bool drawnByTarget = false;
        for (const ios::JsonValue& child : root.Find("children")->array)
            drawnByTarget |= child.Find("name")->string == target && Component(child, "MeshRenderer") != nullptr;
        EXPECT_TRUE(drawnByTarget) << target;
        EXPECT_EQ(Component(root, "MeshRenderer"), nullptr);
    }
}

} // namespace
} // namespace Tovrin1::Duel
