// The texture widget: its texture, material and shader (found by name when none is given), the premultiplied test
// that only a material's shader passes, the border's equality threshold, odd texture sizes in the drawn rectangle,
// pixel-perfect sizes, and the outer and inner texture rectangles it fills from.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "game/uikit/UITexture.h"
#include "tests/game/uikit/UIKitTestSupport.h"

namespace UITextureTests {

using TavroEngine::Rect;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Type = UIBasicSprite::Type;

// Builds a material from shader source written on the spot, so a test can choose the shader's
// name. The pass only samples _MainTex and sets no blending, so nothing but the name can mark the
// shader as premultiplied.
Obj<TavroEngine::Material> MaterialOf(const char* shaderName) {
    const std::string text = std::string("Shader \"") + shaderName +
                             "\" {\n  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                             "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n}\n";
    return TavroEngine::Material::Create(System::String::FromUTF8(text));
}

class UITextureTest : public UIKitTests::UIKitTest {
protected:
    // The base fixture is set up first, before NewObject is used. Each test then gets a new widget
    // with no texture, material or shader of its own.
    void SetUp() override {
        UIKitTest::SetUp();
        widget = NewObject("Texture")->AddComponent<UITexture>();
    }
    Obj<UITexture> widget;
};

// The steps build on one another: nothing set, then a material, then a texture of its own, then a
// shader in place of the material.
TEST_F(UITextureTest, TextureMaterialAndShader) {
    const Obj<TavroEngine::Shader> byName = widget->shader();
    ASSERT_NE(byName, nullptr) << "found by name without material or shader";
    EXPECT_EQ(byName->name(), System::String(u"Unlit/Transparent Colored"));
    EXPECT_EQ(widget->mainTexture(), nullptr);

    Obj<TavroEngine::Material> premultiplied = MaterialOf("Test/Premultiplied Colored");
    Obj<TavroEngine::Texture2D> page = TavroEngine::Texture2D::Create(16, 16);
    premultiplied->set_mainTexture(page);
    widget->set_material(premultiplied);
    EXPECT_EQ(widget->mShader, nullptr) << "the stored shader is dropped";
    EXPECT_EQ(widget->shader(), premultiplied->shader());
    EXPECT_EQ(widget->mainTexture(), page) << "the material's texture";
    EXPECT_TRUE(widget->premultipliedAlpha());

    // The material still holds page at this point, so getting own back shows which of the two
    // wins.
    Obj<TavroEngine::Texture2D> own = TavroEngine::Texture2D::Create(8, 8);
    widget->set_mainTexture(own);
    EXPECT_EQ(widget->mainTexture(), own) << "its own texture first";

    // Passes the very shader the material used, so the premultiplied answer turns from true to
    // false only because of where the shader comes from.
    widget->set_shader(premultiplied->shader());
    EXPECT_EQ(widget->material(), nullptr) << "a shader drops the material";
    EXPECT_FALSE(widget->premultipliedAlpha()) << "only a material's shader counts";

    // Cleared by hand because the earlier setters may have left it set; from here only the border
    // can raise it.
    widget->mChanged = false;
    // The two values lie on either side of the threshold: 0.000005 counts as equal to the zero
    // border, 0.0001 does not.
    widget->set_border(Vector4(0, 0, 0, 0.000005f));
    EXPECT_FALSE(widget->mChanged) << "below the vector equality threshold";
    widget->set_border(Vector4(0, 0, 0, 0.0001f));
    EXPECT_TRUE(widget->mChanged);
}

TEST_F(UITextureTest, OddTexturesAndPixelPerfectSizes) {
    widget->set_mainTexture(TavroEngine::Texture2D::Create(7, 5));
    // With the pivot at the bottom left, the rectangles start at the origin and can be read as
    // plain sizes.
    widget->mPivot = UIWidget::Pivot::BottomLeft;
    // Twice the 7 x 5 texture, so one texel is 2 units: 14 - 2 = 12 and 10 - 2 = 8. Flipped both
    // ways, the gap moves to the left and bottom, giving 2, 2 to 14, 10.
    widget->mWidth = 14;
    widget->mHeight = 10;
    const struct {
        Type type;
        UIBasicSprite::Flip flip;
        Vector4 rect;
    } rows[] = {
        // One texel of the odd size left out (scaled with the widget), on the side away from the flip; only the
        // simple and filled types scale the texture to the widget.
        {Type::Simple, UIBasicSprite::Flip::Nothing, {0, 0, 12, 8}},
        {Type::Simple, UIBasicSprite::Flip::Both, {2, 2, 14, 10}},
        {Type::Sliced, UIBasicSprite::Flip::Nothing, {0, 0, 14, 10}},
        {Type::Tiled, UIBasicSprite::Flip::Nothing, {0, 0, 14, 10}},
    };
    for (const auto& r : rows) {
        widget->mType = r.type;
        widget->mFlip = r.flip;
        EXPECT_EQ(widget->drawingDimensions(), r.rect) << int(r.type) << " " << int(r.flip);
    }

    // The loop ends on Tiled, so the type is put back before the size is checked. Odd sizes round
    // up to even ones: 7 x 5 becomes 8 x 6.
    widget->mType = Type::Simple;
    widget->mFlip = UIBasicSprite::Flip::Nothing;
    widget->MakePixelPerfect();
    EXPECT_EQ(widget->width(), 8);
    EXPECT_EQ(widget->height(), 6);
    widget->mType = Type::Sliced;
    widget->set_border(Vector4(1, 1, 1, 1));
    // Unlike the texture's own width, so a resize by MakePixelPerfect would show.
    widget->set_width(30);
    widget->MakePixelPerfect();
    EXPECT_EQ(widget->width(), 30) << "a sliced texture with a border keeps its size";
}

TEST_F(UITextureTest, FillsFromTheUVRectangleAndTheBorder) {
    widget->set_mainTexture(TavroEngine::Texture2D::Create(100, 50));
    widget->mType = Type::Sliced;
    widget->set_border(Vector4(10, 10, 10, 10));
    BetterList<Vector3> verts;
    BetterList<Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    widget->OnFill(verts, uvs, cols);
    // A sliced fill is nine patches of four vertices. The inner rectangle is the border as a share
    // of the texture: 10 / 100 = 0.1 across and 10 / 50 = 0.2 up, with 0.9 and 0.8 at the far
    // sides.
    EXPECT_EQ(verts.size, 36);
    const Rect& inner = widget->mInnerUV;
    EXPECT_FLOAT_EQ(inner.xMin(), 0.1f);
    EXPECT_FLOAT_EQ(inner.yMin(), 0.2f);
    EXPECT_FLOAT_EQ(inner.xMax(), 0.9f);
    EXPECT_FLOAT_EQ(inner.yMax(), 0.8f);

    // The right half of the texture: x starts at 0.5 and is 0.5 wide, so it ends at 1.
    widget->set_uvRect(Rect(0.5f, 0, 0.5f, 1));
    // Without a border the sliced type fills a single quad, hence four coordinates; entries 0 and
    // 2 are opposite corners.
    widget->set_border(Vector4(0, 0, 0, 0));
    // The lists are emptied so that the sizes below count this fill alone.
    verts.Clear();
    uvs.Clear();
    cols.Clear();
    widget->OnFill(verts, uvs, cols);
    ASSERT_EQ(uvs.size, 4);
    EXPECT_EQ(uvs[0], Vector2(0.5f, 0));
    EXPECT_EQ(uvs[2], Vector2(1, 1));

    widget->set_mainTexture(nullptr);
    verts.Clear();
    widget->OnFill(verts, uvs, cols);
    EXPECT_EQ(verts.size, 0) << "nothing without a texture";
}

} // namespace UITextureTests
