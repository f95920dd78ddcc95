// Panels drawn on the headless GL ES 2 device and read back: the clipped shaders cut a widget at its panel's clip
// rectangle (and at every clipping panel above it), softly across the softness, and follow the clip offset.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "tests/game/uikit/UIPictureFixture.h"

namespace UIKitTests {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Clipping = UIDrawCall::Clipping;

class UIPanelPictureTest : public UIPictureTest {
protected:
    // The red channel under world (x, y).
    float Red(float x, float y) const { return Pixel(x, y).r; }
    Obj<UIKitTestQuad> RedQuad(const Obj<UIPanel>& panel, int32_t size) {
        Obj<UIKitTestQuad> q = AddQuad(panel->gameObject(), 0, NewMaterial(), size);
        q->set_color(Color(1, 0, 0, 1));
        return q;
    }
};

TEST_F(UIPanelPictureTest, ASoftClipPanelCutsItsWidgetsAtTheClipRectangle) {
    Screen(320, 240);
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    panel->set_clipping(Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(10, 0, 100, 60));
    panel->set_clipSoftness(Vector2(0, 10));
    RedQuad(panel, 200);
    Render();
    ASSERT_EQ(panel->drawCalls.size, 1);

    // Hard left and right edges at x = -40 and 60; soft top and bottom edges, fading over the last 10 units.
    EXPECT_GT(Red(10, 0), 0.95f) << "the centre";
    EXPECT_GT(Red(-38, 0), 0.9f) << "just inside the left edge";
    EXPECT_LT(Red(-42, 0), 0.05f) << "just outside the left edge";
    EXPECT_GT(Red(58, 0), 0.9f);
    EXPECT_LT(Red(62, 0), 0.05f);
    EXPECT_GT(Red(10, 18), 0.95f) << "above the soft band";
    const float soft = Red(10, 25);
    EXPECT_GT(soft, 0.3f) << "half way across the soft band";
    EXPECT_LT(soft, 0.7f);
    EXPECT_LT(Red(10, 32), 0.05f) << "beyond the top edge";

    // The clip offset moves the cut with it (a scroll view's move).
    panel->set_clipOffset(Vector2(50, 0));
    Render();
    EXPECT_GT(Red(95, 0), 0.9f) << "the region now spans x 10..110";
    EXPECT_LT(Red(5, 0), 0.05f);
}

TEST_F(UIPanelPictureTest, NestedClippingPanelsCutByBothRectangles) {
    Screen(320, 240);
    Obj<UIPanel> outer = Add<UIPanel>("Outer", nullptr);
    outer->set_clipping(Clipping::SoftClip);
    outer->set_baseClipRegion(Vector4(0, 0, 100, 100));
    outer->set_clipSoftness(Vector2(0, 0));
    Obj<UIPanel> inner = Add<UIPanel>("Inner", outer->gameObject());
    inner->set_clipping(Clipping::SoftClip);
    inner->set_baseClipRegion(Vector4(0, 0, 60, 200));
    inner->set_clipSoftness(Vector2(0, 0));
    inner->transform()->set_localPosition(Vector3(30, 0, 0));
    RedQuad(inner, 300);
    Render();
    ASSERT_EQ(inner->drawCalls.size, 1);

    // The inner region spans x 0..60 and y -100..100 in world units; the outer one x -50..50, y -50..50.
    EXPECT_GT(Red(25, 0), 0.9f) << "inside both";
    EXPECT_LT(Red(55, 0), 0.05f) << "inside the inner region, outside the outer one";
    EXPECT_LT(Red(-5, 0), 0.05f) << "inside the outer region, outside the inner one";
    EXPECT_LT(Red(25, 70), 0.05f) << "above the outer region";
}

TEST_F(UIPanelPictureTest, TextDrawsInTheVertexColourAndClipsLikeTheRest) {
    Screen(320, 240);
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    panel->set_clipping(Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(0, 0, 100, 100));
    panel->set_clipSoftness(Vector2(0, 0));
    Obj<UIKitTestQuad> q = RedQuad(panel, 200);
    q->mat->set_shader(TavroEngine::Shader::Find(System::String(u"Unlit/Text")));
    Render();
    ASSERT_EQ(panel->drawCalls.size, 1);
    EXPECT_EQ(panel->drawCalls[0]->dynamicMaterial()->shader()->name().ToUTF8(), "Hidden/Unlit/Text 1");
    EXPECT_GT(Red(0, 0), 0.95f) << "the glyph sheet's alpha over the vertex colour";
    EXPECT_LT(Red(60, 0), 0.05f) << "cut at the clip rectangle";
}

} // namespace
} // namespace UIKitTests
