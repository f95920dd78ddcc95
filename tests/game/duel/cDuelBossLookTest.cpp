// The duel's enemy rig dressed in a boss's colours: the colours read off a model (each material's from its
// vertices), the swaps they give, and the rig's shared mesh recoloured and given its own colours back.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "game/duel/cDuelBossLook.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;

const Color kSuit(0.55f, 0.12f, 0.10f, 1), kHelmet(0.15f, 0.15f, 0.18f, 1), kGlove(0.1f, 0.1f, 0.1f, 1);
const Color kShell(0.35f, 0.30f, 0.20f, 1), kJoint(0.15f, 0.15f, 0.15f, 1);

// A model of one mesh whose materials are named `names`; vertex i has colour `colours[i]`.
Obj<GameObject> Model(const char* name, const std::vector<const char16_t*>& names, const std::vector<Color>& colours) {
    const Obj<GameObject> go = GameObject::Create(System::String(name));
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    auto vertices = MakeRef<System::Array<TavroEngine::Vector3>>(int32_t(colours.size()));
    for (int32_t i = 0; i < vertices->Length(); ++i)
        (*vertices)[i] = TavroEngine::Vector3(float(i), float(i % 2), 0);
    mesh->set_vertices(vertices);
    mesh->set_colors(MakeRef<System::Array<Color>>(colours.begin(), colours.end()));
    go->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(mesh);
    auto materials = MakeRef<System::Array<Obj<TavroEngine::Material>>>(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        (*materials)[int32_t(i)] =
            TavroEngine::Material::Create(System::String(u"Shader \"Test/Look\" { SubShader { Pass { } } }"));
        (*materials)[int32_t(i)]->set_name(System::String(names[i]));
    }
    go->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterials(materials);
    return go;
}

void ExpectColour(const Color& got, const Color& want, int32_t i) {
    EXPECT_NEAR(got.r, want.r, 1.5f / 255) << i;
    EXPECT_NEAR(got.g, want.g, 1.5f / 255) << i;
    EXPECT_NEAR(got.b, want.b, 1.5f / 255) << i;
    EXPECT_NEAR(got.a, want.a, 1.5f / 255) << i;
}

class cDuelBossLookTest : public DuelSceneTest {};

TEST_F(cDuelBossLookTest, TheRigWearsTheBossColoursAndGetsItsOwnBack) {
    const Color faded(kSuit.r, kSuit.g, kSuit.b, 0.5f);
    const Obj<GameObject> rig = Model("rig", {u"Suit", u"Helmet", u"Glove"}, {kSuit, faded, kHelmet, kGlove});
    const Obj<GameObject> boss = Model("boss", {u"Shell", u"Joint"}, {kShell, kShell, kJoint});
    const std::vector<cDuelLookColour> colours = cDuelBossLook::Colours(boss);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].material, "Shell");
    ExpectColour(colours[1].colour, kJoint, 1);

    ASSERT_TRUE(cDuelBossLook::Apply(rig, colours));
    const Obj<TavroEngine::Mesh> mesh = rig->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    // The body takes the boss's main colour (its alpha kept), the helmet its second, the glove stays.
    const Color dressed[] = {kShell, Color(kShell.r, kShell.g, kShell.b, 0.5f), kJoint, kGlove};
    for (int32_t i = 0; i < 4; ++i)
        ExpectColour((*mesh->colors())[i], dressed[i], i);

    // A second boss starts from the rig's own colours, not the first boss's; no boss gives them back.
    ASSERT_TRUE(cDuelBossLook::Apply(rig, {{"Suit", kJoint}}));
    ExpectColour((*mesh->colors())[0], kJoint, 0);
    ExpectColour((*mesh->colors())[2], kHelmet, 2);
    EXPECT_FALSE(cDuelBossLook::Apply(rig, {}));
    const Color own[] = {kSuit, faded, kHelmet, kGlove};
    for (int32_t i = 0; i < 4; ++i)
        ExpectColour((*mesh->colors())[i], own[i], i);
}

// Materials that take the map's reflection are named "..._ref", and the reflection gives each renderer its own
// copies ("... (Instance)"): the rig's paint is still its body, and the boss's reflective paint still its paint.
TEST_F(cDuelBossLookTest, ReflectiveAndCopiedMaterialsKeepTheirPart) {
    const Obj<GameObject> bike =
        Model("bike", {u"Paint_ref (Instance)", u"Chrome_ref (Instance)"}, {kHelmet, kHelmet, kGlove});
    const Obj<GameObject> boss = Model("boss", {u"Chrome_ref", u"Paint_ref"}, {kSuit, kShell});
    const std::vector<cDuelLookColour> colours = cDuelBossLook::Colours(boss);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].material, "Chrome");
    EXPECT_EQ(colours[1].material, "Paint");
    EXPECT_EQ(cDuelBossLook::Colours(bike)[0].material, "Paint");

    ASSERT_TRUE(cDuelBossLook::Apply(bike, colours));
    const Obj<TavroEngine::Mesh> mesh = bike->GetComponent<TavroEngine::MeshFilter>()->sharedMesh();
    ExpectColour((*mesh->colors())[0], kShell, 0); // the paint takes the boss's paint, by name
    ExpectColour((*mesh->colors())[2], kSuit, 2);  // and the chrome the boss's chrome
}

// A boss that is no rider (a beast, a machine) rides the rig in its own shape: a still copy of its drawn meshes
// (not its chase shadow) on the rig's bike, as tall as the rider, standing on the rig's ground, the rig no longer
// drawn. A prefab that draws nothing leaves the rig as it is.
TEST_F(cDuelBossLookTest, ABossRidesTheRigInItsOwnShapeSizedToTheRider) {
    const Obj<GameObject> character = Model("character", {u"Suit", u"Helmet"}, {kSuit, kHelmet});
    const Obj<GameObject> bike = Model("bike", {u"Paint"}, {kHelmet, kHelmet});
    const Obj<GameObject> prefab = GameObject::Create(System::String(u"boss017"));
    const Obj<GameObject> control = GameObject::Create(System::String(u"control_boss017"));
    control->transform()->set_parent(prefab->transform());
    const Obj<GameObject> body = Model("body", {u"Shell", u"Joint"}, {kShell, kJoint});
    body->transform()->set_parent(control->transform());
    body->transform()->set_localPosition(TavroEngine::Vector3(0, 2, 1));
    body->transform()->set_localScale(TavroEngine::Vector3(3, 3, 3));
    const Obj<GameObject> shadow = Model("shadow", {u"Shadow"}, {kGlove, kGlove});
    shadow->transform()->set_parent(prefab->transform());

    const Obj<GameObject> shape = cDuelBossLook::ShapeEnemy(character, bike, prefab);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->transform()->parent(), bike->transform());
    ASSERT_EQ(shape->transform()->childCount(), 1) << "the chase shadow is not copied";
    const Obj<GameObject> part = shape->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(part->GetComponent<TavroEngine::MeshFilter>()->sharedMesh(),
              body->GetComponent<TavroEngine::MeshFilter>()->sharedMesh());
    EXPECT_FALSE(character->GetComponent<TavroEngine::MeshRenderer>()->enabled());
    EXPECT_FALSE(bike->GetComponent<TavroEngine::MeshRenderer>()->enabled());
    // The body spans 2 to 5 up in the prefab; the rider stands 1 high: the copy is 1.2 high, its feet on the ground.
    const float scale = shape->transform()->localScale().y;
    EXPECT_NEAR(scale, 0.4f, 1e-4f);
    EXPECT_NEAR(shape->transform()->localPosition().y + part->transform()->localPosition().y * scale, 0, 1e-4f);
    EXPECT_NEAR(part->transform()->localPosition().z, 1, 1e-4f);

    const Obj<GameObject> rider = Model("character2", {u"Suit"}, {kSuit, kSuit});
    const Obj<GameObject> nothing = GameObject::Create(System::String(u"boss099"));
    shadow->transform()->set_parent(nothing->transform());
    EXPECT_EQ(cDuelBossLook::ShapeEnemy(rider, nullptr, nothing), nullptr);
    EXPECT_TRUE(rider->GetComponent<TavroEngine::MeshRenderer>()->enabled()) << "nothing drawn: the rig stays";
}

TEST_F(cDuelBossLookTest, SwapsPreferTheBossesSameNamedMaterial) {
    const std::vector<cDuelLookColour> rig{{"Tyre", kGlove}, {"Paint", kHelmet}, {"Chrome", kSuit}};
    const struct {
        std::vector<cDuelLookColour> boss;
        size_t swaps;
        Color paint;
    } cases[] = {
        {{{"Hull", kShell}, {"Trim", kJoint}}, 1, kShell},                    // the body takes the main colour
        {{{"Chrome", kShell}, {"Paint", kJoint}}, 2, kJoint},                 // by name first
        {{{"Paint", kHelmet}}, 0, kHelmet},                                   // the same colour: nothing to do
        {{}, 0, kHelmet},                                                     // no boss
    };
    for (const auto& c : cases) {
        const auto swaps = cDuelBossLook::Swaps(rig, c.boss);
        EXPECT_EQ(swaps.size(), c.swaps);
        for (const auto& s : swaps)
            if (s.from == kHelmet)
                ExpectColour(s.to, c.paint, 0);
    }
    EXPECT_EQ(cDuelBossLook::BossPrefabPath(9), "Assets/ABResources/Chase/Boss/boss009.prefab");
}

} // namespace
} // namespace Tovrin1::Duel
