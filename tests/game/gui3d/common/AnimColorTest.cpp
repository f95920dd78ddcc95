/*
 * Checks the helpers that animate colours and button looks: the blink curve, tinting through
 * materials, colouring through mesh vertices, and switching texture offsets. The colour tests
 * share a small tree, a root with one active and one inactive child, and run an animator through
 * Start, Update and OnDestroy on it. They look at two things above all: that an unchanged colour
 * or look causes no write, and that the end destroys the copies the animator made while leaving
 * shared materials and meshes alive.
 */
#include <gtest/gtest.h>

#include "engine/core/object/messages/DelayedCallManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/common/cEtc.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTexObj.h"
#include "tests/game/sys/Gui3DTestSupport.h"

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector2;

// The alpha swings about the middle of its range: between 0.2 and 1 that is 0.6, give or take 0.4.
// A quarter period gives the peak 1, three quarters the low 0.2. At 2.5 one period comes off,
// leaving 1.5, where the sine is again 0 and the alpha 0.6.
TEST(BlinkAlpha, SwingsOncePerPeriodStartingHalfWayAndRising) {
    const struct {
        float timer, blinkTime;
        float alpha, timerAfter;
    } table[] = {
        {0, 1, 0.6f, 0},         {0.25f, 1, 1, 0.25f},
        {0.75f, 1, 0.2f, 0.75f}, {1.25f, 1, 1, 0.25f}, // one period taken off
        {2.5f, 1, 0.6f, 1.5f},                         // only once; the sine is periodic all the same
        {0.3f, 0, 0.6f, 0.3f},                         // no period: steady half way, nothing divided by zero
        {0.3f, -1, 0.6f, 0.3f},
    };
    for (const auto& row : table) {
        // The timer is passed as a variable because the call writes the reduced time back into it;
        // the row itself is const.
        float timer = row.timer;
        EXPECT_NEAR(cEtc::CalcBlinkAlpha(timer, row.blinkTime, 0.2f, 1), row.alpha, 1e-5f) << row.timer;
        EXPECT_FLOAT_EQ(timer, row.timerAfter) << row.timer;
    }
}

class AnimColorTest : public Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        // Has to come before the first Plane call, which generates its object through cTexObj.
        Tovrin1::Sys::cTexObj::Setup();
        root = Plane("Root");
        child = Plane("Child");
        child->transform()->set_parent(root->transform());
        hidden = Plane("Hidden");
        hidden->transform()->set_parent(root->transform());
        // The inactive child tells the two animators apart: material tinting passes it over, mesh
        // colouring includes it.
        hidden->SetActive(false);
    }
    void TearDown() override {
        Tovrin1::Sys::cTexObj::Remove();
        Gui3DTest::TearDown();
    }
    static Obj<GameObject> Plane(const char* name) {
        Obj<GameObject> obj =
            Tovrin1::Sys::cTexObj::Generate(Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4)), 4, 4,
                                            Color(1, 1, 1, 1), Tovrin1::Sys::eOriginIs::CENTER);
        obj->set_name(System::String::FromUTF8(name));
        return obj;
    }
    // The animators take a component and work on its object and those below it, so the root's
    // transform stands for the whole tree.
    Obj<TavroEngine::Component> Comp() { return Obj<TavroEngine::Component>(root->transform()); }

    Obj<GameObject> root, child, hidden;
};

// Material tinting: the active renderers' own copies; nothing is written while the colour stays.
TEST_F(AnimColorTest, MaterialTintWritesOnlyChangedColoursToActiveRenderersCopies) {
    // Fetched before Start, which gives the renderer a copy of its own; afterwards the original
    // could no longer be reached this way.
    Obj<TavroEngine::Material> shared = Tovrin1::Sys::cMisc::GetRenderer(child)->sharedMaterial();
    auto anim = MakeRef<cAnimMaterialColor>();
    anim->Start(Comp());
    ASSERT_EQ(anim->m_materials.size(), 2u) << "root and child; the inactive one is left";
    EXPECT_NE(anim->m_materials[1], shared) << "a copy of its own";
    // A colour no Update here is given, so finding it unchanged proves that nothing was written.
    const Color marker(0.1f, 0.2f, 0.3f, 0.4f);
    for (const auto& m : anim->m_materials)
        m->set_color(marker);
    anim->Update(Color(0, 0, 0, 0));
    EXPECT_EQ(anim->m_materials[0]->color(), marker) << "transparent black is the starting colour: no write";
    anim->Update(Color(1, 1, 1, 1));
    EXPECT_EQ(anim->m_materials[1]->color(), Color(1, 1, 1, 1));
    anim->m_materials[1]->set_color(marker);
    // The alpha differs from 1 by about a millionth, which counts as the same colour: the
    // comparison has a tolerance.
    anim->Update(Color(1, 1, 1, 1.000001f));
    EXPECT_EQ(anim->m_materials[1]->color(), marker) << "an equal colour writes nothing";
    anim->OnDestroy(Comp());
    EXPECT_TRUE(anim->m_materials.empty());
}

// The end destroys the copies it tinted, never a shared material: a renderer that was never tinted (here the
// inactive one, drawing with the material the child drew with before its copy, as atlas sprites share theirs) keeps
// drawing with it.
TEST_F(AnimColorTest, MaterialTintEndDestroysOnlyTheRenderersCopies) {
    Obj<TavroEngine::Material> shared = Tovrin1::Sys::cMisc::GetRenderer(child)->sharedMaterial();
    Tovrin1::Sys::cMisc::GetRenderer(hidden)->set_sharedMaterial(shared);
    auto anim = MakeRef<cAnimMaterialColor>();
    anim->Start(Comp());
    ASSERT_EQ(anim->m_materials.size(), 2u);
    // OnDestroy empties m_materials, so the handles are kept here. A handle compares equal to
    // nullptr once its object is destroyed.
    const std::vector<Obj<TavroEngine::Material>> copies = anim->m_materials;
    anim->OnDestroy(Comp());
    // Runs the delayed calls before the handles are checked, so that a destruction which was only
    // queued shows up too, whether of a copy or, wrongly, of the shared material.
    GetDelayedCallManager()->Update(-1);
    EXPECT_EQ(copies[0], nullptr);
    EXPECT_EQ(copies[1], nullptr);
    ASSERT_NE(shared, nullptr) << "the shared material was destroyed with the copies";
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetRenderer(hidden)->sharedMaterial(), shared);
}

TEST_F(AnimColorTest, MeshColouringWritesItsOwnCopiesFromTheFirstUpdate) {
    Obj<TavroEngine::Mesh> shared = Tovrin1::Sys::cMisc::GetSharedMesh(hidden);
    auto anim = MakeRef<cAnimMeshColor>();
    anim->Start(Comp());
    ASSERT_EQ(anim->m_meshes.size(), 3u) << "inactive objects too";
    anim->Update(Color(0, 0, 0, 0));
    // Read again because the filter now holds the animator's copy in place of the mesh fetched
    // above.
    Obj<TavroEngine::Mesh> copy = Tovrin1::Sys::cMisc::GetSharedMesh(hidden);
    EXPECT_NE(copy, shared);
    Ref<System::Array<Color>> colors = copy->colors();
    ASSERT_EQ(colors->Length(), 4);
    EXPECT_EQ((*colors)[0], Color(0, 0, 0, 0)) << "even transparent black is written first";
    anim->OnDestroy(Comp());
    // The copy is gone as soon as OnDestroy returns; no delayed calls are run here first.
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetSharedMesh(hidden), nullptr);
}

// A filter hung under the owner after Start was never copied: its mesh may be drawn by other objects too, so the
// end only lets go of it, and destroys the copies it made.
TEST_F(AnimColorTest, MeshColouringEndDestroysOnlyItsOwnCopies) {
    auto anim = MakeRef<cAnimMeshColor>();
    anim->Start(Comp());
    anim->Update(Color(1, 0, 0, 1));
    Obj<TavroEngine::Mesh> copy = Tovrin1::Sys::cMisc::GetSharedMesh(child);
    // Stands outside the root's tree and owns the mesh that the late object borrows, so losing
    // that mesh would harm an object the animator has nothing to do with.
    Obj<GameObject> outside = Plane("Outside");
    Obj<TavroEngine::Mesh> shared = Tovrin1::Sys::cMisc::GetSharedMesh(outside);
    Obj<GameObject> late = Plane("Late");
    late->GetComponent<TavroEngine::MeshFilter>()->set_sharedMesh(shared);
    // Joins the tree only after Start and the first Update, so the animator holds no copy for this
    // filter, yet OnDestroy still finds it below the root.
    late->transform()->set_parent(root->transform());
    anim->OnDestroy(Comp());
    GetDelayedCallManager()->Update(-1);
    EXPECT_EQ(copy, nullptr);
    ASSERT_NE(shared, nullptr) << "a mesh it never copied was destroyed";
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetSharedMesh(outside), shared);
    EXPECT_EQ(Tovrin1::Sys::cMisc::GetSharedMesh(late), nullptr) << "every filter below is let go";
}

// The offsets are indexed by look: 0 for Update(false), 1 for Update(true), 2 while disabled,
// whatever Update is given. Before the first Update the look is -1, which matches none of them, so
// the first call counts as a change.
TEST_F(AnimColorTest, ButtonTexturesSwitchLooksOnlyWhenTheLookChanges) {
    Obj<TavroEngine::Material> mat = Tovrin1::Sys::cMisc::GetRenderer(root)->sharedMaterial();
    const System::String tex(u"_MainTex");
    cAnimButtonTex three;
    three.Start(mat, {Vector2(0, 0), Vector2(0.5f, 0), Vector2(0, 0.5f)});
    EXPECT_EQ(three.texIs(), -1);
    three.Update(false);
    EXPECT_EQ(three.texIs(), 0);
    // Moves the offset behind the object's back; had the second Update(false) written, it would be
    // back at (0, 0).
    mat->SetTextureOffset(tex, Vector2(9, 9));
    three.Update(false);
    EXPECT_EQ(mat->GetTextureOffset(tex), Vector2(9, 9)) << "the same look writes nothing";
    three.Update(true);
    EXPECT_EQ(mat->GetTextureOffset(tex), Vector2(0.5f, 0));
    three.set_texIsDisable(true);
    three.Update(true);
    EXPECT_EQ(three.texIs(), 2);
    EXPECT_EQ(mat->GetTextureOffset(tex), Vector2(0, 0.5f));

    // Works on the same material, so the offset (0, 0.5) left by the three-look object is still
    // there. With two offsets look 2 has no entry: texIs moves to 2, but the material keeps what
    // it had.
    cAnimButtonTex two;
    two.Start(mat, {Vector2(0, 0), Vector2(0.5f, 0)});
    two.set_texIsDisable(true);
    two.Update(false);
    EXPECT_EQ(two.texIs(), 2);
    EXPECT_EQ(mat->GetTextureOffset(tex), Vector2(0, 0.5f)) << "a look without an offset changes nothing";
}

} // namespace Gui3DTests
