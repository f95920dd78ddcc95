// The draw call: building its mesh from the buffers (and refusing bad batches), the shared index arrays, the
// clipped shader it picks for its panel and the clip vectors it hands that shader, and the pools.

#include <gtest/gtest.h>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/uikit/UIDrawCall.h"
#include "game/uikit/UIPanel.h"
#include "tests/game/uikit/UIKitTestSupport.h"
#include "tests/support/LogCapture.h"

namespace UIKitTests {
namespace {

using TavroEngine::Color;
using TavroEngine::Color32;
using TavroEngine::Material;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;
using Clipping = UIDrawCall::Clipping;

// Makes draw calls directly through UIDrawCall::Create and fills their buffers by hand, so each
// test controls the vertex count, the panel and the material.
class UIDrawCallTest : public UIKitTest {
protected:
    void TearDown() override {
        // The active and inactive lists are static and would carry draw calls over into the next
        // test, so they are emptied while the base fixture is still up.
        UIDrawCall::ReleaseAll();
        UIKitTest::TearDown();
    }
    // A draw call of `panel` whose buffers hold `count` vertices (quads while count is a multiple of 4).
    Obj<UIDrawCall> Filled(const Obj<UIPanel>& panel, int32_t count, const Obj<Material>& mat) {
        // The first argument of Create is the manager that Count goes by; the panel field is
        // assigned separately.
        Obj<UIDrawCall> dc = UIDrawCall::Create(panel, mat, mat->mainTexture(), mat->shader());
        dc->panel = panel;
        for (int32_t i = 0; i < count; ++i) {
            // i % 4 = 0, 1, 2, 3 gives (0, 0), (0, 10), (10, 10), (10, 0). Every quad lies on the
            // same spot, since only the counts matter to these tests.
            dc->verts.Add(Vector3(float(i % 4 < 2 ? 0 : 10), float(i % 4 == 1 || i % 4 == 2 ? 10 : 0), 0));
            dc->uvs.Add(Vector2(0, 0));
            dc->cols.Add(Color32(255, 255, 255, 255));
        }
        return dc;
    }
    // Null when the draw call has no mesh filter yet, so a test can assert on the result before
    // using it.
    static Obj<TavroEngine::Mesh> MeshOf(const Obj<UIDrawCall>& dc) {
        Obj<TavroEngine::MeshFilter> f = dc->GetComponent<TavroEngine::MeshFilter>();
        return f != nullptr ? f->sharedMesh() : nullptr;
    }
    // Copies the script array into a vector, which gtest can compare and print element by element.
    static std::vector<int32_t> Items(const Ref<System::Array<int32_t>>& a) { return {a->begin(), a->end()}; }
};

// Eight vertices are two quads, so four triangles and twelve indices. Each quad is split as 0, 1,
// 2 and 2, 3, 0, and the second quad repeats that pattern shifted by 4.
TEST_F(UIDrawCallTest, GeometryIsBuiltFromWholeQuadsBelowTheVertexLimit) {
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    const Obj<Material> mat = NewMaterial();

    Obj<UIDrawCall> good = Filled(panel, 8, mat);
    good->UpdateGeometry();
    ASSERT_NE(MeshOf(good), nullptr);
    EXPECT_EQ(good->triangles(), 4);
    EXPECT_EQ(Items(MeshOf(good)->triangles()), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(good->verts.size, 0) << "the buffers are emptied";
    EXPECT_GT(good->verts.capacity(), 0) << "but keep their storage";
    ASSERT_NE(good->dynamicMaterial(), nullptr);
    EXPECT_EQ(good->dynamicMaterial()->renderQueue(), 3000);

    struct Bad {
        int32_t count;
        const char* message;
    };
    // The two rows fail for different reasons: 6 is not a multiple of 4, while 65000 is (16250
    // quads) and so can be refused only for its size.
    for (const Bad& bad : {Bad{6, "UIWidgets must fill the buffer with 4 vertices per quad. Found 6"},
                           Bad{65000, "Too many vertices on one panel: 65000"}}) {
        SCOPED_TRACE(bad.count);
        Obj<UIDrawCall> dc = Filled(panel, 8, mat);
        // A valid build comes first, so there is an old mesh for the refused build to clear. It
        // also empties the buffers, which is why the message reports 6 vertices and not 14.
        dc->UpdateGeometry();
        for (int32_t i = 0; i < bad.count; ++i) {
            dc->verts.Add(Vector3(0, 0, 0));
            dc->uvs.Add(Vector2(0, 0));
            dc->cols.Add(Color32(0, 0, 0, 0));
        }
        LogCapture log;
        dc->UpdateGeometry();
        EXPECT_TRUE(log.Contains(bad.message)) << log.Text();
        EXPECT_EQ(MeshOf(dc)->vertexCount(), 0) << "the old mesh is cleared, nothing is drawn";
        EXPECT_EQ(dc->verts.size, 0);
    }
    LogCapture log;
    // 64996 is 65000 - 4, the largest count of whole quads under the limit. Together with the
    // refused 65000 it pins the limit as exclusive.
    Obj<UIDrawCall> big = Filled(panel, 64996, mat);
    big->UpdateGeometry();
    EXPECT_FALSE(log.Contains("Too many vertices")) << log.Text();
    EXPECT_EQ(MeshOf(big)->vertexCount(), 64996);
}

TEST_F(UIDrawCallTest, IndexArraysAreSharedByLengthAndTheCacheKeepsEleven) {
    // The arguments are the vertex count and the index count: two quads need 8 vertices and 12
    // indices.
    const Ref<System::Array<int32_t>> first = UIDrawCall::GenerateCachedIndexBuffer(8, 12);
    EXPECT_EQ(Items(first), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(UIDrawCall::GenerateCachedIndexBuffer(8, 12).Get(), first.Get()) << "the same array, not a copy";

    // The cache is shared by every draw call: eleven new lengths fill it with exactly those, and the twelfth new
    // length evicts the oldest of them.
    const auto indices = [](int32_t quads) { return UIDrawCall::GenerateCachedIndexBuffer(quads * 4, quads * 6); };
    // The reference held here keeps the array alive after its eviction, so the comparison at the
    // end cannot be fooled by a new array at the same address.
    const Ref<System::Array<int32_t>> oldest = indices(1001);
    // Ten more lengths, 1002 to 1011 quads, bring the cache to eleven with 1001 as its oldest
    // entry.
    for (int32_t quads = 1002; quads <= 1011; ++quads)
        indices(quads);
    EXPECT_EQ(UIDrawCall::CachedIndexBufferCount(), 11);
    // A hit does not renew an entry: 1001 is asked for here, yet it is still the one that 1012
    // pushes out. Eviction goes by the order of insertion and not by the last use.
    EXPECT_EQ(indices(1001).Get(), oldest.Get());
    indices(1012);
    EXPECT_EQ(UIDrawCall::CachedIndexBufferCount(), 11);
    // This call builds the 1001 array afresh, with equal contents but as another object.
    EXPECT_NE(indices(1001).Get(), oldest.Get()) << "the oldest went first";
}

TEST_F(UIDrawCallTest, ShaderNamesLoseTheirClippedVariantDressing) {
    // Pairs of a shader name and its expected base name. The "Hidden/" prefix, a final space with
    // one digit from 1 to 9, and "(SoftClip)" are dropped, while the GUI text shader is mapped to
    // another name altogether.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Hidden/Unlit/Transparent Colored 2", u"Unlit/Transparent Colored"},
        {u"Unlit/Transparent Colored 1", u"Unlit/Transparent Colored"},
        {u"GUI/Text Shader", u"Unlit/Text"},
        {u"Unlit/Transparent Colored (SoftClip)", u"Unlit/Transparent Colored"},
        {u"Unlit/Premultiplied 12", u"Unlit/Premultiplied 12"}, // two digits are part of the name
        {u"Unlit/Thing 0", u"Unlit/Thing 0"},                   // only 1 to 9 are suffixes
        {u"A 1", u"A"},
    };
    // Both sides are compared as UTF-8, so a failure prints readable names.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(UIDrawCall::NormalizeShaderName(System::String(name)).ToUTF8(), System::String(expected).ToUTF8());
}

// Panels nested `depth` deep, each with SoftClip (or as listed), and the shader the innermost panel's draw call
// draws with.
TEST_F(UIDrawCallTest, TheDrawnShaderIsTheClippedVariantForTheNumberOfClippingPanels) {
    const Obj<Material> mat = NewMaterial();
    struct Case {
        std::vector<Clipping> chain; // outermost first
        const char* shader;
    };
    // The suffix counts the panels that really clip. ConstrainButDontClip adds a level of nesting
    // but no region, so the third row still expects variant 1.
    const Case cases[] = {
        {{Clipping::None}, "Unlit/Transparent Colored"},
        {{Clipping::SoftClip}, "Hidden/Unlit/Transparent Colored 1"},
        {{Clipping::SoftClip, Clipping::ConstrainButDontClip}, "Hidden/Unlit/Transparent Colored 1"},
        {{Clipping::SoftClip, Clipping::SoftClip}, "Hidden/Unlit/Transparent Colored 2"},
        {{Clipping::SoftClip, Clipping::SoftClip, Clipping::SoftClip}, "Hidden/Unlit/Transparent Colored 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        // Null at the start of each case, so the first panel of a chain has no parent and the
        // chain is independent of the earlier ones.
        Obj<TavroEngine::GameObject> parent;
        Obj<UIPanel> inner;
        // Each panel becomes the parent of the next; after the loop, inner is the deepest one,
        // whose draw call is tested.
        for (Clipping clip : c.chain) {
            inner = Add<UIPanel>("Panel", parent);
            inner->set_clipping(clip);
            parent = inner->gameObject();
        }
        Step();
        Obj<UIDrawCall> dc = Filled(inner, 4, mat);
        dc->UpdateGeometry();
        ASSERT_NE(dc->dynamicMaterial(), nullptr);
        EXPECT_EQ(dc->dynamicMaterial()->shader()->name().ToUTF8(), c.shader);
        // The outermost panel can stand for the whole chain, because in these rows it soft-clips
        // whenever any panel does.
        EXPECT_EQ(dc->isClipped(), c.chain.front() == Clipping::SoftClip);
    }

    // Four clipping panels: no such variant; reported, and the base material's own shader draws.
    Obj<TavroEngine::GameObject> parent;
    Obj<UIPanel> inner;
    for (int i = 0; i < 4; ++i) {
        inner = Add<UIPanel>("Panel", parent);
        inner->set_clipping(Clipping::SoftClip);
        parent = inner->gameObject();
    }
    Step();
    // Capturing starts after the frame has run, so the text checked is what building this draw
    // call logs.
    LogCapture log;
    Obj<UIDrawCall> dc = Filled(inner, 4, mat);
    dc->UpdateGeometry();
    EXPECT_TRUE(
        log.Contains("Unlit/Transparent Colored shader doesn't have a clipped shader version for 4 clip regions"))
        << log.Text();
    EXPECT_EQ(dc->dynamicMaterial()->shader()->name().ToUTF8(), "Unlit/Transparent Colored");
}

// For a region with centre c and half size h, the range vector holds -c / h and 1 / h. The args
// vector holds the sharpness on both axes, then the sine and cosine of the turn. Sharpness is the
// half size divided by the softness, or 1000 on an axis whose softness is 0.
TEST_F(UIDrawCallTest, ClipVectorsCarryTheRegionsSharpnessAndTurn) {
    const Obj<Material> mat = NewMaterial();
    Obj<UIPanel> outer = Add<UIPanel>("outer", nullptr);
    outer->set_clipping(Clipping::SoftClip);
    outer->set_baseClipRegion(Vector4(0, 0, 400, 300));
    outer->set_clipSoftness(Vector2(8, 0));
    Obj<UIPanel> inner = Add<UIPanel>("inner", outer->gameObject());
    inner->set_clipping(Clipping::SoftClip);
    inner->set_baseClipRegion(Vector4(0, 0, 200, 100));
    inner->set_clipSoftness(Vector2(0, 10));
    // The offset and the turn give the two panels different spaces, so the outer region has to be
    // converted into the inner panel's space.
    inner->transform()->set_localPosition(Vector3(30, 20, 0));
    inner->transform()->set_localEulerAngles(Vector3(0, 0, 90));
    Step();
    // Both panels clip, so the material gets two sets of vectors: index 0 is the panel's own
    // region, index 1 its parent's.
    ASSERT_EQ(inner->clipCount(), 2);

    Obj<UIDrawCall> dc = Filled(inner, 4, mat);
    dc->UpdateGeometry();
    // Sending the message by name runs the render callback directly, without waiting for a camera
    // to draw the object.
    dc->SendMessage(System::String(u"OnWillRenderObject"));
    Obj<Material> m = dc->dynamicMaterial();
    // The vectors are read back through the colour getter, with r, g, b, a standing for x, y, z,
    // w.
    auto vec = [&](const char* name) {
        const Color c = m->GetColor(System::String::FromUTF8(name));
        return Vector4(c.r, c.g, c.b, c.a);
    };
    // Own region: half size (100, 50), softness (0, 10): sharpness (1000, 5), no turn.
    EXPECT_EQ(vec("_ClipRange0"), Vector4(0, 0, 1 / 100.0f, 1 / 50.0f));
    // 50 / 10 = 5 on y, and 1000 on x, where the softness is 0. The last two values are the sine
    // and cosine of 0 degrees.
    EXPECT_EQ(vec("_ClipArgs0"), Vector4(1000, 5, 0, 1));
    // The outer region relative to the inner panel's origin (30, 20), half size (200, 150), sharpness (25, 1000);
    // the outer panel is turned -90 degrees against the inner one, so the angle handed on is 90 degrees.
    const Vector4 r1 = vec("_ClipRange1");
    // Seen from the inner origin the outer centre is at (-30, -20) before the turn. Negated and
    // divided by the half size that is 30 / 200 = 0.15 and 20 / 150, about 0.133.
    EXPECT_NEAR(r1.x, 30 / 200.0f, 1e-5);
    EXPECT_NEAR(r1.y, 20 / 150.0f, 1e-5);
    EXPECT_NEAR(r1.z, 1 / 200.0f, 1e-7);
    EXPECT_NEAR(r1.w, 1 / 150.0f, 1e-7);
    const Vector4 a1 = vec("_ClipArgs1");
    // 200 / 8 = 25 on x; the softness on y is 0, so 1000.
    EXPECT_EQ(Vector2(a1.x, a1.y), Vector2(25, 1000));
    EXPECT_NEAR(a1.z, 1.0f, 1e-5) << "sin of +90 degrees";
    EXPECT_NEAR(a1.w, 0.0f, 1e-5);

    // A fifth region is ignored; nothing fails.
    dc->SetClipping(4, Vector4(0, 0, 1, 1), Vector2(0, 0), 0);
}

TEST_F(UIDrawCallTest, OneRegionFallsBackToTheOlderSoftClipShaderThroughTheTextureTransform) {
    // A shader family with only the older one-region variant.
    std::vector<::Shader*> family;
    // No numbered variant of this family is registered, so the lookup for one clip region has to
    // fall back to the "(SoftClip)" name.
    for (const char* name : {"Custom/Glow", "Custom/Glow (SoftClip)"}) {
        family.push_back(
            ::Shader::CreateShaderFromText(std::string("Shader \"") + name +
                                           "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                           "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }"));
        // Shader::Find below looks the shader up by name, so it has to be in the mapper first.
        GetScriptMapper().AddShader(family.back());
    }
    Obj<Material> mat = Material::Create(TavroEngine::Shader::Find(System::String(u"Custom/Glow")));
    Obj<UIPanel> panel = Add<UIPanel>("Panel", nullptr);
    panel->set_clipping(Clipping::SoftClip);
    panel->set_baseClipRegion(Vector4(20, 10, 200, 100));
    panel->set_clipSoftness(Vector2(0, 10));
    Step();
    Obj<UIDrawCall> dc = Filled(panel, 4, mat);
    dc->UpdateGeometry();
    dc->SendMessage(System::String(u"OnWillRenderObject"));
    Obj<Material> m = dc->dynamicMaterial();
    EXPECT_EQ(m->shader()->name().ToUTF8(), "Custom/Glow (SoftClip)");
    const System::String mainTex(u"_MainTex");
    // The older shader gets its region through the main texture's offset, again as -centre / half
    // size: -20 / 100 and -10 / 50, both -0.2.
    EXPECT_EQ(m->GetTextureOffset(mainTex), Vector2(-20 / 100.0f, -10 / 50.0f));
    const Color sharpness = m->GetColor(System::String(u"_ClipSharpness"));
    EXPECT_EQ(Vector2(sharpness.r, sharpness.g), Vector2(1000, 5));
    // The test made these shaders itself. Each leaves the mapper before it is destroyed, so a
    // later lookup by name cannot reach a dead object. The checks above are EXPECTs, which do not
    // return early, so this cleanup runs even when one fails.
    for (::Shader* shader : family) {
        GetScriptMapper().RemoveShader(shader);
        DestroySingleObject(shader);
    }
}

TEST_F(UIDrawCallTest, PoolsReuseReleasedDrawCallsAndCountByManager) {
    const Obj<Material> mat = NewMaterial();
    Obj<UIPanel> p = Add<UIPanel>("p", nullptr);
    Obj<UIPanel> q = Add<UIPanel>("q", nullptr);
    Obj<UIDrawCall> a = UIDrawCall::Create(p, mat, nullptr, nullptr);
    Obj<UIDrawCall> b = UIDrawCall::Create(p, mat, nullptr, nullptr);
    // The returned reference is dropped, but the draw call stays in the active list and counts for
    // q.
    UIDrawCall::Create(q, mat, nullptr, nullptr);
    EXPECT_EQ(UIDrawCall::Count(p), 2);
    EXPECT_EQ(UIDrawCall::Count(q), 1);

    UIDrawCall::Destroy(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(UIDrawCall::inactiveList().size, 1);
    EXPECT_EQ(UIDrawCall::Count(p), 1) << "only draw calls in use count";
    EXPECT_EQ(a->manager, nullptr) << "a released draw call forgets its panel";
    // Were a second release to add it again, the pool could hand the same draw call to two owners.
    UIDrawCall::Destroy(a);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 1) << "a draw call not in use is left alone";

    // The pool is not tied to a panel: this draw call was released by p and now serves q, which
    // therefore counts two.
    Obj<UIDrawCall> again = UIDrawCall::Create(q, mat, nullptr, nullptr);
    EXPECT_EQ(again, a) << "taken from the pool";
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(UIDrawCall::Count(q), 2);

    // Taken while b is alive. A reference compares equal to null once its object is destroyed,
    // which is what the last check relies on.
    Obj<TavroEngine::GameObject> bObject = b->gameObject();
    UIDrawCall::Destroy(b);
    // At this point b is in the pool while the two draw calls of q are active, so both lists have
    // something to release.
    UIDrawCall::ReleaseAll();
    EXPECT_EQ(UIDrawCall::activeList().size, 0);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 0);
    EXPECT_EQ(bObject, nullptr) << "pooled game objects are destroyed";
}

// Editing keeps no pool: a released draw call's object is destroyed at once.
TEST_F(UIDrawCallTest, EditingDestroysReleasedDrawCallsInsteadOfPoolingThem) {
    const ApplicationPlatformHooks saved = GetApplicationPlatformHooks();
    ApplicationPlatformHooks authoring = saved;
    // Only this hook differs from the saved set. It does not turn pooling off by itself: the
    // release below still goes to the pool while the world is playing.
    authoring.isEditorHost = [] { return true; };
    SetApplicationPlatformHooks(authoring);
    const Obj<Material> mat = NewMaterial();
    Obj<UIPanel> p = Add<UIPanel>("p", nullptr);
    Obj<UIDrawCall> pooled = UIDrawCall::Create(p, mat, nullptr, nullptr);
    UIDrawCall::Destroy(pooled);
    ASSERT_EQ(UIDrawCall::inactiveList().size, 1);

    ::GameObject::SetWorldPlaying(false);
    // A draw call pooled during play is still reused after playing stops; what changes is the
    // release.
    Obj<UIDrawCall> a = UIDrawCall::Create(p, mat, nullptr, nullptr);
    ASSERT_EQ(a, pooled) << "taken from the pool";
    Obj<UIDrawCall> b = UIDrawCall::Create(p, mat, nullptr, nullptr);
    Obj<UIDrawCall> c = UIDrawCall::Create(p, mat, nullptr, nullptr);
    // The game objects are kept apart from their draw calls, so their destruction can be checked
    // afterwards.
    const Obj<TavroEngine::GameObject> aObject = a->gameObject(), bObject = b->gameObject(),
                                       cObject = c->gameObject();
    UIDrawCall::Destroy(a);
    EXPECT_EQ(aObject, nullptr);
    EXPECT_EQ(UIDrawCall::activeList().size, 2);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 0) << "not pooled";
    // The remaining two, b and c, were never released one by one; ClearAll destroys their objects
    // and empties the active list.
    UIDrawCall::ClearAll();
    EXPECT_EQ(bObject, nullptr);
    EXPECT_EQ(cObject, nullptr);
    EXPECT_EQ(UIDrawCall::activeList().size, 0);
    ::GameObject::SetWorldPlaying(true);
    SetApplicationPlatformHooks(saved);
}

} // namespace
} // namespace UIKitTests
