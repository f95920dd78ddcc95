// The enemy fade: the chase objects' white fade-out disables the renderer once an earlier frame showed it, a fade-in
// ends with the model's own material back, and colours follow the fade clock.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Material;

// The shared state is one renderer and one base material, and both belong to the model built last.
// Time moves only through Step, so each expected opacity follows from the sum of the steps taken
// since the fade was started.
class EffEnemyFade2Test : public ChaseStageTest {
protected:
    static Obj<Material> MakeMaterial(const char* name) {
        const Obj<Material> m = Material::Create(System::String::FromUTF8(
            "Shader \"Test/Fade\" { Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) _Blend (\"Blend\", Color) = "
            "(0, 0, 0, 0) } SubShader { Pass { Color [_Color] } } }"));
        // The name is set after creation because tests depend on it: one finds the fade material's
        // copy by its prefix, another tells a copy from an asset by the "(Instance)" suffix.
        m->set_name(System::String::FromUTF8(name));
        return m;
    }
    // A model renderer with its own material and a fade material, and the fade component on it.
    Obj<Eff_EnemyFade2> Model() {
        const Obj<GameObject> o = GameObject::Create(u"model");
        renderer = o->AddComponent<TavroEngine::MeshRenderer>();
        base = MakeMaterial("base");
        renderer->set_sharedMaterial(base);
        const Obj<Eff_EnemyFade2> fade = o->AddComponent<Eff_EnemyFade2>();
        fade->m_material_fade_in = MakeMaterial("fade");
        fade->m_material_base = base;
        // Both materials must be assigned before this step, since the component starts during it.
        Step(0.01); // Start
        return fade;
    }
    // Reads the alpha from the material that is on the renderer, so comparing it with LastAlpha
    // proves that the value reached the material and not just the component.
    float Opacity() { return (*renderer->materials())[0]->GetColor(System::String(u"_Color")).a; }
    // What the chase objects set for their white fade-out.
    static void WhiteOut(const Obj<Eff_EnemyFade2>& f) {
        f->m_DoStart = true;
        f->reverse = true;
        f->m_alpha_out = true;
        f->m_fade_in = 0.07f;
        // The duration is shorter than two steps of 0.05 s but longer than one, which gives the
        // first test exactly one visible frame. Both clocks are zeroed so the fade counts from its
        // beginning.
        f->m_start_time = 0;
        f->m_color_start_time = 0;
    }
    Obj<TavroEngine::MeshRenderer> renderer;
    Obj<Material> base;
};

TEST_F(EffEnemyFade2Test, TheWhiteFadeOutDisablesTheRendererOnlyAfterShowingIt) {
    const Obj<Eff_EnemyFade2> fade = Model();
    ASSERT_NE(fade->m_eff_particle_obj, nullptr) << "the emission list a prefab leaves unset is empty, not missing";
    EXPECT_EQ(fade->m_eff_particle_obj->Length(), 0);
    WhiteOut(fade);
    Step(0.05);
    // One step leaves 1 - 0.05 / 0.07, about 0.29, so this frame is still visible. The next step
    // brings the clock to 0.10 s, past the end.
    EXPECT_NEAR(fade->LastAlpha(), 1.0f - 0.05f / 0.07f, 1e-3f);
    EXPECT_NEAR(Opacity(), fade->LastAlpha(), 1e-3f);
    EXPECT_TRUE(renderer->enabled());
    Step(0.05);
    EXPECT_FALSE(renderer->enabled()) << "the clock reached 0.07 s after a visible frame";
    EXPECT_FALSE(fade->m_DoStart);

    // Model() overwrites renderer and base, so the checks below look at the second model. Its
    // single step of 0.1 s passes 0.07 s at once, with no visible frame before it.
    const Obj<Eff_EnemyFade2> once = Model();
    WhiteOut(once);
    Step(0.1);
    EXPECT_EQ(once->FadeMask(), 1.0f);
    EXPECT_EQ(once->LastAlpha(), 0.0f) << "the first frame already at the end writes opacity 0";
    EXPECT_TRUE(renderer->enabled()) << "and leaves the renderer on";
}

TEST_F(EffEnemyFade2Test, AFadeInRisesOverItsDurationAndPutsTheModelsMaterialBack) {
    const Obj<Eff_EnemyFade2> fade = Model();
    fade->m_DoStart = true;
    Step(0.25);
    EXPECT_EQ(renderer->sharedMaterial()->name().ToUTF8().rfind("fade", 0), 0u) << "the fade material (its copy) is on";
    std::vector<float> opacity;
    for (int i = 0; i < 3; ++i) {
        // The value is recorded before the step, so the three entries belong to 0.25, 0.5 and 0.75
        // s. The last step of the loop reaches 1.0 s and ends the fade.
        opacity.push_back(fade->LastAlpha());
        Step(0.25);
    }
    EXPECT_NEAR(opacity[0], 0.25f, 1e-3f);
    EXPECT_NEAR(opacity[1], 0.5f, 1e-3f);
    EXPECT_NEAR(opacity[2], 0.75f, 1e-3f);
    EXPECT_FALSE(fade->m_DoStart) << "one second: done";
    EXPECT_EQ(renderer->sharedMaterial(), base);
}

TEST_F(EffEnemyFade2Test, AnInstanceCopyIsFreedWhenReplacedAndAnAssetIsOnlyUnassigned) {
    const Obj<GameObject> o = GameObject::Create(u"r");
    const Obj<TavroEngine::MeshRenderer> r = o->AddComponent<TavroEngine::MeshRenderer>();
    const Obj<Material> asset = MakeMaterial("asset");
    const Obj<Material> copy = MakeMaterial("asset (Instance)");
    r->set_sharedMaterial(asset);
    Eff_EnemyFade2::ReplaceInstanceMaterial(r, copy);
    EXPECT_NE(asset, nullptr);
    Eff_EnemyFade2::ReplaceInstanceMaterial(r, asset);
    // A frame runs before the check, so the result holds whether the copy is destroyed at once or
    // at the end of the frame. The handle itself is never reassigned: it equals null because its
    // object is gone.
    Step(0.01);
    EXPECT_EQ(copy, nullptr) << "the copy is destroyed";
    EXPECT_EQ(r->sharedMaterial(), asset);
}

} // namespace ChaseStageTests
