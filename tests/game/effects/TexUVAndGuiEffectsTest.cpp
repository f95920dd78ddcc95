// Atlas cells and their scrolling, endless scrolls and the home tile's fade; the hierarchy search and the 2D
// layer's timed spawner.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/effects/GuiEffects.h"
#include "game/effects/TexUVEffects.h"
#include "game/effects/mbQteRing.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/game/effects/EffectTestSupport.h"

namespace ChaseStageTests {

using EffectTests::AddRenderer;
using EffectTests::CountNamed;
using TavroEngine::GameObject;
using TavroEngine::Vector2;

using TexUVEffectsTest = ChaseStageTest;

// Checks texture cells, scrolls and fades by reading material offsets and effect state after fixed
// numbers of steps, then covers the object search, the timed spawner and the prompt ring. The cell
// functions are pure and are tested on tables first; the atlas behaviours then apply the same
// numbers to a renderer's material. Time-based tests add up frame lengths, so the count and size
// of the steps before a check belong to its expected value. Destroyed objects are recognised by
// handles that compare equal to null.
TEST_F(TexUVEffectsTest, AtlasCellsCountFromTheTopLeftAndMirrorWithinTheirCell) {
    const struct {
        int32_t columns, rows, id;
        bool mx, my;
        float sx, sy, ox, oy;
    } table[] = {{4, 4, 6, false, false, 0.244f, 0.244f, 0.503f, 0.503f},
                 {4, 4, 6, true, false, -0.244f, 0.244f, 0.753f, 0.503f},
                 {4, 4, 6, false, true, 0.244f, -0.244f, 0.503f, 0.753f},
                 {4, 4, 0, false, false, 0.244f, 0.244f, 0.003f, 0.753f},
                 {2, 1, 3, false, false, 0.488f, 0.976f, 0.506f, 0.012f}};
    for (const auto& row : table) {
        // Id 6 of 4 x 4 is column 2, row 1 from the top. Its cell starts at x = 0.5 and, counted
        // from the bottom, y = 0.5. The scale is 0.976 of the 0.25 cell, 0.244, and the offset
        // gains half the trimmed part, 0.003, making 0.503. Mirroring negates the scale and moves
        // the offset one cell on, to 0.753. Id 3 of 2 x 1 runs past the single row and wraps back
        // to it.
        const AtlasCell cell = AtlasCellOf(row.columns, row.rows, row.id, row.mx, row.my);
        EXPECT_NEAR(cell.scale.x, row.sx, 1e-5f) << row.columns << "x" << row.rows << " #" << row.id;
        EXPECT_NEAR(cell.scale.y, row.sy, 1e-5f) << row.columns << "x" << row.rows << " #" << row.id;
        EXPECT_NEAR(cell.offset.x, row.ox, 1e-5f) << row.columns << "x" << row.rows << " #" << row.id;
        EXPECT_NEAR(cell.offset.y, row.oy, 1e-5f) << row.columns << "x" << row.rows << " #" << row.id;
    }
    // The working values behind a cell: cell 21 of 4 x 4 lies in the sixth row of the id, which wraps to the second.
    const AtlasCellSteps steps = AtlasCellStepsOf(4, 4, 21, false, true);
    EXPECT_FLOAT_EQ(steps.divisionX, 0.25f);
    EXPECT_FLOAT_EQ(steps.divisionY, 0.25f);
    // 21 mod 4 = 1 is the column, 21 / 4 = 5 the unwrapped row, and 5 mod 4 = 1 the row used.
    EXPECT_FLOAT_EQ(steps.offsetXID, 1.0f);
    EXPECT_EQ(steps.texIDY, 5);
    EXPECT_EQ(steps.offsetYID, 1);
    EXPECT_NEAR(steps.scaleInsideY, -0.244f, 1e-5f);
    const AtlasCell cell = AtlasCellOf(4, 4, 21, false, true);
    // Exact equality is intended: the steps and the cell must hold the same floats, not merely
    // close ones.
    EXPECT_EQ(steps.offsetPosX, cell.offset.x);
    EXPECT_EQ(steps.offsetPosY, cell.offset.y);
}

TEST_F(TexUVEffectsTest, TheAtlasBehavioursSetTheirCellAndAZeroPartitionOnlySwapsTextures) {
    const Obj<GameObject> o = GameObject::Create(u"cell");
    o->SetActive(false);
    const Obj<TavroEngine::MeshRenderer> r = AddRenderer(o);
    const Obj<Eff_TexAtlasOffset> atlas = o->AddComponent<Eff_TexAtlasOffset>();
    atlas->m_Partition_X = atlas->m_Partition_Y = 4;
    atlas->m_Tex_ID = 6;
    o->SetActive(true);
    Step(0.01);
    const Vector2 mask = r->material()->GetTextureOffset(System::String(u"_MaskTex"));
    EXPECT_NEAR(mask.x, 0.503f, 1e-5f) << "the mask follows the main cell";

    const Obj<GameObject> z = GameObject::Create(u"zero");
    z->SetActive(false);
    const Obj<TavroEngine::MeshRenderer> zr = AddRenderer(z);
    const Obj<Eff_TexAtlasOffset> none = z->AddComponent<Eff_TexAtlasOffset>();
    // With no columns there is no cell to work out, so the main offset stays at 0. The texture
    // switch acts regardless and leaves the mask slot empty.
    none->m_Partition_X = 0;
    none->mask_no_tex = true;
    z->SetActive(true);
    Step(0.01);
    EXPECT_EQ(zr->material()->GetTextureOffset(System::String(u"_MainTex")).x, 0.0f);
    EXPECT_EQ(zr->material()->GetTexture(System::String(u"_MaskTex")), nullptr);
}

TEST_F(TexUVEffectsTest, AScrollingAtlasTravelsItsCellsPerCycleAndWraps) {
    const Obj<GameObject> o = GameObject::Create(u"scroll");
    o->SetActive(false);
    const Obj<TavroEngine::MeshRenderer> r = AddRenderer(o);
    const Obj<Eff_TexAtlasOffset3> atlas = o->AddComponent<Eff_TexAtlasOffset3>();
    atlas->m_Partition = Vector2(4, 4);
    // With its trigger set, the shorthand speed of 3 cells per cycle is copied over the separate x
    // speed. The mask's shorthand is left at 0, which is why the 5 given below is lost.
    atlas->m_CuvID = 3;
    atlas->m_CuvID_Xtri = true;
    atlas->m_Alpha_uvID_X = 5;
    atlas->m_timeSpeed = 0.5f;
    o->SetActive(true);
    Step(0.01);
    EXPECT_TRUE(atlas->m_UVTrigger);
    EXPECT_EQ(atlas->m_uvID_X, 3);
    EXPECT_EQ(atlas->m_Alpha_uvID_X, 0) << "the mask's shorthand speed (0) replaces its own";
    for (int i = 0; i < 99; ++i)
        Step(0.01);
    // 1.0 s at half speed: half a cycle, 1.5 cells along x.
    EXPECT_NEAR(atlas->Time(), 0.5f, 1e-3f);
    EXPECT_NEAR(r->material()->GetTextureOffset(System::String(u"_MainTex")).x, 0.003f + 0.25f * 1.5f, 1e-3f);
    // 201 frames make 2.01 s, or 1.005 cycles, which must wrap to 0.005. The frame beyond 200
    // keeps rounding from leaving the time just short of the wrap.
    for (int i = 0; i < 101; ++i)
        Step(0.01);
    EXPECT_LT(atlas->Time(), 0.01f) << "a cycle lasts 2 s";
}

TEST_F(TexUVEffectsTest, LoopScrollAndHomeTileFade) {
    const Obj<GameObject> o = GameObject::Create(u"loop");
    AddRenderer(o);
    const Obj<Eff_TexLoopUV> loop = o->AddComponent<Eff_TexLoopUV>();
    // 99 frames of 0.1 s at 0.1 a second give 0.99. The 100th reaches 1.0 and is still shown as
    // such; the 101st passes it, and 1.01 becomes 0.01.
    for (int i = 0; i < 99; ++i)
        Step(0.1);
    EXPECT_NEAR(loop->Offset().x, 0.99f, 1e-3f);
    Step(0.1);
    EXPECT_NEAR(loop->Offset().x, 1.0f, 1e-3f) << "10 s at 0.1 a second";
    Step(0.1);
    EXPECT_NEAR(loop->Offset().x, 0.01f, 1e-3f) << "and round again";

    const Obj<GameObject> tile = GameObject::Create(u"tile");
    AddRenderer(tile);
    const Obj<Eff_HomeBG_tileUV> fade = tile->AddComponent<Eff_HomeBG_tileUV>();
    Step(0.25);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-3f);
    Step(0.25);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f) << "fully shown after 0.5 s";
    // Another 4 s on top of the 0.5 s. The life runs at 2 units a second, so it stands at 9 of 10,
    // the last moment before the fade out begins.
    for (int i = 0; i < 16; ++i)
        Step(0.25);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f) << "4.5 s";
    Step(0.25);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 1e-3f) << "4.75 s: 9.5 of the 10 s life, half faded";
    EXPECT_NE(tile, nullptr);
    Step(0.25);
    // A short extra frame past the 5 s mark, so the removal has taken effect when the handle is
    // checked.
    Step(0.01);
    EXPECT_EQ(tile, nullptr) << "gone at 5 s";
}

// The home tile owns only its renderer's first material instance: going, it destroys that one and clears the slot,
// and leaves the renderer's other materials shared and whole.
TEST_F(TexUVEffectsTest, AGoneHomeTileDestroysOnlyItsMaterialInstance) {
    const Obj<GameObject> tile = GameObject::Create(u"tile");
    const Obj<TavroEngine::MeshRenderer> r = AddRenderer(tile);
    const Obj<TavroEngine::Material> second = EffectTests::TestMaterial();
    const auto shared = MakeRef<System::Array<Obj<TavroEngine::Material>>>(2);
    (*shared)[0] = r->sharedMaterial();
    (*shared)[1] = second;
    // Two slots are needed to tell clearing the tile's own material apart from clearing the whole
    // list.
    r->set_sharedMaterials(shared);
    const Obj<Eff_HomeBG_tileUV> fade = tile->AddComponent<Eff_HomeBG_tileUV>();
    Step(0.1);
    // Read through sharedMaterial to see what the first slot holds after the effect has started;
    // it must no longer be the material put there above.
    const Obj<TavroEngine::Material> instance = r->sharedMaterial();
    ASSERT_NE(instance, (*shared)[0]) << "the tile fades its own instance";
    // Only the component is destroyed. The tile and its renderer live on, so the slots can still
    // be inspected afterwards.
    TavroEngine::Object::Destroy(fade);
    Step(0.01);
    EXPECT_EQ(instance, nullptr) << "its instance is destroyed";
    EXPECT_EQ(r->sharedMaterial(), nullptr) << "and the slot cleared";
    const auto after = r->sharedMaterials();
    ASSERT_EQ(after->Length(), 2);
    EXPECT_EQ((*after)[1], second) << "the second material stays the shared one";
    EXPECT_NE(second, nullptr);
    TavroEngine::Object::Destroy(tile);
}

using GuiEffectsTest = ChaseStageTest;

TEST_F(GuiEffectsTest, FindDeepSearchesTheObjectThenItsDescendantsDepthFirst) {
    const Obj<GameObject> root = GameObject::Create(u"root");
    const auto child = [](const Obj<GameObject>& parent, const char16_t* name) {
        const Obj<GameObject> o = GameObject::Create(System::String(name));
        o->transform()->set_parent(parent->transform());
        return o;
    };
    const Obj<GameObject> a = child(root, u"a");
    // Two objects share a name at different depths. A search level by level would find the shallow
    // one under root first; depth first finds this one, because a comes before its sibling.
    const Obj<GameObject> deepTwin = child(a, u"twin");
    child(root, u"twin");
    const Obj<GameObject> hidden = child(root, u"off");
    const Obj<GameObject> below = child(hidden, u"below");
    hidden->SetActive(false);
    EXPECT_EQ(FindDeep(root, System::String(u"root")), root);
    EXPECT_EQ(FindDeep(root, System::String(u"twin")), deepTwin) << "the earlier sibling's branch first";
    // The object itself is not switched off, but its parent is. By default that hides the whole
    // branch; the third argument opens it to the search.
    EXPECT_EQ(FindDeep(root, System::String(u"below")), nullptr);
    EXPECT_EQ(FindDeep(root, System::String(u"below"), true), below);
    EXPECT_EQ(cComponentExtensions::FindDeep(root->transform(), System::String(u"a"), false), a);
    EXPECT_EQ(FindDeep(root, System::String(u"Twin")), nullptr) << "names compare exactly";
}

TEST_F(GuiEffectsTest, TheAreaSpawnerMakesItsWavesUntilItsKillTime) {
    const Obj<GameObject> prefab = GameObject::Create(u"spark");
    prefab->SetActive(false);
    const Obj<GameObject> o = GameObject::Create(u"spawner");
    o->SetActive(false);
    const Obj<Eff_GUIBOXAreaRandomInstance> s = o->AddComponent<Eff_GUIBOXAreaRandomInstance>();
    s->prefab = prefab;
    s->Repeat = 3;
    s->OneTimeGenerate = 2;
    s->KillTime = 1.5f;
    o->SetActive(true);
    // The fields are set before activation and the first wave needs no waiting time: one frame is
    // enough for its 2 copies.
    Step(0.01);
    EXPECT_EQ(CountNamed("spark(Clone)"), 2) << "the first wave at once";
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    EXPECT_EQ(CountNamed("spark(Clone)"), 4) << "the second after 1 s";
    // This runs on to 2.01 s. A spawner still alive would have made its third wave by then, for 6
    // copies in all.
    for (int i = 0; i < 10; ++i)
        Step(0.1);
    EXPECT_EQ(o, nullptr) << "gone at 1.5 s";
    EXPECT_EQ(CountNamed("spark(Clone)"), 4) << "before the third wave; the copies stay";
}

// In test mode the prompt ring takes its scale again every frame; official mode leaves it the scale it has.
TEST_F(GuiEffectsTest, ThePromptRingKeepsItsScaleOnlyInTestMode) {
    const Obj<GameObject> o = GameObject::Create(u"ring");
    const Obj<Tovrin1::Duel::mbQteRing> ring = o->AddComponent<Tovrin1::Duel::mbQteRing>();
    ring->m_Scale = 2.0f;
    Step(0.01);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 2.0f);
    ring->m_Scale = 3.0f;
    Step(0.01);
    EXPECT_FLOAT_EQ(o->transform()->localScale().z, 3.0f) << "the next frame";
    // From here the ring must stop writing the scale. The object gets 0.5 and the ring 4, so the
    // value read back shows which of the two won.
    ring->setOfficialMode();
    EXPECT_FALSE(ring->IsTestMode());
    o->transform()->set_localScale(TavroEngine::Vector3(0.5f, 0.5f, 0.5f));
    ring->m_Scale = 4.0f;
    Step(0.01);
    EXPECT_FLOAT_EQ(o->transform()->localScale().y, 0.5f) << "the owner's scale stays";
}

} // namespace ChaseStageTests
