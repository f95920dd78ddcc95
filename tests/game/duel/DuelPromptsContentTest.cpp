// The prompts' pictures as content (content/parts/duel.json, written by content/duel/make_duel_prompts.py): a tap's
// closing ring is seen on its mark when both take the Perfect tint, and stands before the special's banner that
// folds away over the first prompt; a tap's and a guard's reactions are flashes that are gone soon after they show,
// rather than marks left on the screen for as long as the attack runs on.

#include <gtest/gtest.h>

#include "game/duel/cQuickTimeAction.h"
#include "game/sys/Layers.h"
#include "platform/ios/JsonValue.h"
#include "platform/ios/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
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

// The picture (content/…/NAME.png) a prefab's own renderer draws.
ios::PngImage PictureOf(const ios::JsonValue& root) {
    ios::PngImage image;
    const ios::JsonValue* renderer = Component(root, "MeshRenderer");
    if (renderer == nullptr)
        return image;
    const ios::JsonValue* material = Asset(renderer->Find("fields")->Find("m_Materials")->array.at(0).Find("asset")->string);
    if (material == nullptr)
        return image;
    const ios::JsonValue& texEnvs = *material->Find("engineObject")->Find("fields")->Find("m_SavedProperties")->Find("m_TexEnvs");
    const ios::JsonValue* texture = Asset(texEnvs.array.at(0).array.at(1).Find("m_Texture")->Find("asset")->string);
    if (texture != nullptr) {
        EXPECT_TRUE(ios::ReadPngRGBA(
            (std::filesystem::path(TAVRO_SOURCE_DIR) / "content" / texture->Find("png")->string).string(), image));
    }
    return image;
}

using Rgb = std::array<float, 3>;
// `texel` (0xRRGGBBAA) tinted by `tint` and laid over `under`.
Rgb Over(const Rgb& under, uint32_t texel, const Rgb& tint) {
    const float a = float(texel & 0xff) / 255.0f;
    Rgb out;
    for (int c = 0; c < 3; ++c)
        out[c] = float((texel >> (24 - 8 * c)) & 0xff) / 255.0f * tint[c] * a + under[c] * (1 - a);
    return out;
}

TEST(DuelPromptsContent, TheClosingRingIsSeenOnItsMarkAndStandsBeforeTheBanner) {
    const ios::JsonValue* ring = Asset(cQuickTimeActionTap::RING_ACTIVE);
    const ios::JsonValue* mark = Asset(cQuickTimeActionTap::RING_FIXED);
    ASSERT_TRUE(ring != nullptr && mark != nullptr);
    for (const ios::JsonValue* asset : {ring, mark}) {
        // The prompts leave the rings' place to the prefab: nearer the 2D camera than the special's banner and its
        // bursts (z -995 and -1000), which fold away over the first prompt, and within the camera's near plane.
        const ios::JsonValue* position = asset->Find("prefab")->Find("position");
        EXPECT_NE(position, nullptr) << asset->Find("path")->string;
        if (position == nullptr)
            continue;
        const double z = position->array.at(2).number;
        EXPECT_LT(z, -1000.0);
        EXPECT_GT(z, double(Tovrin1::Sys::eGUI3Dz::CameraZ + Tovrin1::Sys::eGUI3Dz::CameraNear));
    }
    // As the ring meets its mark (both 260 px quads at the mark's scale, texel on texel) both wear the Perfect tint.
    const ios::PngImage closing = PictureOf(*ring->Find("prefab"));
    const ios::PngImage target = PictureOf(*mark->Find("prefab"));
    ASSERT_TRUE(closing.width > 0 && closing.width == target.width && closing.height == target.height);
    const Rgb perfect = {0.3f, 0.3f, 1.0f};
    // On a sky of the tint's own colour and on the grey sea, the ring still adds a picture of its own to the mark's:
    // with one picture for both it merged into its mark just before reaching it.
    for (const Rgb& ground : {perfect, Rgb{0.4f, 0.5f, 0.55f}}) {
        int covered = 0, seen = 0;
        for (int y = 0; y < closing.height; ++y)
            for (int x = 0; x < closing.width; ++x) {
                const uint32_t texel = closing.PixelAt(x, y);
                if ((texel & 0xff) < 128)
                    continue;
                ++covered;
                const Rgb base = Over(ground, target.PixelAt(x, y), perfect);
                const Rgb with = Over(base, texel, perfect);
                float worst = 0;
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(with[c] - base[c]) * 255.0f);
                seen += worst > 32 ? 1 : 0;
            }
        ASSERT_GT(covered, 0);
        EXPECT_GT(double(seen) / covered, 0.15) << "ring texels seen on the mark: " << seen << " of " << covered;
    }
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
