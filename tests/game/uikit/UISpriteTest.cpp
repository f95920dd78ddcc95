// The atlas sprite widget: resolving its entry by name (no fall-back for a missing name, the first entry for an empty
// one), the drawn rectangle with the entry's padding, its minimum and pixel-perfect sizes, the centre switch, and
// its geometry in the atlas texture's coordinates.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/script/api/Transform.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/game/uikit/KitTestSupport.h"

namespace UISpriteTests {

using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Type = UIBasicSprite::Type;

Ref<UISpriteData> Entry(const char16_t* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto sd = MakeRef<UISpriteData>();
    sd->name = System::String(name);
    sd->SetRect(x, y, w, h);
    return sd;
}

class UISpriteTest : public KitTests::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        atlas = Make("Atlas")->AddComponent<UIAtlas>();
        Obj<TavroEngine::Material> material = MakeMaterial();
        material->set_mainTexture(MakeTexture(64, 64));
        atlas->material = material;
        atlas->mSprites->Add(Entry(u"first", 0, 0, 8, 8));
        atlas->mSprites->Add(Entry(u"seven", 8, 16, 7, 5));
        auto framed = Entry(u"framed", 16, 0, 20, 20);
        framed->SetBorder(3, 1, 4, 2);
        framed->SetPadding(2, 0, 0, 0);
        atlas->mSprites->Add(framed);
        sprite = Make("Sprite")->AddComponent<UISprite>();
    }

    Obj<UIAtlas> atlas;
    Obj<UISprite> sprite;
};

TEST_F(UISpriteTest, AnEmptyNameTakesTheFirstEntryAndAMissingOneNothing) {
    sprite->set_atlas(atlas);
    EXPECT_EQ(sprite->spriteName(), System::String(u"first")) << "the name of the entry it shows";
    EXPECT_TRUE(sprite->isValid());

    sprite->set_spriteName(System::String(u"missing"));
    EXPECT_EQ(sprite->GetAtlasSprite(), nullptr) << "no fall-back";
    EXPECT_FALSE(sprite->isValid());
    EXPECT_EQ(sprite->border(), Vector4(0, 0, 0, 0));
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    sprite->OnFill(verts, uvs, cols);
    EXPECT_EQ(verts.size, 0);

    sprite->set_spriteName(System::String(u"seven"));
    ASSERT_TRUE(sprite->isValid());
    sprite->mChanged = false;
    sprite->set_spriteName(System::String(u"seven"));
    EXPECT_FALSE(sprite->mChanged) << "the same name changes nothing";
    EXPECT_TRUE(sprite->mSpriteSet);
    sprite->set_spriteName(System::String(u""));
    EXPECT_EQ(sprite->mSprite, nullptr) << "an empty name drops the resolved entry";
    EXPECT_TRUE(sprite->mChanged);

    // Another atlas: a name is kept and looked up there.
    Obj<UIAtlas> other = Make("Other")->AddComponent<UIAtlas>();
    other->material = atlas->material;
    other->mSprites->Add(Entry(u"zero", 0, 0, 2, 2));
    other->mSprites->Add(Entry(u"seven", 0, 0, 9, 9));
    sprite->set_spriteName(System::String(u"seven"));
    sprite->set_atlas(other);
    ASSERT_TRUE(sprite->isValid());
    EXPECT_EQ(sprite->GetAtlasSprite()->width, 9);
}

// A sprite marked as changed for any reason looks its atlas entry up again at its next update, so an entry list
// edited in place shows then; an atlas marked as changed reaches its sprites by itself.
TEST_F(UISpriteTest, AnyChangeOfTheSpriteLooksItsAtlasEntryUpAgain) {
    sprite->set_atlas(atlas);
    sprite->set_spriteName(System::String(u"seven"));
    sprite->OnUpdate();
    const Ref<UISpriteData> seven = sprite->GetAtlasSprite();
    ASSERT_NE(seven, nullptr);
    // Another entry under the same name, first in the list: a lookup now finds it.
    atlas->mSprites->Insert(0, Entry(u"seven", 0, 0, 3, 3));
    sprite->mChanged = false; // as the panel's refill leaves it
    sprite->OnUpdate();
    EXPECT_EQ(sprite->GetAtlasSprite(), seven) << "nothing changed: the entry is kept";
    sprite->MarkAsChanged();
    sprite->OnUpdate();
    EXPECT_TRUE(sprite->mChanged);
    EXPECT_EQ(sprite->GetAtlasSprite()->width, 3) << "marked changed: looked up again";
    atlas->mSprites->Insert(0, Entry(u"seven", 0, 0, 5, 5));
    atlas->MarkAsChanged();
    sprite->OnUpdate();
    EXPECT_EQ(sprite->GetAtlasSprite()->width, 5);
}

TEST_F(UISpriteTest, TheDrawnRectangleAddsThePaddingBack) {
    sprite->set_atlas(atlas);
    sprite->mPivot = UIWidget::Pivot::Left;
    const struct {
        const char16_t* name;
        Type type;
        UIBasicSprite::Flip flip;
        int32_t width;
        float x0, x1;
    } rows[] = {
        // 7 texels wide, odd: one more texel of room on the right, scaled to the widget.
        {u"seven", Type::Simple, UIBasicSprite::Flip::Nothing, 8, 0, 8 - 8.0f / 7},
        {u"seven", Type::Tiled, UIBasicSprite::Flip::Nothing, 8, 0, 8},
        // Sliced: padding in widget units, on the other side when flipped.
        {u"framed", Type::Sliced, UIBasicSprite::Flip::Nothing, 40, 2, 40},
        {u"framed", Type::Sliced, UIBasicSprite::Flip::Horizontally, 40, 0, 38},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(System::String(r.name).ToUTF8() + " " + std::to_string(int(r.type)));
        sprite->set_spriteName(System::String(r.name));
        sprite->mType = r.type;
        sprite->mFlip = r.flip;
        sprite->mWidth = r.width;
        const Vector4 d = sprite->drawingDimensions();
        EXPECT_FLOAT_EQ(d.x, r.x0);
        EXPECT_FLOAT_EQ(d.z, r.x1);
    }

    // The draw region keeps the borders whole: the left half of a sliced sprite is still 3 + 4 wide at least.
    sprite->mFlip = UIBasicSprite::Flip::Nothing;
    sprite->mDrawRegion = Vector4(0, 0, 0, 1);
    const Vector4 d = sprite->drawingDimensions();
    EXPECT_FLOAT_EQ(d.z - d.x, 7);
}

// Each edge of the drawn rectangle is Mathf.Lerp's: the factor clamped to 0..1 with NaN and anything below zero as 0,
// and -0 kept (it shows on an edge that is -0 itself: a left pivot's -0 * width). Compared to the bit.
TEST_F(UISpriteTest, EachEdgeOfTheDrawRegionIsAClampedLerpToTheBit) {
    sprite->set_atlas(atlas);
    sprite->set_spriteName(System::String(u"seven"));
    sprite->mType = Type::Tiled; // no padding added back; "seven" has no border
    sprite->mPivot = UIWidget::Pivot::Left;
    sprite->mWidth = 8;
    sprite->mHeight = 6;
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const auto lerp = [](float from, float to, float t) {
        const float c = t < 0.0f || t != t ? 0.0f : t > 1.0f ? 1.0f : t;
        return from + (to - from) * c;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float x0 = -0.0f, y0 = -3, x1 = 8, y1 = 3;
    const float factors[] = {0, -0.0f, 0.25f, 1, 1.5f, -2, nan, inf, -inf, 1e-40f};
    for (const float t : factors)
        for (int lane = 0; lane < 4; ++lane) {
            float region[4] = {0, 0, 1, 1};
            region[lane] = t;
            sprite->mDrawRegion = Vector4(region[0], region[1], region[2], region[3]);
            const Vector4 d = sprite->drawingDimensions();
            const float got[] = {d.x, d.y, d.z, d.w};
            const float want[] = {lerp(x0, x1, region[0]), lerp(y0, y1, region[1]), lerp(x0 + 0.0f, x1, region[2]),
                                  lerp(y0 + 0.0f, y1, region[3])};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(bits(got[i]), bits(want[i])) << "factor " << t << " in lane " << lane << ", edge " << i;
        }
}

TEST_F(UISpriteTest, MinimumAndPixelPerfectSizes) {
    sprite->set_atlas(atlas);
    const struct {
        const char16_t* name;
        Type type;
        int32_t minWidth;
    } mins[] = {{u"framed", Type::Sliced, 10}, {u"framed", Type::Simple, 2}, {u"seven", Type::Sliced, 2}};
    for (const auto& r : mins) {
        sprite->set_spriteName(System::String(r.name));
        sprite->mType = r.type;
        EXPECT_EQ(sprite->minWidth(), r.minWidth) << "borders 3 + 4 and padding 2, made even";
    }
    EXPECT_EQ(sprite->minHeight(), 2);

    sprite->set_spriteName(System::String(u"seven"));
    sprite->mType = Type::Simple;
    sprite->transform()->set_localPosition(Vector3(1.4f, 2.6f, 0));
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 8);
    EXPECT_EQ(sprite->height(), 6);
    EXPECT_EQ(sprite->transform()->localPosition(), Vector3(1, 3, 0));

    sprite->set_spriteName(System::String(u"framed"));
    sprite->mType = Type::Sliced;
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 8) << "a sliced entry with a border keeps its size";
}

TEST_F(UISpriteTest, TheCentreSwitchAndTheStoredFlag) {
    const struct {
        UIBasicSprite::AdvancedType before;
        bool value;
        UIBasicSprite::AdvancedType after;
    } rows[] = {{UIBasicSprite::AdvancedType::Sliced, false, UIBasicSprite::AdvancedType::Invisible},
                {UIBasicSprite::AdvancedType::Invisible, true, UIBasicSprite::AdvancedType::Sliced},
                {UIBasicSprite::AdvancedType::Tiled, true, UIBasicSprite::AdvancedType::Tiled}};
    for (const auto& r : rows) {
        sprite->centerType = r.before;
        sprite->set_fillCenter(r.value);
        EXPECT_EQ(sprite->centerType, r.after);
    }
    sprite->centerType = UIBasicSprite::AdvancedType::Sliced;
    sprite->mFillCenter = false;
    sprite->OnInit();
    EXPECT_EQ(sprite->centerType, UIBasicSprite::AdvancedType::Invisible);
    EXPECT_TRUE(sprite->mFillCenter);
}

// The texture coordinates a sprite keeps between fills are made again when anything they come from changes in
// place: each of the entry's rectangle and border values, and the texture's size. A fresh sprite on the same entry
// is the reference.
TEST_F(UISpriteTest, AnEntryOrTextureChangedInPlaceShowsInTheNextFillsCoordinates) {
    const auto fill = [](UISprite& s) {
        BetterList<Vector3> verts;
        BetterList<Vector2> uvs;
        BetterList<TavroEngine::Color32> cols;
        s.OnFill(verts, uvs, cols);
        std::vector<uint32_t> bits;
        for (int32_t i = 0; i < uvs.size; ++i) {
            bits.push_back(std::bit_cast<uint32_t>(uvs[i].x));
            bits.push_back(std::bit_cast<uint32_t>(uvs[i].y));
        }
        return bits;
    };
    const auto setUp = [&](const Obj<UISprite>& s) {
        s->set_atlas(atlas);
        s->set_spriteName(System::String(u"framed"));
        s->mType = Type::Sliced;
        s->mWidth = 40;
        s->mHeight = 30;
        return fill(*s);
    };
    setUp(sprite);
    UISpriteData& entry = *atlas->GetSprite(System::String(u"framed"));
    const struct {
        const char* what;
        std::function<void()> change;
    } edits[] = {
        {"x", [&] { entry.x += 1; }},
        {"y", [&] { entry.y += 2; }},
        {"width", [&] { entry.width -= 3; }},
        {"height", [&] { entry.height -= 1; }},
        {"left border", [&] { entry.borderLeft += 1; }},
        {"bottom border", [&] { entry.borderBottom += 1; }},
        {"right border", [&] { entry.borderRight -= 1; }},
        {"top border", [&] { entry.borderTop += 2; }},
        {"texture width", [&] { atlas->material->set_mainTexture(MakeTexture(128, 64)); }},
        {"texture height", [&] { atlas->material->set_mainTexture(MakeTexture(128, 32)); }},
    };
    for (const auto& e : edits) {
        const std::vector<uint32_t> before = fill(*sprite);
        e.change();
        const std::vector<uint32_t> after = fill(*sprite);
        EXPECT_NE(after, before) << e.what << " changes the coordinates";
        EXPECT_EQ(after, setUp(Make("Fresh")->AddComponent<UISprite>())) << e.what;
    }
}

// The drawn rectangle a sprite keeps between asks is made again when anything it comes from changes, in place or
// through a setter: each of the entry's size, padding and border values, the widget's size, pivot, type, flip and
// draw region, the atlas's pixel size, and the entry itself. A fresh sprite in the same state is the reference.
TEST_F(UISpriteTest, EveryValueTheDrawnRectangleComesFromShowsInTheNextOne) {
    struct State {
        System::String name = System::String(u"framed");
        int32_t width = 40, height = 30;
        UIWidget::Pivot pivot = UIWidget::Pivot::Center;
        Type type = Type::Simple;
        UIBasicSprite::Flip flip = UIBasicSprite::Flip::Nothing;
        // Not the whole rectangle, so the borders show in its edges.
        Vector4 region = Vector4(0.1f, 0.2f, 0.9f, 0.7f);
    } state;
    const auto rect = [&](const Obj<UISprite>& s, bool apply) {
        if (apply) {
            s->set_atlas(atlas);
            s->set_spriteName(state.name);
        }
        s->mWidth = state.width;
        s->mHeight = state.height;
        s->mPivot = state.pivot;
        s->mType = state.type;
        s->mFlip = state.flip;
        s->mDrawRegion = state.region;
        const Vector4 d = s->drawingDimensions();
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(d.x), std::bit_cast<uint32_t>(d.y),
                                     std::bit_cast<uint32_t>(d.z), std::bit_cast<uint32_t>(d.w)};
    };
    rect(sprite, true);
    UISpriteData& entry = *atlas->GetSprite(System::String(u"framed"));
    entry.SetPadding(1, 2, 3, 5);
    const struct {
        const char* what;
        std::function<void()> change;
    } edits[] = {
        {"entry width", [&] { entry.width -= 3; }},
        {"entry height", [&] { entry.height += 1; }},
        {"left padding", [&] { entry.paddingLeft += 1; }},
        {"bottom padding", [&] { entry.paddingBottom += 2; }},
        {"right padding", [&] { entry.paddingRight -= 1; }},
        {"top padding", [&] { entry.paddingTop += 1; }},
        {"left border", [&] { entry.borderLeft += 1; }},
        {"bottom border", [&] { entry.borderBottom += 1; }},
        {"right border", [&] { entry.borderRight -= 1; }},
        {"top border", [&] { entry.borderTop += 2; }},
        {"widget width", [&] { state.width = 44; }},
        {"widget height", [&] { state.height = 26; }},
        {"pivot", [&] { state.pivot = UIWidget::Pivot::TopRight; }},
        {"flipped across", [&] { state.flip = UIBasicSprite::Flip::Horizontally; }},
        {"flipped both ways", [&] { state.flip = UIBasicSprite::Flip::Both; }},
        {"sliced", [&] { state.type = Type::Sliced; }},
        {"tiled", [&] { state.type = Type::Tiled; }},
        {"simple again", [&] { state.type = Type::Simple; }},
        {"draw region", [&] { state.region.z = 0.8f; }},
        {"pixel size", [&] { atlas->mPixelSize = 2; }},
        {"another entry", [&] { state.name = System::String(u"seven"); }},
        {"no entry", [&] { state.name = System::String(u"missing"); }},
    };
    for (const auto& e : edits) {
        const std::vector<uint32_t> before = rect(sprite, false);
        e.change();
        const std::vector<uint32_t> after = rect(sprite, true);
        EXPECT_NE(after, before) << e.what << " changes the rectangle";
        EXPECT_EQ(after, rect(Make("Fresh")->AddComponent<UISprite>(), true)) << e.what;
    }
}

TEST_F(UISpriteTest, GeometryTakesTheEntryFromTheTopOfTheTexture) {
    sprite->set_atlas(atlas);
    sprite->set_spriteName(System::String(u"seven"));
    sprite->mPivot = UIWidget::Pivot::BottomLeft;
    sprite->mWidth = 14;
    sprite->mHeight = 10;
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    sprite->OnFill(verts, uvs, cols);
    ASSERT_EQ(uvs.size, 4);
    // Texels 8..15 across, 16..21 down from the top of a 64-texel texture.
    EXPECT_FLOAT_EQ(uvs[0].x, 8.0f / 64);
    EXPECT_FLOAT_EQ(uvs[0].y, 1 - 21.0f / 64);
    EXPECT_FLOAT_EQ(uvs[2].x, 15.0f / 64);
    EXPECT_FLOAT_EQ(uvs[2].y, 1 - 16.0f / 64);
    EXPECT_EQ(cols[0], TavroEngine::Color32(255, 255, 255, 255));

    // Without a texture nothing is filled.
    atlas->material->set_mainTexture(nullptr);
    verts.Clear();
    sprite->OnFill(verts, uvs, cols);
    EXPECT_EQ(verts.size, 0);
}

// The stored fields of the sprite and its bases are registered by name, in an order of their own: the members are
// declared in the order the per-frame pass reads them, and moving one must not move a stored field.
TEST_F(UISpriteTest, TheStoredFieldsKeepTheirRegisteredOrderWhateverTheDeclarationOrder) {
    struct Row {
        const char* className;
        std::vector<std::string> fields;
    };
    const Row rows[] = {
        {"UIRect", {"leftAnchor", "rightAnchor", "bottomAnchor", "topAnchor", "updateAnchors"}},
        {"UIWidget",
         {"mColor", "mPivot", "mWidth", "mHeight", "mDepth", "autoResizeBoxCollider", "hideIfOffScreen",
          "keepAspectRatio", "aspectRatio", "mDrawRegion"}},
        {"UIBasicSprite",
         {"mType", "mFillDirection", "mFillAmount", "mInvert", "mFlip", "centerType", "leftType", "rightType",
          "bottomType", "topType"}},
        {"UISprite", {"mAtlas", "mSpriteName", "mFillCenter"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        const ScriptClass* k = GetScriptClassRegistry().Find("Tovrin1.dll", "", row.className);
        ASSERT_NE(k, nullptr);
        std::vector<std::string> names;
        for (const ScriptField& field : k->fields)
            names.push_back(field.name);
        EXPECT_EQ(names, row.fields);
    }
    // And each registered field still reaches its own member.
    void* instance = static_cast<System::Object*>(sprite.Get());
    const ScriptClass* widget = GetScriptClassRegistry().Find("Tovrin1.dll", "", "UIWidget");
    const ScriptClass* own = GetScriptClassRegistry().Find("Tovrin1.dll", "", "UISprite");
    ASSERT_TRUE(widget != nullptr && own != nullptr);
    EXPECT_EQ(widget->fields.at(2).address(widget->fields.at(2), instance), &sprite->mWidth);
    EXPECT_EQ(own->fields.at(1).address(own->fields.at(1), instance), &sprite->mSpriteName);
}

} // namespace UISpriteTests
