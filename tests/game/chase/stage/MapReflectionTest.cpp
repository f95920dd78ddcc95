// The map being played and its reflection: a chase stage makes its map current and the mission's end lets it go;
// the current map's cube map goes to the reflective materials only ("_ref" ones, on the object's own copies), is
// looked up once per map, and nothing is given without a current map or while the map's cube map is missing.

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleParam.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <string>
#include <vector>

namespace ChaseStageTests {

using TavroEngine::GameObject;
using TavroEngine::Material;
using Tovrin1::Map::cMap;
using Tovrin1::Map::eMap;

namespace {

class MapReflectionTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        m_SavedLoader = cMap::s_Loader;
        // Drops whatever map is current, so each test starts with none and the first lookup goes
        // to the loader installed next.
        cMap::Release();
        // The lambda holds `this` in a static, so TearDown has to put the saved loader back before
        // the fixture is destroyed. `found` is read at call time, which lets a test flip it
        // without installing the loader again.
        cMap::s_Loader = [this](const std::string& path) {
            asked.push_back(path);
            return found ? Obj<TavroEngine::Texture>(cube) : Obj<TavroEngine::Texture>();
        };
    }
    void TearDown() override {
        cMap::Release();
        cMap::s_Loader = m_SavedLoader;
        ChaseStageTest::TearDown();
    }

    // A bike of two parts: a painted body with a reflective and a plain material, and a tyre (inactive, as a part
    // shown later) with a reflective one.
    Obj<GameObject> MakeBike() {
        const Obj<GameObject> bike = GameObject::Create(u"bike");
        const auto body = bike->AddComponent<TavroEngine::MeshRenderer>();
        auto materials = MakeRef<System::Array<Obj<Material>>>(2);
        (*materials)[0] = MakeMaterial(u"Paint_ref");
        (*materials)[1] = MakeMaterial(u"Seat");
        body->set_sharedMaterials(materials);
        const Obj<GameObject> tyre = GameObject::Create(u"tyre");
        tyre->transform()->set_parent(bike->transform());
        tyre->AddComponent<TavroEngine::MeshRenderer>()->set_sharedMaterial(MakeMaterial(u"Chrome_ref"));
        tyre->SetActive(false);
        return bike;
    }
    // The shader declares `_Cube` for every material, reflective or not, so a null cube on "Seat"
    // comes from the name rule and not from a lacking property.
    static Obj<Material> MakeMaterial(const char16_t* name) {
        const Obj<Material> m = Material::Create(System::String::FromUTF8(
            "Shader \"Test/Reflective\" { Properties { _Cube (\"Reflection\", Cube) = \"\" {} } SubShader { Pass { } "
            "} }"));
        m->set_name(System::String(name));
        return m;
    }
    // The "_Cube" of every material the bike's renderers draw with, by material name.
    static std::vector<std::pair<std::string, Obj<TavroEngine::Texture>>> Cubes(const Obj<GameObject>& bike) {
        std::vector<std::pair<std::string, Obj<TavroEngine::Texture>>> out;
        // Passing true takes in inactive objects, without which the tyre would be left out. For
        // one bike the entries come out as Paint_ref, Seat, Chrome_ref, the indices 0 to 2 the
        // tests rely on.
        const auto renderers = bike->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const auto& r : *renderers) {
            // Reads the shared list because this makes no copies itself; an "(Instance)" suffix
            // seen by a test therefore comes from SetReflection.
            const auto materials = r->sharedMaterials();
            for (const Obj<Material>& m : *materials)
                out.emplace_back(m->name().ToUTF8(), m->GetTexture(System::String(u"_Cube")));
        }
        return out;
    }

    Obj<TavroEngine::Texture> cube = Obj<TavroEngine::Texture>(TavroEngine::Texture2D::Create(4, 4));
    bool found = true;
    std::vector<std::string> asked;

private:
    cMap::Loader m_SavedLoader;
};

} // namespace

TEST_F(MapReflectionTest, TheStagesMapIsCurrentUntilTheMissionEnds) {
    // Has to be set before BuildStage, as the stage takes its map from this static.
    cMakeMap::m_MapID = eMap::m005002;
    BuildStage();
    Step();
    ASSERT_NE(cMap::Current(), nullptr) << "the stage makes its map current";
    EXPECT_EQ(cMap::Current()->getID(), eMap::m005002);
    Tovrin1::GM::cBattleParam::MissionEnd();
    EXPECT_EQ(cMap::Current(), nullptr);
    cMakeMap::m_MapID = eMap::m001003;
}

TEST_F(MapReflectionTest, OnlyIdsOfMapsMakeAMapCurrent) {
    for (const eMap id : {eMap::None, eMap::Max, eMap(-1), eMap(99)}) {
        // A valid map goes in first, so the null afterwards shows that a refused id clears the
        // previous map rather than leaving it current.
        cMap::Setup(eMap::m001001);
        cMap::Setup(id);
        EXPECT_EQ(cMap::Current(), nullptr) << int(id);
    }
    // The id's digits split into two folders of three: m008003 gives m008/003.
    const struct {
        eMap id;
        const char* path;
    } maps[] = {{eMap::m001001, "Assets/ABResources/Chase/MapParts/BG/m001/001/reflection.cubemap"},
                {eMap::m001003, "Assets/ABResources/Chase/MapParts/BG/m001/003/reflection.cubemap"},
                {eMap::m008003, "Assets/ABResources/Chase/MapParts/BG/m008/003/reflection.cubemap"}};
    for (const auto& m : maps) {
        cMap::Setup(m.id);
        ASSERT_NE(cMap::Current(), nullptr);
        EXPECT_EQ(cMap::Current()->getID(), m.id);
        EXPECT_EQ(cMap::ReflectionPath(m.id), m.path);
    }
}

TEST_F(MapReflectionTest, TheCurrentMapsCubeGoesToTheReflectiveMaterialsOnly) {
    const Obj<GameObject> before = MakeBike();
    cMap::SetReflection(before);
    EXPECT_TRUE(asked.empty()) << "no map, nothing looked up";
    for (const auto& [name, texture] : Cubes(before))
        EXPECT_EQ(texture, nullptr) << name;

    cMap::Setup(eMap::m002003);
    const Obj<GameObject> first = MakeBike(), second = MakeBike();
    cMap::SetReflection(first);
    cMap::SetReflection(second);
    // A null object is accepted and adds no lookup, as the single entry in `asked` confirms.
    cMap::SetReflection(nullptr);
    ASSERT_EQ(asked, std::vector<std::string>{"Assets/ABResources/Chase/MapParts/BG/m002/003/reflection.cubemap"})
        << "loaded on first use";
    for (const Obj<GameObject>& bike : {first, second}) {
        const auto cubes = Cubes(bike);
        ASSERT_EQ(cubes.size(), 3u);
        EXPECT_EQ(cubes[0].first, "Paint_ref (Instance)") << "the renderer's own copy";
        EXPECT_EQ(cubes[0].second, cube);
        // The plain material is copied too, since the renderer's whole list is instanced, but it
        // receives no cube.
        EXPECT_EQ(cubes[1].first, "Seat (Instance)");
        EXPECT_EQ(cubes[1].second, nullptr);
        EXPECT_EQ(cubes[2].first, "Chrome_ref (Instance)") << "inactive parts too";
        EXPECT_EQ(cubes[2].second, cube);
    }
    const Obj<GameObject> template_ = MakeBike();
    EXPECT_EQ(Cubes(template_)[0].second, nullptr) << "shared materials stay as they were";

    cMap::Release();
    const Obj<GameObject> after = MakeBike();
    cMap::SetReflection(after);
    EXPECT_EQ(Cubes(after)[0].second, nullptr) << "no map current after the release";
}

TEST_F(MapReflectionTest, AMissingCubeGivesNothingAndIsLookedForAgain) {
    found = false;
    cMap::Setup(eMap::m003001);
    const Obj<GameObject> bike = MakeBike();
    cMap::SetReflection(bike);
    EXPECT_EQ(Cubes(bike)[0].second, nullptr);
    EXPECT_EQ(Cubes(bike)[0].first, "Paint_ref") << "its materials left as they were";
    found = true;
    // A failed lookup is not remembered: two calls give two entries in `asked`, whereas a found
    // cube is asked for once however many bikes follow.
    cMap::SetReflection(bike);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Cubes(bike)[0].second, cube);
}

} // namespace ChaseStageTests
