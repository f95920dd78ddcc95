// The course maker on the built road parts: the nine kinds of map m001001 as the world's content describes them
// (generated templates, backgrounds, the parts' lights), built into a bundle, registered and joined into courses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/AudioModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "engine/text/TextModule.h"
#include "game/gui3d/course/cMakeCourse.h"
#include "game/sys/cResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

IAudio* const g_MakeCourseTestAudio = InitializeAudioModule();
const bool g_MakeCourseTestText = (InitializeTextModule(), true);
const bool g_MakeCourseTestScriptHost = StartScriptHostForTestProgram();

namespace {

namespace fs = std::filesystem;
using Tovrin1::Common::cMakeCourse;
using Tovrin1::Map::eMap;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

const fs::path kContent = fs::path(TAVRO_SOURCE_DIR) / "content";
const std::string kFolder = "Assets/ABResources/Chase/MapParts/BG/m001/001/";

std::string Name(const Obj<Transform>& t) { return t->gameObject()->name().ToUTF8(); }

// Every transform under t (t included), active or not.
void Collect(const Obj<Transform>& t, std::vector<Obj<Transform>>& out) {
    out.push_back(t);
    for (int32_t i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i), out);
}
std::vector<Obj<Transform>> All(const Obj<GameObject>& root) {
    std::vector<Obj<Transform>> out;
    Collect(root->transform(), out);
    return out;
}
Obj<Transform> Child(const Obj<Transform>& t, const std::string& prefix) {
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Name(t->GetChild(i)).rfind(prefix, 0) == 0)
            return t->GetChild(i);
    return nullptr;
}
Obj<Transform> Below(const Obj<Transform>& t, const std::string& name) {
    std::vector<Obj<Transform>> all;
    Collect(t, all);
    for (const Obj<Transform>& x : all)
        if (Name(x) == name)
            return x;
    return nullptr;
}

float Distance(const Vector3& a, const Vector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
float Angle(const TavroEngine::Quaternion& a, const TavroEngine::Quaternion& b) {
    const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, dot));
}

// The world's descriptions of the nine kinds' prefabs (each asset is one line of the chase maps' generated parts).
std::string NineKindsAssets() {
    std::ifstream in(kContent / "parts/chase_maps.json");
    std::set<std::string> wanted;
    for (const auto& row : cMakeCourse::s_partsName) {
        wanted.insert(kFolder + "parts/" + row[0] + ".prefab\"");
        wanted.insert(kFolder + "mid/" + row[1] + ".prefab\"");
    }
    std::string line, assets;
    while (std::getline(in, line)) {
        for (const std::string& w : wanted) {
            if (line.find(w) == std::string::npos)
                continue;
            while (!line.empty() && (line.back() == ',' || line.back() == ' '))
                line.pop_back();
            assets += (assets.empty() ? "[" : ",\n") + line;
        }
    }
    return assets + "]";
}

class MakeCourseTest : public ScriptedMediaBuildFixture {
protected:
    void SetUp() override {
        ScriptedMediaBuildFixture::SetUp();
        Tovrin1::Sys::cResources::Setup();
    }
    void TearDown() override {
        for (Obj<GameObject>& o : made)
            if (o != nullptr)
                TavroEngine::Object::DestroyImmediate(o);
        Tovrin1::Sys::cResources::Remove();
        ScriptedMediaBuildFixture::TearDown();
    }

    // Builds the nine kinds from the world's content and registers them as the map's bundle would be.
    void RegisterWorldParts() {
        for (const char* dir : {"models/roadparts", "models/roadbg"})
            for (const auto& f : fs::directory_iterator(kContent / dir))
                WriteSource(std::string(dir) + "/" + f.path().filename().string(), ReadFileBytes(f.path()));
        // The models' default shader.
        WriteSource("shaders/Tavro_VertexColorLit.shader", ReadFileBytes(kContent / "shaders/Tavro_VertexColorLit.shader"));
        std::string error;
        ASSERT_TRUE(BuildMedia(NineKindsAssets(), error)) << error;
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> loaded;
        for (const auto& row : cMakeCourse::s_partsName)
            for (const std::string& path : {kFolder + "parts/" + row[0] + ".prefab", kFolder + "mid/" + row[1] + ".prefab"}) {
                auto* go = LoadOne<::GameObject>(path);
                ASSERT_NE(go, nullptr) << path;
                loaded.emplace_back(path, Obj<TavroEngine::Object>::FromInstanceID(go->GetInstanceID()));
            }
        Tovrin1::Sys::cResources::RegistLoadedAssets("Chase_m001", loaded);
    }

    Obj<GameObject> Keep(Obj<GameObject> o) {
        made.push_back(o);
        return o;
    }

    // What must hold of every built road instance: cameras and floors off, joints found, lights dimmed.
    // `lights`: the lights in the instance's tree (a copy hanging under it brings its own).
    static void ExpectPrepared(const Obj<Transform>& road, int expectedLights = 1) {
        SCOPED_TRACE(Name(road));
        int lights = 0;
        std::vector<Obj<Transform>> all;
        Collect(road, all);
        for (const Obj<Transform>& t : all) {
            const std::string n = Name(t);
            if (n.rfind("Camera", 0) == 0 || n.rfind("floor", 0) == 0) {
                EXPECT_FALSE(t->gameObject()->activeSelf()) << n;
            }
            if (const Obj<TavroEngine::Light> l = t->GetComponent<TavroEngine::Light>(); l != nullptr) {
                ++lights;
                EXPECT_FLOAT_EQ(l->range(), 10.0f);
                EXPECT_FLOAT_EQ(l->intensity(), 1.5f);
            }
        }
        EXPECT_EQ(lights, expectedLights);
        const Obj<Transform> walls = Below(road, "walls");
        ASSERT_NE(walls, nullptr);
        EXPECT_TRUE(walls->GetComponent<TavroEngine::Renderer>()->enabled());
    }

    std::vector<Obj<GameObject>> made;
};

TEST_F(MakeCourseTest, TheDoubleStraightLaysTwoRoadsUnderOneBackgroundJoinedEndToStart) {
    ASSERT_NO_FATAL_FAILURE(RegisterWorldParts());
    cMakeCourse maker(eMap::m001001);
    EXPECT_EQ(maker.resLocation(), kFolder);
    EXPECT_EQ(maker.prefabs()[1].road_num, 2);
    EXPECT_EQ(maker.prefabs()[0].road_num, 1);

    const Obj<GameObject> root = Keep(maker.Make({1}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name().ToUTF8(), "MadeCouse");
    ASSERT_EQ(root->transform()->childCount(), 1);
    const Obj<Transform> road00 = root->transform()->GetChild(0);
    EXPECT_EQ(Name(road00), "road00");
    ExpectPrepared(road00, 2);
    const Obj<Transform> bg = Child(road00, "Straight00x2_BG00");
    ASSERT_NE(bg, nullptr);

    // The copy hangs from the first road's end joint by its own start joint, unnamed, without a background.
    const Obj<Transform> end0 = Child(road00, "joint_end_00");
    ASSERT_NE(end0, nullptr);
    const Obj<Transform> start1 = Child(end0, "joint_start_00");
    ASSERT_NE(start1, nullptr);
    const Obj<Transform> copy = Child(start1, "RoadStraight00");
    ASSERT_NE(copy, nullptr);
    ExpectPrepared(copy);
    EXPECT_EQ(Child(copy, "Straight00"), nullptr);
    EXPECT_LT(Distance(start1->position(), end0->position()), 1e-4f);
    EXPECT_LT(Angle(start1->rotation(), end0->rotation()), 1e-3f);
    // The copy continues 36 m further along the same line.
    EXPECT_NEAR(Distance(Child(copy, "joint_end_00")->position(), road00->position()), 72.0f, 0.05f);
    int straights = 0;
    for (const Obj<Transform>& t : All(root))
        straights += Name(t) == "road00" || Name(t).rfind("RoadStraight00", 0) == 0;
    EXPECT_EQ(straights, 2);
}

TEST_F(MakeCourseTest, KindsOutOfRangeAreClampedAndEachStartSitsOnThePreviousEnd) {
    ASSERT_NO_FATAL_FAILURE(RegisterWorldParts());
    cMakeCourse maker(eMap::m001001);
    // Straight, right curve, jump, end: every start joint on the previous end joint, position and turn.
    for (const std::vector<int32_t>& course : {std::vector<int32_t>{-3, 42}, std::vector<int32_t>{0, 5, 7, 2, 8}}) {
        const Obj<GameObject> root = Keep(maker.Make(course));
        ASSERT_NE(root, nullptr);
        const Obj<Transform> rootT = root->transform();
        ASSERT_EQ(rootT->childCount(), int32_t(course.size()));
        for (int32_t b = 0; b < rootT->childCount(); ++b) {
            const Obj<Transform> road = rootT->GetChild(b);
            char name[16];
            std::snprintf(name, sizeof name, "road%02d", b);
            EXPECT_EQ(Name(road), name);
            const int32_t k = std::clamp(course[size_t(b)], 0, 8);
            EXPECT_NE(Child(road, cMakeCourse::s_partsName[size_t(k)][1]), nullptr) << name;
            ExpectPrepared(road);
            if (b == 0)
                continue;
            const Obj<Transform> prevEnd = Child(rootT->GetChild(b - 1), "joint_end_00");
            const Obj<Transform> start = Child(road, "joint_start_00");
            ASSERT_TRUE(prevEnd != nullptr && start != nullptr) << name;
            EXPECT_LT(Distance(start->position(), prevEnd->position()), 1e-4f) << name;
            EXPECT_LT(Angle(start->rotation(), prevEnd->rotation()), 1e-3f) << name;
        }
    }
    // {-3, 42}: the straight, then the end part with its barrier.
    const Obj<Transform> last = made.front()->transform()->GetChild(1);
    EXPECT_NE(Child(last, "End_BG00"), nullptr);
}

TEST_F(MakeCourseTest, BackgroundsFollowTheSwitchAndTheOffsetAndAnEmptyCourseIsAnEmptyRoot) {
    ASSERT_NO_FATAL_FAILURE(RegisterWorldParts());
    cMakeCourse maker(eMap::m001001);
    const Obj<GameObject> empty = Keep(maker.Make({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->name().ToUTF8(), "MadeCouse");
    EXPECT_EQ(empty->transform()->childCount(), 0);

    maker.MiddleBackGroundOn = false;
    const Obj<GameObject> bare = Keep(maker.Make({0, 2}));
    for (const Obj<Transform>& t : All(bare))
        EXPECT_EQ(Name(t).find("_BG00"), std::string::npos) << Name(t);

    maker.MiddleBackGroundOn = true;
    maker.MiddleBackGroundOffset = Vector3(0, 0, 5);
    const Obj<GameObject> shifted = Keep(maker.Make({0, 2}));
    for (int32_t b = 0; b < 2; ++b) {
        const Obj<Transform> road = shifted->transform()->GetChild(b);
        const Obj<Transform> bg = Child(road, b == 0 ? "Straight00_BG00" : "Straight01_BG00");
        ASSERT_NE(bg, nullptr);
        const Vector3 prefab = maker.prefabs()[b == 0 ? 0 : 2].bg()->transform()->localPosition();
        EXPECT_LT(Distance(bg->localPosition(), Vector3(prefab.x, prefab.y, prefab.z + 5)), 1e-4f);
    }
}

TEST_F(MakeCourseTest, CurveOffSwitchesTheKeywordsOfEveryActiveRenderersOwnMaterials) {
    ASSERT_NO_FATAL_FAILURE(RegisterWorldParts());
    cMakeCourse maker(eMap::m001001);
    const Obj<GameObject> root = Keep(maker.Make({0}));
    cMakeCourse::SetCurveOff(root);
    const Obj<Transform> walls = Below(root->transform(), "walls");
    ASSERT_NE(walls, nullptr);
    const auto materials = walls->GetComponent<TavroEngine::Renderer>()->sharedMaterials();
    ASSERT_GT(materials->Length(), 0);
    for (const Obj<TavroEngine::Material>& m : *materials) {
        std::vector<std::string> keywords;
        const auto stored = m->shaderKeywords();
        for (const System::String& k : *stored)
            keywords.push_back(k.ToUTF8());
        EXPECT_NE(std::find(keywords.begin(), keywords.end(), "CURVE_OFF"), keywords.end());
        EXPECT_EQ(std::find(keywords.begin(), keywords.end(), "CURVE_ON"), keywords.end());
    }
    // The prefab's own materials are untouched.
    const Obj<Transform> prefabWalls = Below(maker.prefabs()[0].road()->transform(), "walls");
    const auto prefabMaterials = prefabWalls->GetComponent<TavroEngine::Renderer>()->sharedMaterials();
    for (const Obj<TavroEngine::Material>& m : *prefabMaterials) {
        const auto stored = m->shaderKeywords();
        for (const System::String& k : *stored)
            EXPECT_NE(k.ToUTF8(), "CURVE_OFF");
    }
}

// Hand-made parts: a road without a start joint, a joint named otherwise, a map with no folder, a missing road.
class MakeCourseFixturePartsTest : public MakeCourseTest {
protected:
    // A part "name" with the given children; each child with a mesh renderer (disabled, as the test wants to see
    // it switched on), at the given place.
    Obj<GameObject> Part(const std::string& name, const std::vector<std::pair<std::string, Vector3>>& children) {
        const Obj<GameObject> p = Keep(GameObject::Create(System::String(name.c_str())));
        for (const auto& [child, at] : children) {
            const Obj<GameObject> c = GameObject::Create(System::String(child.c_str()));
            c->AddComponent<TavroEngine::MeshRenderer>()->set_enabled(false);
            c->transform()->set_parent(p->transform());
            c->transform()->set_localPosition(at);
        }
        return p;
    }
    // Map m002003's kinds: every road a 10-unit straight with a joint "jointX", a floor and a camera, but
    // RoadStraight01 (kind 2), which has no start joint; without `withEnd` the end part (kind 8) is missing.
    void RegisterParts(bool withEnd) {
        const std::string folder = "Assets/ABResources/Chase/MapParts/BG/m002/003/";
        std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
        const Obj<GameObject> straight = Part("RoadStraight00", {{"joint_start_00", {0, 0, 0}}, {"joint_end_00", {0, 0, 10}},
                                                                 {"jointX", {0, 1, 0}}, {"floor", {}}, {"Camera", {}}});
        const Obj<GameObject> noStart = Part("RoadStraight01", {{"joint_end_00", {0, 0, 20}}});
        for (const auto& row : cMakeCourse::s_partsName) {
            const Obj<GameObject> road = std::string(row[0]) == "RoadStraight01" ? noStart : straight;
            if (withEnd || std::string(row[0]) != "RoadEnd")
                assets.emplace_back(folder + "parts/" + row[0] + ".prefab", road);
            assets.emplace_back(folder + "mid/" + row[1] + ".prefab", Part(row[1], {}));
        }
        Tovrin1::Sys::cResources::RegistLoadedAssets("fixture", assets);
    }
};

// Map m002003's kinds as hand-made parts: every road a 10-unit straight with a joint "jointX", a floor and a camera,
// but RoadStraight01 (kind 2), which has no start joint; `withEnd` false leaves RoadEnd (kind 8) out.
TEST_F(MakeCourseFixturePartsTest, APartWithoutAStartJointStaysOutsideAndTheNextJoinsItsEnd) {
    RegisterParts(true);
    cMakeCourse maker(eMap::m002003);
    maker.MiddleBackGroundOn = false;
    // Part 1 has no start joint: it stays where it was made, at the top of the scene; part 2 joins part 1's end.
    const Obj<GameObject> root = Keep(maker.Make({0, 2, 0}));
    ASSERT_NE(root, nullptr);
    const Obj<Transform> rootT = root->transform();
    ASSERT_EQ(rootT->childCount(), 2);
    EXPECT_EQ(Name(rootT->GetChild(0)), "road00");
    EXPECT_EQ(Name(rootT->GetChild(1)), "road02");
    const Obj<GameObject> road01 = GameObject::Find(System::String(u"road01"));
    ASSERT_NE(road01, nullptr);
    Keep(road01);
    EXPECT_EQ(road01->transform()->parent(), nullptr);
    EXPECT_LT(Distance(Child(rootT->GetChild(1), "joint_start_00")->position(),
                       Child(road01->transform(), "joint_end_00")->position()),
              1e-4f);
    // jointX is no start or end joint: its renderer is switched on; the start and end joints keep theirs.
    const Obj<Transform> road00 = rootT->GetChild(0);
    EXPECT_TRUE(Child(road00, "jointX")->GetComponent<TavroEngine::Renderer>()->enabled());
    EXPECT_FALSE(Child(road00, "joint_end_00")->GetComponent<TavroEngine::Renderer>()->enabled());
    EXPECT_FALSE(Child(road00, "floor")->gameObject()->activeSelf());
    EXPECT_FALSE(Child(road00, "Camera")->gameObject()->activeSelf());
}

TEST_F(MakeCourseFixturePartsTest, ACourseReachingAMissingRoadFailsWholeAndLeavesNoPartBehind) {
    RegisterParts(false);
    LogCapture log;
    cMakeCourse maker(eMap::m002003);
    maker.MiddleBackGroundOn = false;
    EXPECT_EQ(maker.Make({0, 2, 8}), nullptr);
    EXPECT_TRUE(log.Contains("ASSERT:no prefab.road")) << log.Text();
    for (const char16_t* name : {u"MadeCouse", u"road00", u"road01"})
        EXPECT_EQ(GameObject::Find(System::String(name)), nullptr) << "the unjoined part goes too";
}

TEST_F(MakeCourseFixturePartsTest, MissingPrefabsAreReportedAndMakeLeavesNothingBehind) {
    {
        LogCapture log;
        cMakeCourse maker(eMap::m003001);
        EXPECT_TRUE(log.Contains("ASSERT:no prefab:Assets/ABResources/Chase/MapParts/BG/m003/001/parts/RoadStraight00"))
            << log.Text();
        EXPECT_TRUE(log.Contains("ASSERT:no prefab:Assets/ABResources/Chase/MapParts/BG/m003/001/mid/End_BG00"));
        const Obj<GameObject> root = maker.Make({0});
        EXPECT_EQ(root, nullptr);
        EXPECT_TRUE(log.Contains("ASSERT:no prefab.road"));
        EXPECT_EQ(GameObject::Find(System::String(u"MadeCouse")), nullptr);
    }
    // None and Max name no folder: nothing is loaded and Make reports the missing road.
    for (const eMap map : {eMap::None, eMap::Max}) {
        LogCapture log;
        cMakeCourse maker(map);
        EXPECT_TRUE(log.Contains("ASSERT:no map:")) << log.Text();
        EXPECT_EQ(maker.resLocation(), "");
        EXPECT_EQ(maker.Make({3}), nullptr);
    }
}

} // namespace
