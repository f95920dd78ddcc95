// The stage manager on the generated road parts: the fixture mission's course (the ten pieces of map001) is built from
// the templates as the importer makes them from content/models, sampled and laid as a ring whose joints meet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tools/contentbuilder/ModelImport.h"

namespace ChaseStageTests {

namespace {

const bool g_ContentCourseAnimation = (InitializeAnimationModule(), true);
const bool g_ContentCoursePhysics = (RegisterPhysicsBindings(), true);

Obj<TavroEngine::Transform> Named(const Obj<TavroEngine::Transform>& t, const std::string& name) {
    if (t == nullptr)
        return nullptr;
    if (t->gameObject()->name().ToUTF8() == name)
        return t;
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (Obj<TavroEngine::Transform> found = Named(t->GetChild(i), name); found != nullptr)
            return found;
    return nullptr;
}

} // namespace

class ContentCourseTest : public ChaseStageTest {
protected:
    void SetUp() override {
        EnsurePhysicsModuleStarted();
        ChaseStageTest::SetUp();
    }
    void TearDown() override {
        cMakeMap::DestroyAll();
        std::vector<int32_t> ids;
        for (const ImportedModel& m : imported) {
            ids.push_back(m.root->GetInstanceID());
            for (::Object* o : m.objects)
                ids.push_back(o->GetInstanceID());
        }
        DestroyObjectsWithHierarchies(ids.data(), int(ids.size()));
        ChaseStageTest::TearDown();
    }
    // The kinds of map001 imported as the world builds them, and the stage set up on them with the "Chase"
    // level's rig (the rail camera with the children the clips move).
    void BuildContentCourse();
    // A frame with the legacy animations' pass after the behaviours, as the player loop runs it (the rail clips).
    void AnimatedStep(double seconds) {
        Step(seconds);
        if (AnimationManager* animations = GetAnimationManager())
            animations->Update();
    }
    const std::vector<int32_t> course{0, 0, 2, 1, 4, 0, 3, 20, 21, 24};
    std::vector<ImportedModel> imported;
};

void ContentCourseTest::BuildContentCourse() {
    const std::string parts = "Assets/ABResources/Chase/MapParts/BG/m001/001/parts/";
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> loaded;
    for (const int32_t kind : course) {
        const std::string& name = cMakeMap::partsName[size_t(kind)][0];
        if (std::any_of(loaded.begin(), loaded.end(), [&](const auto& l) { return l.first == parts + name + ".prefab"; }))
            continue;
        ImportedModel model;
        std::string error;
        ASSERT_TRUE(ImportModel(TAVRO_SOURCE_DIR "/content", "models/roadparts/" + name + ".gltf", name, {}, model,
                                error))
            << error;
        imported.push_back(model);
        loaded.emplace_back(parts + name + ".prefab",
                            Obj<TavroEngine::Object>::FromInstanceID(model.root->GetInstanceID()));
    }
    Tovrin1::Sys::cResources::RegistLoadedAssets("Chase_m001", loaded);

    // The "Chase" level's rig, with the rail camera's children the clips move.
    BuildContentStage(course);
    const auto laid = [&] {
        const auto& maps = mm->GetMaps();
        return cMakeMap::m_Setuped && maps.size() == course.size() &&
               std::all_of(maps.begin(), maps.end(), [](const auto& m) { return m != nullptr; });
    };
    for (int i = 0; i < 30 && !laid(); ++i)
        AnimatedStep(1.0 / 60.0);
    ASSERT_TRUE(laid());
}

TEST_F(ContentCourseTest, TheFixtureCourseOfGeneratedPartsIsARingWhoseJointsMeet) {
    BuildContentCourse();
    if (HasFatalFailure())
        return;
    // Every kind of the course has its template and floor table: a 36 m straight is 120 frames of 0.3 m, the jump
    // has two courses, and the floor under every lane of a straight is level with its start.
    for (const int32_t kind : course)
        ASSERT_FALSE(cMakeMap::m_FloorInfo[size_t(kind)].empty()) << kind;
    EXPECT_EQ(cMakeMap::m_FloorInfo[0][0].size(), 121u);
    EXPECT_EQ(cMakeMap::m_FloorInfo[4].size(), 2u);
    for (const cFloorInfo& fi : cMakeMap::m_FloorInfo[0][0]) {
        for (const float y : fi.laneY)
            EXPECT_NEAR(y, 0.0f, 1e-3f);
        EXPECT_NEAR(fi.direction.z, 1.0f, 1e-4f);
    }
    // The curve to the left turns the course direction toward -x.
    const auto& left = cMakeMap::m_FloorInfo[2][0];
    EXPECT_LT(left.back().direction.x, -0.3f);

    // The ring: every piece but the one at the stage origin starts where the one before it ends.
    const auto& maps = mm->GetMaps();
    const int32_t n = int32_t(maps.size());
    int32_t chained = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Obj<TavroEngine::Transform> start = Named(maps[size_t(i)]->transform(), "joint_start_00");
        const Obj<TavroEngine::Transform> end = Named(maps[size_t((i + n - 1) % n)]->transform(), "joint_end_00");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        const TavroEngine::Vector3 a = start->position(), b = end->position();
        const float gap = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        if (gap < 1e-4f)
            ++chained;
    }
    EXPECT_GE(chained, n - 1) << "joints that meet";
}

TEST_F(ContentCourseTest, TheViewTravelsAlongTheCourseAndThroughTheRecycledPieces) {
    BuildContentCourse();
    if (HasFatalFailure())
        return;
    // More than a lap at the slowest course speed: the pieces half a ring behind are re-linked ahead, so the view
    // never jumps (at most 1.3 m a frame of 1/30 s at the top speed), stays over the road near the player and
    // looks along the course toward the player.
    const Obj<TavroEngine::GameObject> view = cChaseCamera::get_MainCamera();
    ASSERT_NE(view, nullptr);
    const auto flat = [](const TavroEngine::Vector3& v) { return TavroEngine::Vector3(v.x, 0, v.z); };
    AnimatedStep(1.0 / 30.0); // the first frame of the race places the view on the current piece
    TavroEngine::Vector3 last = view->transform()->position();
    const TavroEngine::Vector3 start = last;
    int32_t laps = 0, lastIdx = cMakeMap::m_animIdx;
    float travelled = 0, farthest = 0;
    for (int frame = 0; frame < 30 * 30 && laps < 2; ++frame) {
        AnimatedStep(1.0 / 30.0);
        if (cMakeMap::m_animIdx < lastIdx)
            ++laps;
        lastIdx = cMakeMap::m_animIdx;
        const TavroEngine::Vector3 at = view->transform()->position();
        const float moved = (at - last).magnitude();
        travelled += moved;
        last = at;
        farthest = std::max(farthest, (flat(at) - flat(start)).magnitude());
        const Obj<TavroEngine::GameObject> player = mm->GetPlayer();
        ASSERT_NE(player, nullptr);
        const TavroEngine::Vector3 ahead = flat(player->transform()->position()) - flat(at);
        ASSERT_LT(ahead.magnitude(), 20.0f) << "frame " << frame;
        ASSERT_GT(TavroEngine::Vector3::Dot(ahead, flat(view->transform()->forward())), 0.0f) << "frame " << frame;
    }
    EXPECT_GE(laps, 1) << "a lap of the ring was run";
    EXPECT_GT(travelled, 300.0f) << "a lap of ten pieces is over 300 m";
    EXPECT_GT(farthest, 60.0f) << "the view left the stage origin";
}

} // namespace ChaseStageTests
