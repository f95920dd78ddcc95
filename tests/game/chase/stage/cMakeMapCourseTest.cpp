// The course of the stage manager: course queries over a synthetic floor table, placement on the course, the
// junction choice, distances, laps, the ring of pieces and the entry windows.

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/api/Transform.h"
#include "engine/script/bindings/BindingSupport.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cPlayerLimitPanel.h"
#include "game/chase/runtime/ChaseCoursePrompts.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/runtime/cChaseMove2D.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseShutter.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/enemy/ChaseTestEnemy.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/AnimationClipFixtures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ChaseStageTests {

namespace {

// The rail camera plays real clips.
const bool g_CourseTestAnimation = (InitializeAnimationModule(), true);
// The floor colliders are script classes of the 3D physics.
const bool g_CourseTestPhysics = (RegisterPhysicsBindings(), true);

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Chase::eItemKind;

// The course state of cMakeMap is static and outlives a single test, so the fixture runs this both
// before the stage is built and again at tear-down. The per-kind tables keep MAP_PARTS_KIND slots
// and lose only their contents, so an index by kind stays in range while a kind without samples or
// template is seen as empty or null.
void ResetCourseStatics() {
    cMakeMap::m_FloorInfo.assign(cMakeMap::MAP_PARTS_KIND, {});
    cMakeMap::m_Parts.assign(cMakeMap::MAP_PARTS_KIND, nullptr);
    cMakeMap::m_MiddleBG.assign(cMakeMap::MAP_PARTS_KIND, {});
    cMakeMap::m_PartsIdx.assign(cMakeMap::MAP_PARTS_NUM, 0);
    cMakeMap::m_animIdx = 0;
    cMakeMap::m_CameraAnim = nullptr;
    // Names the stage builds its resource paths from: the course of the fixture is found under the default map.
    cMakeMap::m_PlayerName = "Char/001/char001001.prefab";
    // These names have the form that SetupName produces, so code that reads them finds well-formed
    // paths even in tests that never call SetupName.
    cMakeMap::m_WeaponName = "Weapon/001/wep001001.prefab";
    cMakeMap::m_MapPath = "MapParts/BG/m001/001/";
    cMakeMap::m_GoalEnemy.clear();
    Tovrin1::Chase::cChaseItem::ResetTables();
}

// A floor table for `kind`: `frames` steps of 0.3 m along +z per branch, branch b at x = branchX[b] and y =
// branchY[b], lane heights {0, 1, 4, 9, 16} above the branch's y.
void MakeKind(int kind, int frames, std::vector<float> branchX = {0}, std::vector<float> branchY = {0}) {
    // The table of the kind is replaced as a whole, so a test can call this again for the same
    // kind with other branches, as the junction test does for each of its rows. The number of
    // branches comes from branchX alone.
    auto& table = cMakeMap::m_FloorInfo[size_t(kind)];
    table.assign(branchX.size(), std::vector<cFloorInfo>(size_t(frames) + 1));
    for (size_t b = 0; b < branchX.size(); ++b) {
        // Heights not given are 0 (a junction is usually given by its sideways offsets alone).
        const float y = b < branchY.size() ? branchY[b] : 0.0f;
        // The loop runs up to and including `frames`, because a piece of 60 frames needs 61
        // samples: the last one closes the last step. GetFrames gives the number of steps, so it
        // answers one less than the number of samples.
        for (int s = 0; s <= frames; ++s) {
            cFloorInfo& fi = table[b][size_t(s)];
            // The road point sits at the height of the middle lane: y + 4 equals laneY[2]. An
            // actor at lateral position 0 therefore stands exactly on pos, and other lanes differ
            // from it by their table entry less 4. At 0.3 m a frame, sample 10 lies at z = 3.
            fi.pos = Vector3(branchX[b], y + 4.0f, 0.3f * float(s));
            fi.cameraPos = fi.pos + Vector3(0, 2, 0);
            fi.direction = Vector3(0, 0, 1);
            fi.camRot = TavroEngine::Quaternion::identity();
            fi.laneY = {y, y + 1, y + 4, y + 9, y + 16};
        }
    }
}

// Each component is compared for itself and the limits are strict. A NaN in either vector makes a
// comparison false, so a broken placement fails the check instead of slipping through.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.z - b.z) < eps;
}

} // namespace

class CourseTest : public ChaseStageTest {
protected:
    // The order matters. The statics get their names after the base set-up but before BuildStage,
    // since the stage builds its resource paths from them. The one step at the end lets the new
    // stage run an update before a test changes its state.
    void SetUp() override {
        // The floor colliders' native classes are known before the script host maps its classes.
        EnsurePhysicsModuleStarted();
        ChaseStageTest::SetUp();
        ResetCourseStatics();
        BuildStage();
        Step();
    }
    // The statics let go of their templates, backgrounds and camera animation before the base
    // fixture is taken down, so no static keeps a reference to an object of a finished test.
    void TearDown() override {
        ResetCourseStatics();
        ChaseStageTest::TearDown();
    }

    // A ring of pieces of the given kinds, piece i standing at (1000 i, 0, 0).
    void MakeRing(const std::vector<int>& kinds) {
        // The kind list, the piece objects and the piece count describe the same ring and have to
        // agree in length, so they are replaced together. The pieces are not chained by joints and
        // m_MapFrameSum is left as it was; tests that need those go through AssembleCourse.
        cMakeMap::m_PartsIdx = kinds;
        mm->m_Maps.clear();
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Obj<GameObject> piece = GameObject::Create(("road" + std::to_string(i)).c_str());
            // The wide spacing shows in a result which piece was used: an x near 1000 can only
            // come from piece 1, because the branches of the tables used on such rings are a few
            // metres apart.
            piece->transform()->set_position(Vector3(1000.0f * float(i), 0, 0));
            mm->m_Maps.push_back(piece);
        }
        mm->m_MapPartsNum = int32_t(kinds.size());
    }
};

// Between two entries the value is interpolated, and outside the table the outermost step is
// carried on. At 3.25 it is 9 + 0.25 * (16 - 9) = 10.75, at 5 it is 16 + 7 = 23, and at -1 it is 0
// - 1 = -1. Results are not clamped to the table's ends.
TEST(CourseQuery, LinearTableInterpolatesInsideAndExtrapolatesBothEnds) {
    const float tbl[] = {0, 1, 4, 9, 16};
    const struct {
        float x, expected;
    } rows[] = {{1.5f, 2.5f}, {4.0f, 16}, {5.0f, 23}, {-1, -1}, {2, 4}, {0, 0}, {3.25f, 10.75f}};
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(cMakeMap::GetLinearTbl(tbl, 5, r.x), r.expected) << "x = " << r.x;
}

// The loop covers the whole range of kinds, so a predicate that answers true for one kind too many
// fails as well. The jump kind has two branches like the junctions but is no junction itself,
// which is why isDoubleCourse is wider than isJunction.
TEST(CourseQuery, KindPredicates) {
    for (int kind = 0; kind < cMakeMap::MAP_PARTS_KIND; ++kind) {
        EXPECT_EQ(cMakeMap::isJump(kind), kind == 4) << kind;
        EXPECT_EQ(cMakeMap::isJunction(kind), kind >= 11 && kind <= 13) << kind;
        EXPECT_EQ(cMakeMap::isDoubleCourse(kind), kind == 4 || (kind >= 11 && kind <= 13)) << kind;
        EXPECT_EQ(cMakeMap::isInTunnel(kind), kind >= 21 && kind <= 24) << kind;
    }
    // Kind 13 has a template of its own name row, the same template as kind 12; junctions and tunnel middles
    // have no background.
    EXPECT_EQ(cMakeMap::partsName[13][0], cMakeMap::partsName[12][0]);
    for (int kind : {11, 12, 13, 21, 22, 23})
        EXPECT_EQ(cMakeMap::partsName[size_t(kind)][1], "") << kind;
}

// A flat body is one circle; a long one a box capped by two circles, and it is kept upright. The body stands under
// the stage's 2D root on the default layer.
TEST_F(CourseTest, Collision2DBodiesAreACircleOrAnUprightCapsule) {
    Obj<TavroEngine::Rigidbody2D> body;
    std::vector<Obj<TavroEngine::Collider2D>> colliders;
    Obj<cChaseMove2D> move;
    // The body, its colliders and its mover come back through the reference arguments. A length of
    // 0 asks for the single circle, and m_LockRot then stays off because a circle looks the same
    // at any angle.
    const Obj<GameObject> flat = mm->AddCollision2D(body, colliders, move, 0.5f, 0, "flat");
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_NE(colliders[0].As<TavroEngine::CircleCollider2D>(), nullptr);
    EXPECT_FALSE(move->m_LockRot);
    EXPECT_EQ(move->m_MakeMap, mm);
    EXPECT_EQ(flat->name().ToUTF8(), "flat");
    EXPECT_EQ(flat->layer(), 0) << "the caller chooses the body's layer";

    // The same collider list is passed again and ends with three entries, not four: the call
    // replaces what the list held. The box is as wide as the circles, 2 * 0.5 = 1, and as long as
    // the length asked for, 2, with one circle before it and one after it in the list.
    mm->AddCollision2D(body, colliders, move, 0.5f, 2, "long");
    ASSERT_EQ(colliders.size(), 3u);
    EXPECT_NE(colliders[0].As<TavroEngine::CircleCollider2D>(), nullptr);
    const Obj<TavroEngine::BoxCollider2D> box = colliders[1].As<TavroEngine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), TavroEngine::Vector2(1, 2));
    EXPECT_NE(colliders[2].As<TavroEngine::CircleCollider2D>(), nullptr);
    EXPECT_TRUE(move->m_LockRot);
}

TEST_F(CourseTest, TheTearDownForgetsTheMissionsTablesAndBoss) {
    // A continue after the tear-down must read the next mission's tables, not reuse this one's.
    cMakeMap::m_MissionBinary = MakeRef<cChaseMissionBinary>();
    cMakeMap::m_StageBinary = MakeRef<cChaseStageBinary>();
    cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind(1);
    // All three statics were given a value first, so the checks below see DestroyAll clear them
    // and not merely find them unset.
    cMakeMap::DestroyAll();
    EXPECT_EQ(cMakeMap::m_MissionBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_StageBinary, nullptr);
    EXPECT_EQ(cMakeMap::m_BossKind, Tovrin1::Chase::eItemKind::NONE);
    EXPECT_FALSE(cMakeMap::m_Setuped);
}

// The jump pieces' jump course is drawn only while the rider flies it: from the main course beneath, its deck and
// drop covered the lower half of the view as the camera passed over them. A junction's second road stays drawn.
TEST_F(CourseTest, TheJumpCourseIsDrawnOnlyDuringTheBigJump) {
    ASSERT_NE(mm->get_ChasePlayer(), nullptr);
    // One piece of each sort: a straight, the jump and a junction. All three get a child named
    // floor_01, so the expected pattern "yny" proves that the piece's kind decides and not the
    // presence of such a child.
    MakeRing({0, cMakeMap::MAP_KIND_JUMP, 11});
    std::vector<Obj<TavroEngine::MeshRenderer>> second;
    for (const Obj<GameObject>& piece : mm->m_Maps) {
        const Obj<GameObject> floor = GameObject::Create(u"floor_01");
        floor->transform()->set_parent(piece->transform());
        second.push_back(floor->AddComponent<TavroEngine::MeshRenderer>());
    }
    // The state is read back as one letter per piece in ring order, so a failed comparison names
    // the piece that went wrong.
    const auto drawn = [&] {
        std::string s;
        for (const auto& r : second)
            s += r->enabled() ? 'y' : 'n';
        return s;
    };
    // Setting the flag does not by itself count as a result here; ShowJumpCourses applies it to
    // the renderers. The third round goes back to the first state to show that the switch works in
    // both directions and does not stick after a flight.
    mm->set_SuperJumping(false);
    mm->ShowJumpCourses();
    EXPECT_EQ(drawn(), "yny");
    mm->set_SuperJumping(true);
    mm->ShowJumpCourses();
    EXPECT_EQ(drawn(), "yyy");
    mm->set_SuperJumping(false);
    mm->ShowJumpCourses();
    EXPECT_EQ(drawn(), "yny");
}

// The running piece is the one before m_animIdx, because the index already names the piece whose
// clip comes next. The walk starts at the clip time in frames plus the offset and takes off the
// frame count of each piece it leaves. With m_animIdx 1 and offset 160, 160 - 60 - 90 leaves frame
// 10 of piece 2.
TEST_F(CourseTest, MapKindWalksForwardAndBackwardAroundTheRing) {
    MakeKind(0, 60);
    MakeKind(1, 90);
    MakeKind(2, 120);
    MakeRing({0, 1, 0, 2, 0, 1, 0, 1, 0, 2});
    // Offsets are in frames and clip times in seconds at 60 frames a second. In the second row 1.5
    // s are 90 frames, and 90 + 30 reach the 120 of piece 3, so the walk moves on. In the last row
    // -100 gains 60 from piece 0 and 120 from piece 9 and ends at frame 80.
    const struct {
        int animIdx;
        float offset, ctime;
        int mapidx, objFrame;
        float subFrame;
        const char* what;
    } rows[] = {
        {4, 0, 0.5f, 3, 30, 0, "no offset: the running piece at the clip time"},
        {4, 30, 1.5f, 4, 0, 0, "exactly the running piece's frame count lies at frame 0 of the next"},
        {1, -1, 0, 9, 119, 0, "one frame behind piece 0 is the last frame of the last piece"},
        {4, -0.5f, 0, 3, 0, -0.5f, "truncation toward zero: no walk back"},
        {0, 125, 0, 0, 5, 0, "animIdx 0 runs the last piece; forward wraps to piece 0"},
        {1, 160, 0, 2, 10, 0, "a walk over two pieces"},
        {3, 10, 0.25f, 2, 25, 0, "the clip time and the offset add"},
        {2, -100, 0, 9, 80, 0, "backward over the ring's start"},
    };
    for (const auto& r : rows) {
        cMakeMap::m_animIdx = r.animIdx;
        // The outputs start with values no row expects, so an output that GetMapKind does not
        // write shows up as a failure instead of passing by chance.
        int32_t mapidx = -7, objFrame = -7;
        float subFrame = 7;
        const int32_t kind = mm->GetMapKind(r.offset, r.ctime, mapidx, objFrame, subFrame);
        EXPECT_EQ(mapidx, r.mapidx) << r.what;
        EXPECT_EQ(objFrame, r.objFrame) << r.what;
        EXPECT_FLOAT_EQ(subFrame, r.subFrame) << r.what;
        EXPECT_EQ(kind, cMakeMap::m_PartsIdx[size_t(r.mapidx)]) << r.what;
    }
}

TEST_F(CourseTest, MapKindGivesUpOnARingWithoutSamples) {
    // The test counts on these kinds having no samples, so leaving a piece never brings the offset
    // nearer to zero. Each walk must have a bound of its own; without one the call would not
    // return. The index and frame that come back are not checked, as there is no right answer for
    // them.
    MakeRing({5, 6, 7});
    cMakeMap::m_animIdx = 1;
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    mm->GetMapKind(50, 0, mapidx, objFrame, subFrame);
    mm->GetMapKind(-50, 0, mapidx, objFrame, subFrame);
    SUCCEED() << "both walks ended";
}

// Where the branches part, the main course has road only where its own floor was found under it: over a gap the
// sampling ray finds none, but a jump course rising off a road laid whole (this world's jump piece) leaves it there.
TEST_F(CourseTest, FloorExistsOnTheJumpWhereItsBranchesMeetOrTheMainCourseHasItsFloor) {
    MakeKind(0, 60);
    MakeKind(4, 30, {0, 0}, {0, 0});
    // Both branches start at the same height and the second is then moved sample by sample. A
    // difference of 0.19 m still counts as meeting and 0.2 m no longer does, and the sign does not
    // matter: 3 m below and 3 m above both count as parted.
    auto& low = cMakeMap::m_FloorInfo[4][1];
    low[10].pos.y -= 0.19f;
    low[11].pos.y -= 0.2f;
    low[12].pos.y -= 3.0f;
    low[14].pos.y += 3.0f;
    low[15].pos.y += 3.0f;
    // The mark goes on the main branch, index 0. Samples 14 and 15 have the same 3 m between their
    // branches, so the different answers for them come from this mark alone.
    cMakeMap::m_FloorInfo[4][0][15].ground = true;
    MakeRing({0, 4, 0});
    cMakeMap::m_animIdx = 2; // piece 1, the jump, runs
    mm->m_Ctime = 0;
    const struct {
        float offset;
        bool exists;
    } rows[] = {{5, true}, {10, true}, {11, false}, {12, false}, {13, true}, {14, false}, {15, true}, {35, true}};
    for (const auto& r : rows)
        EXPECT_EQ(mm->ExistFloor(r.offset), r.exists) << "frame " << r.offset;
    // IsMapJump answers false in the gap at frame 12, where ExistFloor finds no road. Offset 35
    // passes the 30 frames of the jump and lies at frame 5 of the straight piece 2, where the
    // answer is true.
    EXPECT_FALSE(mm->IsMapJump(12, 0));
    EXPECT_TRUE(mm->IsMapJump(35, 0)) << "true off the jump part";
}

// The frame offset, the clip time, the branch blend and the lateral position all feed one
// placement. In the last check the clip time gives 60.75 frames and the offset takes off 0.5,
// which leaves 60.25. The negative offset starts no forward walk, so the point stays on this
// piece: 18 m for sample 60 plus a quarter of the last 0.3 m step.
TEST_F(CourseTest, ObjectTransBlendsJunctionBranchesAndFollowsLaneHeights) {
    MakeKind(11, 60, {0, 4}, {0, 2});
    MakeRing({11, 11});
    cMakeMap::m_animIdx = 1;
    cFloorInfo fi;
    TavroEngine::Matrix4x4 m;
    Vector3 ang;
    // Lane 0 at frame 10.5: the middle road point between samples 10 and 11.
    const Vector3 p0 = mm->CalcObjectTrans(fi, m, ang, 10.5f, 0, 0, 0);
    EXPECT_TRUE(Near(p0, Vector3(0, 4, 3.15f)));
    // CalcObjectTrans also records the piece it used. The matrix it fills is that of the piece,
    // not of the actor, so the zero point maps to the origin of piece 0.
    EXPECT_EQ(mm->m_LastMapIdx, 0);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::zero()), Vector3(0, 0, 0)));
    // Lateral position -0.5 lies at table index 1.5 of {0, 1, 4, 9, 16}: 2.5, 1.5 below the middle lane.
    EXPECT_TRUE(Near(mm->CalcObjectTrans(fi, m, ang, 10, 0, 0, -0.5f), Vector3(0, 2.5f, 3)));
    // Half way between the branches, and beyond them.
    const Vector3 mid = mm->CalcObjectTrans(fi, m, ang, 10, 0, 0.5f, 0);
    // Everything in the sample is blended, not just the position. The road points are at heights 4
    // and 6, giving 5, and the outermost lanes at 0 and 2, giving 1 for laneY[0].
    EXPECT_TRUE(Near(mid, Vector3(2, 5, 3)));
    EXPECT_TRUE(Near(fi.pos, Vector3(2, 5, 3))) << "the blended sample";
    EXPECT_FLOAT_EQ(fi.laneY[0], 1.0f);
    // The branch blend is clamped to the range 0 to 1, unlike the lane table, which goes on past
    // its ends. A blend of 1.2 lands on the second branch at (4, 6, 3), and -1 lands on the first.
    const Vector3 b1 = mm->CalcObjectTrans(fi, m, ang, 10, 0, 1.0f, 0);
    EXPECT_TRUE(Near(mm->CalcObjectTrans(fi, m, ang, 10, 0, 1.2f, 0), b1));
    EXPECT_TRUE(Near(b1, Vector3(4, 6, 3)));
    EXPECT_TRUE(Near(mm->CalcObjectTrans(fi, m, ang, 10, 0, -1, 0), Vector3(0, 4, 3)));
    // The last sample carries the last step on.
    EXPECT_TRUE(Near(mm->CalcObjectTrans(fi, m, ang, -0.5f, 1.0125f, 0, 0), Vector3(0, 4, 18.075f)));
}

TEST_F(CourseTest, ObjectUpdatePlacesAcrossTheCourseAndCarriesHeightOnTheControl) {
    MakeKind(0, 60);
    MakeRing({0, 0, 0});
    cMakeMap::m_animIdx = 2; // piece 1 at x = 1000 runs
    const Obj<GameObject> obj = GameObject::Create("actor");
    const Obj<GameObject> ctrl = GameObject::Create("control");
    ctrl->transform()->set_parent(obj->transform());
    // The control starts with a height of 9 that the update has to overwrite, and with sideways
    // and forward parts that it has to keep. That is how the test tells setting the height apart
    // from setting the whole local position.
    ctrl->transform()->set_localPosition(Vector3(0.5f, 9, -0.25f));
    // The placement is split over two objects: the actor goes onto the road surface and its
    // control child carries the 3 m above it. The offset of 20 frames gives z = 20 * 0.3 = 6, and
    // lateral 1 reads laneY[3] = 9 for the height.
    mm->ObjectUpdate(obj, ctrl, 1.0f, 3.0f, 20, 0, 0, true);
    // Lane offset 2.6 m across the course (+x for a course along +z); the road under lateral 1 is 9 - 4 higher.
    EXPECT_TRUE(Near(obj->transform()->position(), Vector3(1002.6f, 9, 6)));
    EXPECT_TRUE(Near(ctrl->transform()->localPosition(), Vector3(0.5f, 3, -0.25f)));
    EXPECT_LT(TavroEngine::Quaternion::Angle(obj->transform()->rotation(), TavroEngine::Quaternion::identity()), 0.01f);
    EXPECT_EQ(mm->m_PlayerMapIdx, 1);
    // An actor that is null must be accepted. Nothing is checked afterwards; the call passes by
    // returning.
    mm->ObjectUpdate(nullptr, ctrl, 0, 0, 20, 0, 0, false);
}

// The recycled piece is m_animIdx plus half the ring, rounded up, taken around the ring. For 3 of
// 10 that is 8, and for 0 of 7 it is 4, not 3. The second output is the piece before it, to which
// the recycled one would be joined, so index 0 has to give the last piece: 5 of 10 gives 0 and 9.
TEST(CourseTracking, TheRecycledPieceLiesHalfARingBehind) {
    const struct {
        int animIdx, n, k, prev;
    } rows[] = {{3, 10, 8, 7}, {5, 10, 0, 9}, {6, 10, 1, 0}, {0, 10, 5, 4}, {0, 7, 4, 3}, {3, 7, 0, 6}};
    for (const auto& r : rows) {
        int32_t k = -1, prev = -1;
        cMakeMap::GetRecycleIndex(r.animIdx, r.n, k, prev);
        EXPECT_EQ(k, r.k) << r.animIdx << " of " << r.n;
        EXPECT_EQ(prev, r.prev) << r.animIdx << " of " << r.n;
    }
}

// Two conditions have to hold. The lateral position, lane * 0.4, must reach 1.8 on either side, so
// 4.4 with its 1.76 is not enough. The branches must also lie more than 0.5 m and less than 10 m
// apart: 0.6 and 9.9 allow the choice while 0.5 and 10 refuse it.
TEST_F(CourseTest, JunctionChoiceByLateralPositionWhileTheBranchesPartModerately) {
    const struct {
        float apart, lane;
        bool changes;
        float target;
    } rows[] = {
        {3, -4.5f, true, 1}, // lateral -1.8 exactly: the second course
        {3, 4.5f, true, 0},  // lateral 1.8 exactly: the first course
        {3, -4.4f, false, 0}, {3, 0, false, 0},    {0.5f, -5, false, 0},
        {10, -5, false, 0},   {0.6f, -5, true, 1}, {9.9f, 5, true, 0},
    };
    for (const auto& r : rows) {
        MakeKind(0, 60);
        MakeKind(11, 60, {0, r.apart});
        MakeRing({0, 11, 0});
        cMakeMap::m_animIdx = 1; // piece 0 runs; 20 frames ahead lies piece 1 at frame 0 + ctime
        mm->m_CourseChanging = false;
        // A row that expects a change starts from the other course, since a choice of the course
        // already ridden would leave nothing to change.
        mm->m_PlayerCourse = 1 - r.target;
        mm->get_ChasePlayer()->LaneNow = r.lane;
        // The clip stands at 45 frames, so the point 20 frames ahead is 65 and lies at frame 5 of
        // the junction. The kind found there is returned whether or not a change begins.
        EXPECT_EQ(mm->UpdateJunction(45.0f / 60.0f), 11);
        EXPECT_EQ(mm->m_CourseChanging, r.changes) << "apart " << r.apart << " lane " << r.lane;
        if (r.changes) {
            // UpdateJunction only starts the change; the stage carries it out over the following
            // steps. The target course is therefore compared after the flag has dropped, with a
            // bound of 60 steps so that a change that never ends fails the test.
            EXPECT_TRUE(StepUntil([this] { return !mm->m_CourseChanging; }, 60));
            EXPECT_EQ(mm->m_PlayerCourse, r.target);
        }
    }
}

TEST_F(CourseTest, DistancesCountFromTheLapStartAndTheGoalDistanceStopsAtZero) {
    mm->get_ChasePlayer()->PlayerOffsetZ = 0;
    mm->m_GoalLine = 200;
    cMakeMap::m_animIdx = 3;
    // An old index that differs from the current one tells UpdateDistances that a clip has ended
    // since the last call. It adds the length of that clip to the sum of finished clips, 1 + 0.5
    // s, before the current clip time is counted.
    mm->m_animIdxOld = 2;
    mm->m_MapPartsTime = 1.0f;
    mm->m_ClipLengthOld = 0.5f;
    mm->m_Ctime = 0.25f;
    mm->UpdateDistances();
    // (1.5 + 0.25) s of clips = 105 frames, plus the player's 20.
    EXPECT_FLOAT_EQ(mm->m_TotalDistance, 125 * 0.3f);
    EXPECT_FLOAT_EQ(mm->m_DistanceToGoal, 75 * 0.3f);
    EXPECT_FLOAT_EQ(cMakeMap::m_DistanceToGoalCopy, mm->m_DistanceToGoal);
    // With both indices equal no clip length is added. The rider is then at 90 + 180 + 20 = 290
    // frames, past the goal line at 200, and the remaining distance is held at 0 instead of going
    // negative.
    mm->m_animIdxOld = 3;
    mm->m_Ctime = 3.0f;
    mm->UpdateDistances();
    EXPECT_EQ(mm->m_DistanceToGoal, 0.0f) << "past the goal line";
    // Index 1 is reached when the clip of piece 0 runs, and that is where a lap starts counting.
    // The sum of finished clips is dropped, leaving only the rider's 20 frames, or 6 m.
    cMakeMap::m_animIdx = 1;
    mm->m_animIdxOld = 0;
    mm->m_Ctime = 0;
    mm->UpdateDistances();
    EXPECT_FLOAT_EQ(mm->m_OdoMeter, 20 * 0.3f) << "a new lap starts the distance again";
}

TEST_F(CourseTest, ANewLapResetsTheCursorsAndBringsBackAllButPickUps) {
    MakeKind(0, 60);
    MakeRing({0, 0, 0, 0});
    const auto item = [](eItemKind kind) {
        Ref<cItemTrans> it = MakeRef<cItemTrans>();
        it->kind = kind;
        it->done = true;
        return it;
    };
    // Every entry starts as done, so the outcome after the lap shows which kinds are opened again.
    // Pick-ups and emptied entries stay done, because they were taken for good, while fences and
    // boss actions have to happen again on each lap.
    mm->m_Item = {item(eItemKind::ENERGY00), item(eItemKind::FENCE01), item(eItemKind::ITEMBOX01),
                  item(eItemKind::BOSS_ATK_A), item(eItemKind::NONE)};
    cMakeMap::m_is1stRound = true;
    mm->m_ItemMiddleOrg = 2;
    mm->m_ItemIdx = 4;
    cMakeMap::m_animIdx = 3;
    mm->CheckMapRound();
    EXPECT_TRUE(cMakeMap::m_is1stRound) << "below the ring length nothing changes";
    // The gimmick entry's placed objects show their action guides again on the new lap.
    mm->m_EntryGimic = mm->gameObject()->AddComponent<Tovrin1::Chase::mbChaseGimicEntry>();
    const Obj<TavroEngine::GameObject> fence = TavroEngine::GameObject::Create(System::String(u"fence"));
    const Obj<mbChaseActionGuide> guide = fence->AddComponent<mbChaseActionGuide>();
    guide->m_DispDone = true;
    // The list holds an object with a guide and one without, so the reset has to cope with a
    // placed object that has no guide to show again.
    mm->m_EntryGimic->m_Gimic = {fence, TavroEngine::GameObject::Create(System::String(u"plain"))};
    // The index equals the ring length of 4 now, which is the sign that the last piece has been
    // passed. CheckMapRound brings it back to 0 and restarts the clip sum with it; the two have to
    // go together, because positions on the lap are measured from that sum.
    cMakeMap::m_animIdx = 4;
    mm->m_FrameSum = 9;
    mm->CheckMapRound();
    EXPECT_FALSE(guide->m_DispDone);
    EXPECT_FALSE(cMakeMap::m_is1stRound);
    EXPECT_EQ(cMakeMap::m_animIdx, 0);
    EXPECT_EQ(mm->m_FrameSum, 0);
    // The near cursor goes back to the value saved at set-up, not to 0, and the old entry cursor
    // of 4 is kept in m_ItemLastIdx before m_ItemIdx starts again at 0.
    EXPECT_EQ(mm->m_ItemMiddle, 2);
    EXPECT_EQ(mm->m_ItemLastIdx, 4);
    EXPECT_EQ(mm->m_ItemIdx, 0);
    const bool done[] = {true, false, true, false, true};
    for (size_t i = 0; i < mm->m_Item.size(); ++i)
        EXPECT_EQ(mm->m_Item[i]->done, done[i]) << i;
}

namespace {

// A clip of `seconds` that moves the child "Camera" of the animated object along z by 0.3 m a frame.
Obj<TavroEngine::AnimationClip> RailClip(const char* name, float seconds) {
    ::AnimationClip* clip = animfixtures::NewClip(name);
    // The rail speed of 0.3 m a frame is 0.3 * 60 = 18 m a second, so the clip's end point grows
    // with its length and clips of different lengths have the same average speed. The curve is
    // bound to a child by name; the rig in the test using this has no such child, as that test
    // looks at times and clip names only.
    animfixtures::AddPositionCurve(
        *clip, "Camera",
        animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {seconds, Vector3f(0, 0, 18.0f * seconds)}}));
    clip->ClipWasModified(false);
    return Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip));
}

} // namespace

TEST_F(CourseTest, TheRailHandsOverToTheNextPiecesClipWithTheOvershootAndStartsNewLaps) {
    MakeKind(0, 60);
    MakeKind(2, 30);
    MakeRing({0, 2, 0});
    const Obj<GameObject> rail = GameObject::Create("rail");
    cMakeMap::m_CameraAnim = rail->AddComponent<TavroEngine::Animation>();
    cMakeMap::m_CameraAnim->AddClip(RailClip("a", 1.0f), "clip0");
    cMakeMap::m_CameraAnim->AddClip(RailClip("b", 0.5f), "clip2");
    ASSERT_TRUE(cMakeMap::m_CameraAnim->Play("clip0"));
    // Piece 0 is the running one, so the index names piece 1. The clip played, m_ClipTime and
    // m_ClipLength are all set to match that state, because UpdateRailClip continues from them.
    cMakeMap::m_animIdx = 1;
    cMakeMap::m_is1stRound = true;
    mm->m_CameraSpeed = 1.0f;
    mm->m_ClipTime = 0;
    mm->m_ClipLength = 1.0f;
    mm->m_FrameSum = 0;

    const float speed = cMakeMap::CAMERA_SPEED;
    // The return value is the time of the animation state, which stays at 0 because no engine step
    // has moved the animation. The stage's own m_ClipTime runs ahead by itself, by the frame time
    // multiplied by the camera speed.
    EXPECT_EQ(mm->UpdateRailClip(0.1f), 0.0f) << "the playing state's time";
    EXPECT_FLOAT_EQ(mm->m_ClipTime, 0.1f * speed);
    EXPECT_FLOAT_EQ(cMakeMap::m_CameraAnim->GetState("clip0")->speed(), speed);

    // The clip of piece 0 ends: piece 1's clip ("clip2") starts with the time run past the end.
    cMakeMap::m_CameraAnim->Stop();
    mm->m_ClipTime = 1.1f;
    EXPECT_EQ(mm->UpdateRailClip(0), 0.0f);
    EXPECT_TRUE(cMakeMap::m_CameraAnim->IsPlaying("clip2"));
    EXPECT_NEAR(mm->m_ClipTime, 0.1f, 1e-6f);
    EXPECT_NEAR(cMakeMap::m_CameraAnim->GetState("clip2")->time(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(mm->m_ClipLength, 0.5f);
    EXPECT_FLOAT_EQ(mm->m_ClipLengthOld, 1.0f);
    // In spite of its name the sum holds seconds here: it grows by the length of the finished
    // clip, 1 s. The clip length moves to m_ClipLengthOld at the same time, which is the value
    // that UpdateDistances adds.
    EXPECT_FLOAT_EQ(mm->m_FrameSum, 1.0f);
    EXPECT_EQ(cMakeMap::m_animIdx, 2);

    // The last piece's clip starts: the next clip change begins a new lap.
    cMakeMap::m_CameraAnim->Stop();
    // The clip time equals the clip length exactly, and that already counts as the end. The index
    // would become 3, the ring length, so the lap check sets it to 0 while piece 2, the last one,
    // is running. That agrees with the rule that the running piece is the one before the index.
    mm->m_ClipTime = 0.5f;
    mm->UpdateRailClip(0);
    EXPECT_TRUE(cMakeMap::m_CameraAnim->IsPlaying("clip0"));
    EXPECT_EQ(cMakeMap::m_animIdx, 0);
    EXPECT_FALSE(cMakeMap::m_is1stRound);
    EXPECT_EQ(mm->m_FrameSum, 0.0f);
}

TEST_F(CourseTest, SamplingPosesTheRigAtEveryFrameAndFindsTheRoadUnderEachLane) {
    // The rig runs along -x (its right axis is +x, so the course runs against it) for 2 s: 120 frames.
    const Obj<GameObject> dummy = GameObject::Find("Dummy");
    // The stage's own course gave the rig its animation already.
    cMakeMap::m_DummyAnim = dummy->GetComponent<TavroEngine::Animation>();
    // A component is added only where the stage has not made one, so the clip below goes into the
    // animation that the sampling plays and not into a second one on the same object.
    if (cMakeMap::m_DummyAnim == nullptr)
        cMakeMap::m_DummyAnim = dummy->AddComponent<TavroEngine::Animation>();
    ::AnimationClip* clip = animfixtures::NewClip("rail");
    animfixtures::AddPositionCurve(
        *clip, "Camera", animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {2.0f, Vector3f(-36, 0, 0)}}));
    clip->ClipWasModified(false);
    cMakeMap::m_DummyAnim->AddClip(Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(clip)),
                                   "clip0");
    // The road rises across the lanes: y = 0.1 z.
    const Obj<GameObject> part = GameObject::Create("RoadStraight00");
    const Obj<GameObject> floor = GameObject::Create("floor");
    floor->transform()->set_parent(part->transform());
    const Obj<TavroEngine::Mesh> mesh = TavroEngine::Mesh::Create();
    // The quad reaches from x = -60 to 20 and from z = -10 to 10. It covers the whole 36 m of the
    // rail and the outer lanes at 2 * 2.6 = 5.2 m to each side, so there is road under every point
    // that is sampled.
    mesh->set_vertices(MakeRef<System::Array<Vector3>>(std::initializer_list<Vector3>{
        Vector3(-60, -1, -10), Vector3(20, -1, -10), Vector3(-60, 1, 10), Vector3(20, 1, 10)}));
    // The vertex order gives the road its upper side. For 0, 2, 1 the cross product of the two
    // edges is (0, 1600, -160), which points up. Turning the order round would turn the surface to
    // face down.
    mesh->set_triangles(MakeRef<System::Array<int32_t>>(std::initializer_list<int32_t>{0, 2, 1, 1, 2, 3}));
    floor->AddComponent<TavroEngine::MeshCollider>()->set_sharedMesh(mesh);
    cMakeMap::m_Parts[0] = part;

    cMakeMap::SampleFloorTable();
    ASSERT_EQ(cMakeMap::m_FloorInfo[0].size(), 1u);
    // Two seconds at 60 frames a second give 120 steps and so 121 samples, with the pose at the
    // very end of the clip among them.
    ASSERT_EQ(cMakeMap::m_FloorInfo[0][0].size(), 121u);
    EXPECT_EQ(cMakeMap::GetFrames(0), 120);
    EXPECT_EQ(cMakeMap::GetFrames(1), 0) << "no template, no table";
    // The first and the last frame are the flat ends of the ease, where the camera hardly moves,
    // so the direction has to be right there as well. At frame 30 u is 0.25, the ease is 0.1875 -
    // 0.03125 = 0.15625, and x is -5.625, where an even speed would give -9.
    for (int s : {0, 30, 120}) {
        const cFloorInfo& fi = cMakeMap::m_FloorInfo[0][0][size_t(s)];
        // Two keys with flat tangents: the Hermite ease 3u^2 - 2u^3 of the clip's 36 m.
        const float u = float(s) / 120.0f;
        const float x = -36.0f * (3 * u * u - 2 * u * u * u);
        EXPECT_TRUE(Near(fi.cameraPos, Vector3(x, 0, 0), 1e-3f)) << "frame " << s;
        EXPECT_TRUE(Near(fi.direction, Vector3(-1, 0, 0))) << "frame " << s;
        EXPECT_TRUE(Near(fi.pos, Vector3(x, 0, 0), 1e-3f)) << "frame " << s;
        // Neighbouring lanes are 2.6 m apart, and the road climbs 0.1 m for each metre across, so
        // each lane lies 0.26 m above the one before it. The middle lane is at 0, the height of
        // the rail.
        for (int l = -2; l <= 2; ++l)
            EXPECT_NEAR(fi.laneY[size_t(l + 2)], 0.26f * float(l), 1e-3f) << "frame " << s << " lane " << l;
    }
}

TEST_F(CourseTest, ATemplateWithoutClipFloorOrJointsCountsAsMissing) {
    // Each row builds a new template that differs from a complete one in a single part, so a
    // failure points at the one condition that was missed. The row without a clip gets no
    // animation component at all.
    const auto make = [](const std::vector<const char*>& children, bool clip, bool collider) {
        const Obj<GameObject> part = GameObject::Create("part");
        if (clip) {
            ::AnimationClip* c = animfixtures::NewClip("c");
            animfixtures::AddPositionCurve(
                *c, "x", animfixtures::MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(1, 0, 0)}}));
            c->ClipWasModified(false);
            const Obj<TavroEngine::Animation> anim = part->AddComponent<TavroEngine::Animation>();
            anim->AddClip(Obj<TavroEngine::AnimationClip>(WrapperAs<TavroEngine::AnimationClip>(c)), "c");
            // The template's default clip, as a prefab carries it.
            static_cast<::Animation*>(GetCachedPtrFromScriptingWrapper(anim.Get()))->SetClip(c);
        }
        for (const char* name : children) {
            const Obj<GameObject> child = GameObject::Create(name);
            child->transform()->set_parent(part->transform());
            // The test is on the beginning of the name, so it gives a collider to floor as well as
            // to floor_00 and floor_01. A child named road gets none in any row.
            if (collider && std::string(name).starts_with("floor"))
                child->AddComponent<TavroEngine::MeshCollider>();
        }
        return part;
    };
    const struct {
        int kind;
        std::vector<const char*> children;
        bool clip, collider, usable;
        const char* what;
    } rows[] = {
        {0, {"floor", "joint_start_00", "joint_end_00"}, true, true, true, "complete"},
        {0, {"floor", "joint_start_00", "joint_end_00"}, false, true, false, "no camera clip"},
        {0, {"floor", "joint_start_00", "joint_end_00"}, true, false, false, "a floor without collider"},
        {0, {"road", "joint_start_00", "joint_end_00"}, true, true, false, "no floor"},
        {0, {"floor", "joint_end_00"}, true, true, false, "no start joint"},
        {0, {"floor", "joint_start_00"}, true, true, false, "no end joint"},
        {12, {"floor_00", "floor_01", "joint_start_00", "joint_end_00"}, true, true, true, "double course"},
        {12, {"floor_00", "joint_start_00", "joint_end_00"}, true, true, false, "double course without branch 1"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(cMakeMap::IsUsableTemplate(make(r.children, r.clip, r.collider), r.kind), r.usable) << r.what;
    // A kind outside the table is laid as kind 0.
    EXPECT_EQ(cMakeMap::CheckedKind(26, "test"), 0);
    EXPECT_EQ(cMakeMap::CheckedKind(-1, "test"), 0);
    EXPECT_EQ(cMakeMap::CheckedKind(25, "test"), 25);
}

TEST_F(CourseTest, ResourceNamesOfPlayerWeaponAndMap) {
    const struct {
        int player, costume, weapon;
        Tovrin1::Map::eMap map;
        const char *playerName, *weaponName, *mapPath;
    } rows[] = {
        {1, 1, 1, Tovrin1::Map::eMap::m001003, "Char/001/char001001.prefab", "Weapon/001/wep001001.prefab",
         "MapParts/BG/m001/003/"},
        {12, 3, 1005, Tovrin1::Map::eMap::m008002, "Char/012/char012003.prefab", "Weapon/012/wep002005.prefab",
         "MapParts/BG/m008/002/"},
    };
    for (const auto& r : rows) {
        // The wealth object is set up again for each row and removed after the last one, so the
        // weapon given here does not reach another test through the shared instance.
        Tovrin1::GM::cPlayerWealth::setup();
        Tovrin1::GM::cPlayerWealth::Instance()->CurrentWeapon =
            std::make_shared<Tovrin1::GM::cWeapon>(0, r.weapon, 0, 1.5f);
        mm->m_PlayerID = r.player;
        mm->m_CostumeID = r.costume;
        cMakeMap::m_MapID = r.map;
        // SetupName builds three-digit groups from the numbers. The weapon's folder is that of the
        // player, 012, while its file name comes from the weapon number: 1005 gives group 1 + 1 =
        // 2 and number 5, so wep002005, and 1 gives wep001001. The weapon has an attack of 0,
        // which is lifted to 1.
        mm->SetupName();
        EXPECT_EQ(cMakeMap::m_PlayerName, r.playerName);
        EXPECT_EQ(cMakeMap::m_WeaponName, r.weaponName);
        EXPECT_EQ(cMakeMap::m_MapPath, r.mapPath);
        EXPECT_EQ(mm->m_WeaponID, r.weapon);
        EXPECT_EQ(mm->m_WeaponAttackMax, 1) << "raised to at least 1";
        EXPECT_EQ(mm->m_WeaponAttackSpeed, 1.5f);
        EXPECT_EQ(mm->m_PlayerVoice, nullptr) << "no voice prefab in the test's bundles";
    }
    Tovrin1::GM::cPlayerWealth::remove();
}

// The stage's voice requests go to the player's voice object: its voice behaviour gets the set and plays it; a
// voice object without one is left alone.
TEST_F(CourseTest, AVoiceRequestAsksThePlayerVoiceObjectForItsSet) {
    using Voice = cMakeMap::eVoicePlayer;
    mm->m_PlayerVoice = GameObject::Create("PlayerVoice");
    // The request is remembered in m_LastVoice although the voice object cannot play it yet.
    // Whoever reads that field learns what was asked for last, not what was heard.
    mm->PlayVoice(Voice::VO_ATTACK_02);
    EXPECT_EQ(mm->m_LastVoice, Voice::VO_ATTACK_02) << "no voice behaviour: nothing asked";
    const Obj<mbChasePlayVoice> voice = mm->m_PlayerVoice->AddComponent<mbChasePlayVoice>();
    mm->PlayVoice(Voice::VO_DAMAGE_01);
    EXPECT_EQ(voice->m_PlaySet, int32_t(Voice::VO_DAMAGE_01));
    EXPECT_TRUE(voice->m_Play);
    EXPECT_EQ(mm->m_LastVoice, Voice::VO_DAMAGE_01);
}

// The search starts at the transform itself and goes up, never down: hit finds its own name and
// its parents, while body does not find its child hit. The whole name has to match apart from the
// (Clone) ending, so Bos does not match Boss(Clone), and a null transform gives false.
TEST_F(CourseTest, IsParentLooksUpTheChainForTheNameOrItsClone) {
    const Obj<GameObject> a = GameObject::Create("Boss(Clone)");
    const Obj<GameObject> b = GameObject::Create("body");
    const Obj<GameObject> c = GameObject::Create("hit");
    b->transform()->set_parent(a->transform());
    c->transform()->set_parent(b->transform());
    EXPECT_TRUE(cMakeMap::IsParent(c->transform(), "Boss"));
    EXPECT_TRUE(cMakeMap::IsParent(c->transform(), "hit"));
    EXPECT_TRUE(cMakeMap::IsParent(c->transform(), "body"));
    EXPECT_FALSE(cMakeMap::IsParent(b->transform(), "hit"));
    EXPECT_FALSE(cMakeMap::IsParent(c->transform(), "Bos"));
    EXPECT_FALSE(cMakeMap::IsParent(nullptr, "hit"));
    // DestroyObject takes the reference by reference and sets it to null. A second handle is
    // passed here so that c can show that other handles to the object are untouched.
    Obj<GameObject> ref = c;
    cMakeMap::DestroyObject(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_NE(c, nullptr) << "only the reference is cleared";
}

TEST_F(CourseTest, EnergyCountsIntoTheBattleRecordAndDodgesAreRewardedOnceASecond) {
    auto& param = *Tovrin1::GM::cBattleParam::instance();
    // The gauge exists twice, in the battle record and in the stage, so both are given the same
    // start. AddEnergy has to raise them together; 350 + 20 = 370 passes the 360 that one slot
    // holds, and 180 is half a slot.
    param.player.energy = 350;
    mm->m_EnergyNum = 350;
    mm->AddEnergy(20);
    EXPECT_EQ(param.player.energy, 370);
    EXPECT_EQ(mm->m_EnergyNum, 370);
    EXPECT_EQ(mm->m_EnergyNumOld, 370);
    EXPECT_EQ(mm->get_LimitLevel(), 1) << "370 fills the first slot";
    EXPECT_FLOAT_EQ(cMakeMap::GetSlot(180), 0.5f);

    param.coolActionCount = param.niceActionCount = 0;
    // The time of the last reward is put far into the past, so the first dodge is not refused for
    // lying within a second of the start of the test.
    mm->m_niceDodgeTime = -10;
    mm->incNiceDodgeCount(true, false);
    // This second dodge comes at the same moment as the first and is dropped, although it would
    // count in the other counter: both kinds share a single waiting time.
    mm->incNiceDodgeCount(false, false);
    EXPECT_EQ(param.coolActionCount, 1);
    EXPECT_EQ(param.niceActionCount, 0) << "0 s after the first";
    // Seventy steps of a sixtieth are about 1.17 s, just past the one second that has to go by
    // before the next reward.
    for (int i = 0; i < 70; ++i)
        Step(1.0 / 60.0);
    mm->incNiceDodgeCount(false, true);
    EXPECT_EQ(param.niceActionCount, 1);
}

TEST_F(CourseTest, EntrySetUpLaysTheListAlongTheRingWithItsFiltersBansAndLooks) {
    using Tovrin1::Chase::cChaseItem;
    MakeKind(0, 60); // 61 samples: consecutive pieces share one, so steps fall at 0, 30, 60, 91, 121, ...
    MakeRing(std::vector<int>(20, 0));
    const Obj<GameObject> energy = GameObject::Create("EnergyPrefab");
    for (const char* look : {"energy_00", "energy_01"}) {
        const Obj<GameObject> r = GameObject::Create(look);
        r->AddComponent<TavroEngine::MeshRenderer>();
        r->transform()->set_parent(energy->transform());
    }
    // The prefab is registered under the full path that the set-up loads energy from. Without it
    // the energy entries would have no object and the checks for shown and hidden objects could
    // not be made.
    Tovrin1::Sys::cResources::RegistLoadedAssets(
        "test_energy", {{std::string(cMakeMap::CHASE) + "Effect/Energy/Eff_Energy_loop_00.prefab", energy}});
    const auto entry = [](eItemKind kind, int x, int z) { return MakeRef<cChaseItem>(kind, x, z, 3, 42); };
    // The list is laid again and again until the ring is full. One pass is 24 steps, the last
    // entry's step 23 plus one, so the entry at step 1 returns at step 25 and the boss action of
    // step 12 at step 36. Odd steps fall on frame 30 of a piece and even ones from 2 on at frame
    // 60.
    cChaseItem::_data()[1] = MakeRef<System::Array<Ref<cChaseItem>>>(std::initializer_list<Ref<cChaseItem>>{
        entry(eItemKind::ENERGY00, 2, 1),      // on the starting pieces: banned; again on the second pass
        entry(eItemKind::TEXT_BOX, 2, 9),      // first pass only
        entry(eItemKind::ENEMY_001_01, 2, 10), // the enemy entry's matter: no record
        entry(eItemKind::ENERGY00, 102, 11),   // a second course on single-course pieces: dropped
        entry(eItemKind::BOSS_MOVE_A, 0, 12),  // a boss action without the boss AI: a record without object
        entry(eItemKind::ENERGY00, 4, 23),     // beyond the far window
    });
    cMakeMap::m_animIdx = 0;
    cMakeMap::m_is1stRound = true;
    mm->EnergySetup();
    // The tables are dropped before the checks, so what follows also shows that the laid records
    // hold their own values and do not need the list any more.
    cChaseItem::ResetTables();

    // Each sum is the piece index times 61 samples plus the frame: 4 * 61 + 30 = 274 and 17 * 61 +
    // 60 = 1097. Leaving out the sample that closes each piece would make the sums drift one frame
    // further off with every piece.
    const struct {
        eItemKind kind;
        int mapIdx, frame, sum;
        bool object, visible, ban;
    } rows[] = {
        {eItemKind::ENERGY00, 0, 30, 30, true, false, true},
        {eItemKind::TEXT_BOX, 4, 30, 274, false, false, false},
        {eItemKind::BOSS_MOVE_A, 5, 60, 365, false, false, false},
        {eItemKind::ENERGY00, 11, 30, 701, true, true, false},
        {eItemKind::ENERGY00, 12, 30, 762, true, true, false},
        {eItemKind::BOSS_MOVE_A, 17, 60, 1097, false, false, false},
    };
    ASSERT_EQ(mm->m_Item.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Ref<cItemTrans>& it = mm->m_Item[i];
        EXPECT_EQ(it->kind, rows[i].kind) << i;
        EXPECT_EQ(it->mapIdx, rows[i].mapIdx) << i;
        EXPECT_EQ(it->frame, rows[i].frame) << i;
        EXPECT_EQ(it->sum, rows[i].sum) << i;
        EXPECT_EQ(it->Object != nullptr, rows[i].object) << i;
        EXPECT_EQ(it->visible, rows[i].visible) << i;
        EXPECT_EQ(it->ban, rows[i].ban) << i;
        EXPECT_EQ(it->delay, 3) << i;
        EXPECT_EQ(it->target, std::vector<int32_t>{42}) << i;
        EXPECT_FALSE(it->done) << i;
    }
    EXPECT_FALSE(mm->m_Item[0]->Object->activeSelf()) << "a banned entry is hidden";
    // The far cursor stands at the first entry that is not within its 700 frames. Entries at 30,
    // 274 and 365 lie inside, and the one at 701 is just outside, so the cursor is 3. The near
    // cursor does the same with 250 frames and stops before the entry at 274.
    EXPECT_EQ(mm->m_ItemFar, 3) << "the entries within 700 frames";
    EXPECT_EQ(mm->m_ItemMiddle, 1) << "the energy within 250 frames";
    EXPECT_EQ(mm->m_ItemMiddleOrg, 1);
    EXPECT_EQ(mm->m_GoalLine, -1);
    EXPECT_EQ(mm->m_DistanceMax, 0);
}

// The limit gauge over a boss mission's turns: the lap's pick-ups fill it, the burst spends it, the stage entered
// again for the next turn once the first lap is done lays its energy pick-ups again (its item boxes not), and they
// fill the gauge to its level once more.
TEST_F(CourseTest, TheLimitGaugeFillsAgainFromTheNextTurnsPickUpsAfterItIsSpent) {
    using Tovrin1::Chase::cChaseItem;
    MakeKind(0, 60);
    // Eight pieces: one pass of the list below covers the ring.
    MakeRing(std::vector<int>(8, 0));
    const Obj<GameObject> energy = GameObject::Create("EnergyPrefab");
    Tovrin1::Sys::cResources::RegistLoadedAssets(
        "test_energy", {{std::string(cMakeMap::CHASE) + "Effect/Energy/Eff_Energy_loop_00.prefab", energy}});
    // The boss stages' value: four pick-ups make the level (360).
    cMakeMap::m_StageParam = GameObject::Create("params")->AddComponent<cChaseStageParams>();
    cMakeMap::m_StageParam->m_Data = MakeRef<System::Array<Ref<cChaseStageParam>>>(1);
    (*cMakeMap::m_StageParam->m_Data)[0] = MakeRef<cChaseStageParam>();
    (*cMakeMap::m_StageParam->m_Data)[0]->m_Kind = eStageParamKind::GET_ENERGY;
    (*cMakeMap::m_StageParam->m_Data)[0]->m_Value = 90;
    cMakeMap::m_StageParam->m_Size = 1;
    // Past the four starting pieces (steps 0 to 7), which wait for the next lap.
    const auto entry = [](eItemKind kind, int z) { return MakeRef<cChaseItem>(kind, 2, z, 0, -1); };
    // The item box comes first at step 9 and five pick-ups follow at steps 10 to 14. One pass is
    // 15 steps, so a second pass would put its first entry at step 24, while eight pieces of 60
    // frames end at step 16. Each entry is therefore laid once.
    std::vector<Ref<cChaseItem>> rows{entry(eItemKind::ITEMBOX01, 9)};
    for (int z = 10; z < 15; ++z)
        rows.push_back(entry(eItemKind::ENERGY00, z));
    cChaseItem::_data()[1] = MakeRef<System::Array<Ref<cChaseItem>>>(int32_t(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        (*cChaseItem::_data()[1])[int32_t(i)] = rows[i];

    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    const auto count = [&](eItemKind kind) {
        return std::count_if(mm->m_Item.begin(), mm->m_Item.end(), [kind](const auto& it) { return it->kind == kind; });
    };
    // The rider rides through every pick-up of the turn.
    const auto rideThrough = [&] {
        // The loop goes over a copy of the list and only registers the touches. The stage's own
        // list is then changed in one go by TakeTouchedPickUps, after the loop has ended.
        for (const Ref<cItemTrans>& it : std::vector<Ref<cItemTrans>>(mm->m_Item))
            if (it->kind == eItemKind::ENERGY00 && it->Object != nullptr)
                mm->AddItemPlayerHit(it->Object);
        mm->TakeTouchedPickUps();
        // The register has to be emptied after each ride. Objects left in it would be offered
        // again as touched on the next turn.
        mm->ClearItemPlayerHit();
    };
    const auto newTurn = [&] {
        cMakeMap::m_animIdx = 0;
        mm->EnergySetup();
    };
    struct Moment {
        const char* what;
        std::function<void()> act;
        int64_t energy;
        int32_t level;
        long pickUps, boxes;
    };
    battle.player.energy = 0;
    mm->m_EnergyNum = mm->m_EnergyNumOld = 0;
    cMakeMap::m_is1stRound = true;
    // The moments are one story and each starts from what the one before has left, so their order
    // cannot change. Five pick-ups of 90 give 450, enough for level 1 at 360. The burst takes the
    // whole 450 and not just the 360 of the slot.
    const Moment moments[] = {
        {"the first turn is laid", newTurn, 0, 0, 5, 1},
        {"its pick-ups fill the gauge", rideThrough, 450, 1, 0, 1},
        {"the burst spends it",
         [&] {
             mm->get_raceView()->m_playerLimit->m_isTap = true;
             mm->GUIAction();
         },
         0, 0, 0, 1},
        {"the first lap ends",
         [&] {
             // Raising the index to the ring length is what makes CheckMapRound end the lap. That
             // clears the first-round flag, and with it the next set-up leaves out the item box
             // but lays the energy.
             cMakeMap::m_animIdx = int32_t(mm->m_Maps.size());
             mm->CheckMapRound();
         },
         0, 0, 0, 1},
        {"the next turn lays the pick-ups again, not the item box", newTurn, 0, 0, 5, 0},
        {"and they fill the gauge again", rideThrough, 450, 1, 0, 0},
    };
    for (const Moment& s : moments) {
        s.act();
        EXPECT_EQ(battle.player.energy, s.energy) << s.what;
        EXPECT_EQ(mm->m_LimitLevel, s.level) << s.what;
        EXPECT_EQ(count(eItemKind::ENERGY00), s.pickUps) << s.what;
        EXPECT_EQ(count(eItemKind::ITEMBOX01), s.boxes) << s.what;
    }
    EXPECT_FALSE(cMakeMap::m_is1stRound);
    EXPECT_EQ(battle.limitBurstCount, 1);
    cChaseItem::ResetTables();
}

TEST_F(CourseTest, EnemyGoalsCountPerIdOrAnyEnemy) {
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    // Each call starts a fresh goal list and clears the met flag, because both are static and a
    // goal that was met before would stop the counting.
    const auto goals = [](std::initializer_list<std::pair<int, int>> rows) {
        cMakeMap::m_GoalEnemy.clear();
        for (const auto& [id, count] : rows)
            cMakeMap::m_GoalEnemy.push_back(MakeRef<cChaseGoalEnemy>(id, count));
        cMakeMap::m_EnemyGoal = false;
    };
    // With a single goal, id 0 stands for any enemy. Kills of 9, 4 and 4 all count towards the
    // three, and IsGoalEnemy answers true even for an id that appears nowhere in the list.
    goals({{0, 3}});
    mm->CountDead(9);
    mm->CountDead(4);
    EXPECT_TRUE(mm->IsGoalEnemy(1));
    EXPECT_FALSE(cMakeMap::m_EnemyGoal);
    mm->CountDead(4);
    EXPECT_TRUE(cMakeMap::m_EnemyGoal) << "the third kill of any enemy";
    const int total = cMakeMap::m_TotalDeadCount;
    // A fourth kill still raises the total, but the goal's own count stays at 3. The two counters
    // serve different purposes and must not be tied together.
    mm->CountDead(4);
    EXPECT_EQ(cMakeMap::m_GoalEnemy[0]->defeatedCount, 3) << "nothing more once met";
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, total + 1);

    // Every goal has to be met, not just one. Three kills of 5 fill the first goal of two, and
    // from then on 5 is no longer a goal enemy while 7 still is. The flag comes only with the kill
    // of 7.
    goals({{5, 2}, {7, 1}});
    for (int i = 0; i < 3; ++i)
        mm->CountDead(5);
    EXPECT_FALSE(cMakeMap::m_EnemyGoal);
    EXPECT_FALSE(mm->IsGoalEnemy(5));
    EXPECT_TRUE(mm->IsGoalEnemy(7));
    mm->CountDead(7);
    EXPECT_TRUE(cMakeMap::m_EnemyGoal);

    goals({{0, 1}, {7, 1}});
    mm->CountDead(3);
    EXPECT_EQ(cMakeMap::m_GoalEnemy[0]->defeatedCount, 0) << "with several goals an id 0 counts nothing";
    cMakeMap::m_GoalEnemy.clear();
    cMakeMap::m_EnemyGoal = false;
}

TEST_F(CourseTest, RecyclingRemovesPickUpsForGoodAndBringsFencesBack) {
    MakeKind(0, 60);
    MakeRing(std::vector<int>(10, 0));
    const Obj<GameObject> piece = mm->m_Maps[8];
    // The number in cChaseID is the index of the entry in m_Item. It is how the recycling gets
    // from an object hanging under a piece back to its record, so the tags 0 to 2 have to match
    // the order of the list below.
    const auto tagged = [&piece](int id) {
        const Obj<GameObject> o = GameObject::Create("tagged");
        o->AddComponent<cChaseID>()->m_ID = id;
        o->transform()->set_parent(piece->transform());
        return o;
    };
    const auto item = [](eItemKind kind, const Obj<GameObject>& obj) {
        Ref<cItemTrans> it = MakeRef<cItemTrans>();
        it->kind = kind;
        it->Object = obj;
        it->visible = true;
        it->done = true;
        return it;
    };
    const Obj<GameObject> energy = tagged(0), fence = tagged(1), box = tagged(2);
    // Neither -1 nor 7 is an index of the list of four entries. The recycling has to skip such
    // tags and not read past the list.
    tagged(-1);
    tagged(7);
    mm->m_Item = {item(eItemKind::ENERGY00, energy), item(eItemKind::FENCE01, fence), item(eItemKind::ITEMBOX01, box),
                  item(eItemKind::BOSS_ATK_A, nullptr)};
    // With ten pieces the recycled one is 3 + 5 = 8, the piece all the tagged objects hang under.
    // The pick-ups there turn into entries of kind NONE that stay done, while the fence keeps its
    // kind and is only hidden and opened again.
    mm->RecyclePart(3); // the clip of piece 3 starts: piece 8 lies half a ring behind
    EXPECT_EQ(mm->m_Item[0]->kind, eItemKind::NONE);
    EXPECT_FALSE(mm->m_Item[0]->visible);
    EXPECT_TRUE(mm->m_Item[0]->done);
    EXPECT_FALSE(energy->activeSelf());
    EXPECT_EQ(mm->m_Item[2]->kind, eItemKind::NONE);
    EXPECT_EQ(mm->m_Item[1]->kind, eItemKind::FENCE01);
    EXPECT_FALSE(mm->m_Item[1]->visible);
    EXPECT_FALSE(mm->m_Item[1]->done) << "the fence comes again";
    EXPECT_TRUE(mm->m_Item[3]->done) << "other entries are left alone, tags outside the list too";
}

TEST_F(CourseTest, CollisionLayersAndAttackInfo) {
    const Obj<GameObject> root = GameObject::Create("obj");
    const Obj<GameObject> hit = GameObject::Create("hit");
    hit->transform()->set_parent(root->transform());
    hit->AddComponent<cChaseCollision>();
    hit->set_layer(3);
    // The first call passes -1, and the layer set just before must survive it. The second call
    // uses a real layer, and the root, which carries no collision of its own, keeps layer 0.
    mm->SetCollisionLayer(root, -1, TavroEngine::RigidbodyInterpolation::Interpolate,
                          TavroEngine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(hit->layer(), 3) << "a negative layer leaves the layers alone";
    mm->SetCollisionLayer(root, cMakeMap::LAYER_HIT_ITEM, TavroEngine::RigidbodyInterpolation::Interpolate,
                          TavroEngine::CollisionDetectionMode::Continuous);
    EXPECT_EQ(hit->layer(), cMakeMap::LAYER_HIT_ITEM);
    EXPECT_EQ(root->layer(), 0) << "only the collisions' objects";

    EXPECT_EQ(cMakeMap::GetAttackInfo(hit->transform()), nullptr);
    EXPECT_EQ(cMakeMap::GetAttackKind(hit->transform()), eStageParamKind::NONE);
    // The description is attached to the root while the lookups start at its child, so they have
    // to climb. Before this call the same lookup gives null for the description and NONE for its
    // kind.
    mm->SetAttackInfo(root, eStageParamKind::FENCE_HIT, 150.0f);
    EXPECT_EQ(cMakeMap::GetAttackKind(hit->transform()), eStageParamKind::FENCE_HIT) << "found up the parents";
    EXPECT_EQ(cMakeMap::GetAttackInfo(hit->transform())->m_SpeedDeceleration, 150.0f);
    // The walk stops below the map root: the stage's own descriptor is not an attack of its objects.
    hit->transform()->set_parent(mm->transform());
    mm->SetAttackInfo(mm->gameObject(), eStageParamKind::FENCE_HIT, 1.0f);
    // The map root is set before the lookup because the walk compares each parent with it. The
    // stage object does carry a description at this point, and the null answer shows that it is
    // not reached.
    cMakeMap::m_MapRoot = mm->gameObject();
    EXPECT_EQ(cMakeMap::GetAttackInfo(hit->transform()), nullptr);
    // A null object must be accepted without effect; the call passes by returning.
    mm->SetAttackInfo(nullptr, eStageParamKind::FENCE_HIT, 1.0f);
}

namespace {

// A road-part template: joints at its start and at `end` (turned by `endYaw`), and a piece of scenery.
Obj<GameObject> Template(const char* name, const Vector3& end, float endYaw) {
    const Obj<GameObject> t = GameObject::Create(name);
    const auto child = [&t](const char* n) {
        const Obj<GameObject> c = GameObject::Create(n);
        c->transform()->set_parent(t->transform());
        return c;
    };
    // The start joint stays at the template's origin without a turn, so a piece's own position and
    // direction are those of its start. Chaining then means putting that origin on the end joint
    // of the piece before.
    child("joint_start_00");
    const Obj<GameObject> e = child("joint_end_00");
    e->transform()->set_localPosition(end);
    e->transform()->set_localRotation(TavroEngine::Quaternion::Euler(0, endYaw, 0));
    child("scenery");
    return t;
}

Obj<TavroEngine::Transform> Joint(const Obj<GameObject>& piece, const char* name) {
    // Inactive children are searched too, so a joint is found even on a piece, or part of a piece,
    // that is switched off.
    const auto tList = piece->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (const auto& t : *tList)
        if (t->gameObject()->name().ToUTF8() == name)
            return t;
    return nullptr;
}

// The name of the piece's middle background ("" for none).
std::string Background(const Obj<GameObject>& piece) {
    const auto tList = piece->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (const auto& t : *tList) {
        const std::string n = t->gameObject()->name().ToUTF8();
        // A copy made from a prefab has (Clone) after its name. Cutting at the bracket gives the
        // template's name again, and a name without a bracket is returned whole.
        if (n.starts_with("bg"))
            return n.substr(0, n.find('('));
    }
    return "";
}

} // namespace

TEST_F(CourseTest, TheRingChainsJointToJointWithBackgroundsAndFallbackKinds) {
    MakeKind(0, 60);
    MakeKind(2, 90);
    cMakeMap::m_Parts[0] = Template("RoadStraight00", Vector3(0, 0, 10), 0);
    cMakeMap::m_Parts[2] = Template("RoadR140L", Vector3(-5, 1, 5), -90);
    cMakeMap::m_MiddleBG[0] = {GameObject::Create("bgA"), GameObject::Create("bgX2")};
    cMakeMap::m_MiddleBG[2] = {GameObject::Create("bgC")};
    // Kind 1 has no template, 99 and -3 are no kinds: all three are laid as kind 0.
    mm->AssembleCourse({0, 0, 0, 2, 1, 2, 0, 0, 99, -3}, true);
    EXPECT_EQ(cMakeMap::m_PartsIdx, (std::vector<int32_t>{0, 0, 0, 2, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(mm->m_MapPartsNum, 10);
    // Each value is the sum of the frames of the pieces before it. The pieces of kind 2 have 90
    // frames and the others 60, so piece 4 starts at 180 + 90 = 270. The pieces laid in place of
    // an unusable kind count with the 60 frames of kind 0.
    EXPECT_EQ(mm->m_MapFrameSum, (std::vector<int32_t>{0, 60, 120, 180, 270, 330, 420, 480, 540, 600}));
    // Two straights share the double-length background; a straight before another kind gets the single one, and so
    // does one before a piece laid as a straight only because its kind is none (piece 8).
    const char* backgrounds[] = {"bgX2", "", "bgA", "bgC", "bgA", "bgC", "bgX2", "", "bgA", "bgA"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(mm->m_Maps[size_t(i)]->name().ToUTF8(), "road" + std::to_string(i));
        EXPECT_EQ(Background(mm->m_Maps[size_t(i)]), backgrounds[i]) << "piece " << i;
    }
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(Near(Joint(mm->m_Maps[size_t(i)], "joint_start_00")->position(),
                         Joint(mm->m_Maps[size_t(i - 1)], "joint_end_00")->position()))
            << "piece " << i << " starts where piece " << i - 1 << " ends";

    // The ring around the current piece: piece 6 at the origin, then 7, 8, 9, 0, ... 5 chained after it.
    cMakeMap::m_animIdx = 0;
    // PlaceRing moves the index on to 1 first and then starts from the piece half a ring ahead of
    // it, 1 + 5 = 6. The pieces are chained from there around the end of the list, so the open
    // seam of the ring lies between pieces 5 and 6, far from the rider.
    mm->PlaceRing();
    EXPECT_EQ(cMakeMap::m_animIdx, 1);
    EXPECT_TRUE(Near(mm->m_Maps[6]->transform()->localPosition(), Vector3::zero()));
    for (int q = 1; q < 10; ++q) {
        const int x = (6 + q) % 10, prev = (x + 9) % 10;
        EXPECT_TRUE(Near(Joint(mm->m_Maps[size_t(x)], "joint_start_00")->position(),
                         Joint(mm->m_Maps[size_t(prev)], "joint_end_00")->position()))
            << "piece " << x << " after piece " << prev;
    }
    // A turn of the curve turns the pieces after it.
    const float yaw6 = mm->m_Maps[6]->transform()->eulerAngles().y;
    EXPECT_NEAR(std::fmod(mm->m_Maps[6]->transform()->eulerAngles().y - yaw6 + 360.0f, 360.0f), 0.0f, 0.01f);
    // Piece 3 is a curve whose end joint is turned by -90 degrees, so piece 4 stands 90 degrees
    // further left. Adding 360 and taking the remainder keeps the difference positive, and -90
    // shows as 270.
    EXPECT_NEAR(
        std::fmod(mm->m_Maps[4]->transform()->eulerAngles().y - mm->m_Maps[3]->transform()->eulerAngles().y + 360.0f,
                  360.0f),
        270.0f, 0.01f);

    // Without backgrounds the draws are made but nothing is placed.
    mm->AssembleCourse({0, 0, 2}, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Background(mm->m_Maps[size_t(i)]), "") << "piece " << i;
}

class EntryWindowTest : public CourseTest {
protected:
    // An energy entry at `sum` whose object has a near-look and a far-look renderer.
    Ref<cItemTrans> Energy(int sum) {
        Ref<cItemTrans> it = MakeRef<cItemTrans>();
        it->kind = eItemKind::ENERGY00;
        it->sum = sum;
        it->Object = GameObject::Create(("energy" + std::to_string(sum)).c_str());
        for (const char* look : {"energy_00", "energy_01"}) {
            const Obj<GameObject> r = GameObject::Create(look);
            r->AddComponent<TavroEngine::MeshRenderer>();
            r->transform()->set_parent(it->Object->transform());
        }
        // The object starts switched off, as an entry that has not come into range yet. When it is
        // active later, the update has shown it.
        it->Object->SetActive(false);
        return it;
    }
    // 0 near look, 1 far look, 2 hidden.
    static int Look(const Ref<cItemTrans>& it) {
        // The active state has to be asked first. Renderers keep their own switch while the object
        // is off, so a hidden entry would otherwise be taken for one with a near or far look.
        if (!it->Object->activeSelf())
            return 2;
        int enabled = 0;
        const auto rList = it->Object->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const auto& r : *rList)
            enabled += r->enabled() ? 1 : 0;
        return enabled == 2 ? 0 : 1;
    }
    // With the clip sum at 0, the clip time alone gives the rail's place on the lap, at 60 frames
    // a second. Each call is one update, and an update moves the far cursor by one entry at most,
    // so some tests call it twice at the same place.
    void At(float frames) {
        mm->m_FrameSum = 0;
        mm->m_ClipTime = frames / 60.0f;
        mm->EnergyUpdate(mm->m_ClipTime);
    }
};

TEST_F(EntryWindowTest, EnergyIsShownFarThenNearButTheLastEntryKeepsItsFarLook) {
    mm->m_Item = {Energy(100), Energy(300), Energy(800)};
    mm->m_FrameSumAll = 3000;
    mm->m_GameTime = 0;
    At(0);
    EXPECT_EQ(Look(mm->m_Item[0]), 0) << "shown and near at once";
    EXPECT_EQ(Look(mm->m_Item[1]), 2);
    // Nothing has moved since the first update. The entry at 300 was in range then too, but the
    // far cursor had only just dealt with entry 0. It is 300 frames away, inside the 700 of the
    // far look and outside the 250 of the near one.
    At(0);
    EXPECT_EQ(Look(mm->m_Item[1]), 1) << "700 frames ahead: the far look";
    EXPECT_EQ(mm->m_ItemMiddle, 1);
    // Entry 1 is now 200 frames away and takes its near look. Entry 2 is exactly 700 frames away,
    // which is not yet enough: the limit itself is outside the window.
    At(100);
    EXPECT_EQ(Look(mm->m_Item[1]), 0);
    EXPECT_EQ(Look(mm->m_Item[2]), 2) << "800 is not yet within 700 of 100";
    At(500);
    EXPECT_EQ(Look(mm->m_Item[2]), 1);
    EXPECT_EQ(mm->m_ItemFar, 0) << "the far cursor wraps to the start of the list";
    EXPECT_TRUE(mm->m_Item[2]->visible);
    // From 600 on the last entry is within 250 frames, so its distance would allow the near look.
    // The near cursor stops at index 2, the count less one, and never handles that entry.
    At(600);
    At(700);
    EXPECT_EQ(mm->m_ItemMiddle, 2) << "the near cursor stops below the count less one";
    EXPECT_EQ(Look(mm->m_Item[2]), 1) << "the last entry never takes its near look";
}

TEST_F(EntryWindowTest, ABannedEntryOnlyLosesItsBanAndNothingNewShowsInTheLastTenSeconds) {
    mm->m_Item = {Energy(100), Energy(200), Energy(300)};
    mm->m_Item[0]->ban = true;
    mm->m_FrameSumAll = 3000;
    mm->m_GameTime = 0;
    // The update uses up the banned entry by taking its ban away and moving on, without showing
    // it. It can therefore appear when the cursor comes round to it again.
    At(0);
    EXPECT_FALSE(mm->m_Item[0]->ban);
    EXPECT_FALSE(mm->m_Item[0]->visible);
    EXPECT_EQ(Look(mm->m_Item[0]), 2);
    // Five seconds are left, inside the last ten in which nothing new appears. The cursor moves on
    // all the same, so it keeps pace with the rail.
    mm->m_GameTime = cMakeMap::TIME_LIMIT - 5.0f;
    At(0);
    EXPECT_EQ(mm->m_ItemFar, 2) << "the cursor advances";
    EXPECT_EQ(Look(mm->m_Item[1]), 2) << "but the entry is skipped";
    EXPECT_FALSE(mm->m_Item[1]->visible);
}

// The looks and the collision reset reach every part, inactive ones too: a part the prefab keeps off gets the look's
// renderer switch, and a banned entry, which stays hidden when its ban is cleared, has its collisions reset.
TEST_F(EntryWindowTest, TheLooksAndTheCollisionResetReachInactivePartsToo) {
    const Ref<cItemTrans> it = Energy(100);
    const Obj<GameObject> spare = GameObject::Create("spare");
    const Obj<TavroEngine::Renderer> spareRenderer = spare->AddComponent<TavroEngine::MeshRenderer>();
    spare->transform()->set_parent(it->Object->transform());
    // The part is switched off while its renderer stays enabled. A search that passes over
    // inactive objects would leave that renderer on, and the part would then show in the wrong
    // look once it is activated.
    spare->SetActive(false);
    cMakeMap::setEnergyVisual(it->Object, 1);
    EXPECT_FALSE(it->Object->transform()->Find(u"energy_00")->GetComponent<TavroEngine::Renderer>()->enabled());
    EXPECT_FALSE(spareRenderer->enabled()) << "the far look switches an inactive part's renderer too";

    const Ref<cItemTrans> banned = Energy(100);
    const Obj<GameObject> hitBox = GameObject::Create("hit");
    hitBox->transform()->set_parent(banned->Object->transform());
    const Obj<cChaseCollision> collision = hitBox->AddComponent<cChaseCollision>();
    collision->m_Hit = true;
    banned->ban = true;
    // A second entry follows the banned one, so the banned one is not the last of the list.
    mm->m_Item = {banned, Energy(200)};
    mm->m_FrameSumAll = 3000;
    mm->m_GameTime = 0;
    At(0);
    EXPECT_FALSE(banned->ban);
    EXPECT_FALSE(banned->Object->activeSelf());
    EXPECT_FALSE(collision->m_Hit) << "the hidden entry's collisions are reset";
}

TEST_F(EntryWindowTest, AFenceShownAgainReArmsTheShuttersUnderTheStage) {
    const auto shutterAt = [this](const Obj<GameObject>& parent) {
        const Obj<GameObject> o = GameObject::Create("shutter");
        o->transform()->set_parent(parent->transform());
        const Obj<cChaseShutter> s = o->AddComponent<cChaseShutter>();
        // A small distance stands for a shutter that the rider has already come close to. The
        // reset to 10000 lets the next approach count as a nearer one again.
        s->m_DistanceMin = 3.0f;
        return s;
    };
    Ref<cItemTrans> fence = Energy(100);
    fence->kind = eItemKind::FENCE01;
    Ref<cItemTrans> wall = Energy(200);
    wall->kind = eItemKind::FENCE02;
    // The far cursor follows the order of the list, not the sums, so the wall at 200 is shown by
    // the first update and the fence at 100 by the second. That separates the effects of the two
    // fence kinds.
    mm->m_Item = {wall, fence};
    mm->m_FrameSumAll = 3000;
    mm->m_GameTime = 0;
    const Obj<cChaseShutter> under = shutterAt(mm->gameObject());
    const Obj<cChaseShutter> outside = shutterAt(GameObject::Create("elsewhere"));
    At(0);
    EXPECT_EQ(under->m_DistanceMin, 3.0f) << "another fence kind leaves the shutters alone";
    At(0);
    EXPECT_EQ(under->m_DistanceMin, 10000.0f) << "the shutter closes afresh on this approach";
    EXPECT_EQ(outside->m_DistanceMin, 3.0f) << "only shutters under the stage";
}

TEST_F(EntryWindowTest, TheEntryStepShowsTextOnceAndStartsBossMovesByName) {
    const Obj<GameObject> bossObj = GameObject::Create("boss");
    mm->m_BossBehaviour = bossObj->AddComponent<cBossBehaviour>();
    mm->m_BossBehaviour->SetMakeMap(mm);
    const auto entry = [](eItemKind kind, int sum) {
        Ref<cItemTrans> it = MakeRef<cItemTrans>();
        it->kind = kind;
        it->sum = sum;
        it->target = {7};
        return it;
    };
    // The entries stand in the order of their sums, which the step relies on: it goes forward from
    // the start index and stops at the first entry too far ahead.
    mm->m_Item = {entry(eItemKind::TEXT_BOX, 10), entry(eItemKind::BOSS_MOVE_C, 20), entry(eItemKind::FENCE01, 50),
                  entry(eItemKind::ENERGY00, 500)};
    // The rail is at frame 25 and the step looks up to 30 frames ahead, to 55. The fence at 50 is
    // seen but not passed, so the answer is 1, the entry at 20. The next call starts from there
    // and does not go through the whole list.
    EXPECT_EQ(mm->EnergyUpdateSub(0, 25, 0), 1) << "resume at the last entry the rail has passed";
    EXPECT_TRUE(mm->m_Item[0]->done);
    EXPECT_TRUE(mm->m_Item[1]->done);
    EXPECT_EQ(mm->m_BossBehaviour->m_NextAction, cBossBehaviour::eAction::ACTION_MOVE_C);
    EXPECT_FALSE(mm->m_Item[2]->done) << "a fence is the gimmicks' matter";
    EXPECT_EQ(mm->EnergyUpdateSub(1, 60, 0), 2) << "the look-ahead stops 30 frames past the rail";
    EXPECT_EQ(mm->EnergyUpdateSub(3, 600, 0), 3) << "from the last entry the step answers at once";

    using A = cBossBehaviour::eAction;
    // The pairs take in both ends of the longer runs, such as A and F of the attacks, so a mapping
    // that is shifted or cut short is noticed at one of them.
    const std::pair<eItemKind, A> actions[] = {
        {eItemKind::BOSS_MOVE_A, A::ACTION_MOVE_A},
        {eItemKind::BOSS_MOVE_E, A::ACTION_MOVE_E},
        {eItemKind::BOSS_COURSE_A, A::ACTION_COURSE_A},
        {eItemKind::BOSS_COURSE_B, A::ACTION_COURSE_B},
        {eItemKind::BOSS_ATK_A, A::ACTION_ATTACK_A},
        {eItemKind::BOSS_ATK_F, A::ACTION_ATTACK_F},
        {eItemKind::BOSS_NEAR_ATK_A, A::ACTION_NEAR_ATTACK_A},
        {eItemKind::BOSS_NEAR_ATK_C, A::ACTION_NEAR_ATTACK_C},
        {eItemKind::BOSS_RESTART, A::ACTION_RESTART},
    };
    for (const auto& [kind, action] : actions)
        EXPECT_EQ(cMakeMap::BossActionOf(kind), action) << int(kind);
}

class TargetTest : public CourseTest {
protected:
    Ref<Tovrin1::Chase::cChaseEnemy> Enemy(const Vector3& at) {
        auto e = MakeRef<Tovrin1::Chase::cChaseEnemy009>();
        // EntryEnemy comes first because it gives the enemy its object; the position and the
        // visibility mark below are set on that object. The health is then set above 0, since the
        // target search passes over enemies without health.
        e->EntryEnemy(mm->transform(), Tovrin1::Chase::eItemKind::ENEMY_009_01, 0, false, 0, 0, 0);
        e->GetObject()->transform()->set_position(at);
        e->m_HP = 10;
        // Drawn by the main camera in the last update.
        e->GetObject()->AddComponent<cChaseWillRender>()->m_Visible = cChaseWillRender::VISIBLE_COUNT;
        return e;
    }
};

TEST_F(TargetTest, TheNearestTargetWinsTiesInListOrderAndATappedTargetTakesTheAim) {
    const Vector3 body = mm->GetPlayerBody()->transform()->position();
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::ENEMY;
    // The answer has three forms: an index into m_ChaseEnemies, -1 for a member of the boss group,
    // whose place is then in m_AimedSlot, and -2 for no target at all. The slot is -1 as long as
    // no boss is aimed at.
    EXPECT_EQ(mm->SearchEnemy(), -2);
    EXPECT_EQ(mm->m_AimedEnemy, -2);
    EXPECT_EQ(mm->m_AimedSlot, -1);
    EXPECT_EQ(mm->m_LockOnNums, (std::array<int32_t, 2>{0, 0}));
    EXPECT_EQ(mm->m_WallEnemy, nullptr);

    const auto far = Enemy(body + Vector3(0, 0, 30));
    const auto left = Enemy(body + Vector3(-5, 0, 10));
    const auto right = Enemy(body + Vector3(5, 0, 10));
    const auto dead = Enemy(body + Vector3(0, 0, 1));
    dead->m_HP = 0;
    const auto unseen = Enemy(body + Vector3(0, 0, 2));
    unseen->GetObject()->GetComponent<cChaseWillRender>()->m_Visible = 0;
    // The dead enemy and the unseen one are the two nearest, 1 m and 2 m away, so each would win
    // if its filter failed. The left and right ones are equally far, and the earlier index, 3,
    // wins between them.
    mm->m_ChaseEnemies = {far, unseen, dead, left, right};
    EXPECT_FALSE(cMakeMap::IsEnemyVisible(unseen));
    EXPECT_FALSE(cMakeMap::IsEnemyVisible(nullptr));
    EXPECT_EQ(mm->SearchEnemy(), 3) << "the unseen one is passed over; equal distances: the earlier one";
    mm->m_ChaseEnemies = {far, dead, left, right};
    EXPECT_EQ(mm->SearchEnemy(), 2) << "equal distances: the earlier one";
    EXPECT_EQ(mm->m_AimedEnemy, 2);
    // A tap changes m_AimedEnemy only. The return value goes on naming the nearest enemy, so a
    // caller that wants the aim has to read the fields.
    mm->get_ChasePlayer()->TappedEnemy = right;
    EXPECT_EQ(mm->SearchEnemy(), 2) << "the answer stays the nearest";
    EXPECT_EQ(mm->m_AimedEnemy, 3);

    // The boss group counts in a boss mission only, and loses ties to the enemies.
    mm->get_ChasePlayer()->TappedEnemy = nullptr;
    // At 5 m the boss is the nearest of all, yet the enemy mission does not look at the boss
    // group. Only after the mission goal is changed does the same position win and give -1 with
    // slot 0.
    mm->m_ChaseBoss[0] = Enemy(body + Vector3(0, 0, 5));
    EXPECT_EQ(mm->SearchEnemy(), 2);
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    EXPECT_EQ(mm->SearchEnemy(), -1);
    EXPECT_EQ(mm->m_AimedSlot, 0);
    mm->m_ChaseBoss[0]->GetObject()->transform()->set_position(body + Vector3(5, 0, 10));
    EXPECT_EQ(mm->SearchEnemy(), 2);
    mm->get_ChasePlayer()->TappedEnemy = mm->m_ChaseBoss[0];
    mm->SearchEnemy();
    EXPECT_EQ(mm->m_AimedEnemy, -1);
    EXPECT_EQ(mm->m_AimedSlot, 0);
}

TEST_F(TargetTest, KillsChainsBurstHandleAndRegistries) {
    const int before = cMakeMap::m_TotalDeadCount;
    mm->CountDead(3);
    mm->CountDead(3);
    EXPECT_EQ(cMakeMap::m_TotalDeadCount, before + 2);
    // The chain is set back first, so the count starts from zero whatever the stage did before.
    // The first two kills earn nothing and the third gives GOOD.
    mm->ResetChainKill();
    EXPECT_EQ(mm->CountChainKill(), Tovrin1::GM::eChainKill::NONE);
    EXPECT_EQ(mm->CountChainKill(), Tovrin1::GM::eChainKill::NONE);
    EXPECT_EQ(mm->CountChainKill(), Tovrin1::GM::eChainKill::GOOD);

    const auto a = Enemy(Vector3::zero());
    const auto b = Enemy(Vector3::zero());
    mm->AddBullets(a);
    mm->AddBullets(b);
    // The object is destroyed at once and not at the end of the frame, so the count just below
    // already finds one bullet whose object is gone. The enemy itself is still held by b and by
    // the list.
    TavroEngine::Object::DestroyImmediate(b->GetObject());
    EXPECT_EQ(mm->CountNullBullet(), 1);

    const Obj<GameObject> o = GameObject::Create("hit");
    mm->AddItemPlayerHit(o);
    mm->AddPlayerFenceHit(o);
    mm->AddPlayerFenceOut(o);
    mm->AddEnemyFenceHit(o);
    mm->AddEnemyPlayerHit(o);
    mm->AddEnemyPlayerWepHit(o);
    mm->AddBossFenceHit(o);
    // The same object went into all the registers. The clearing has to empty those that live for
    // one frame and leave the two of the player's fence check, which that check needs to read
    // first.
    mm->ClearFrameRegistries();
    EXPECT_TRUE(mm->m_ItemPlayerHit.empty() && mm->GetEnemyFenceHit().empty() && mm->GetEnemyPlayerHit().empty() &&
                mm->GetEnemyPlayerWepHit().empty() && mm->GetBossFenceHit().empty());
    EXPECT_EQ(mm->GetPlayerFenceHit().size(), 1u) << "the player's fence check empties its own";
    EXPECT_EQ(mm->GetPlayerFenceOut().size(), 1u);
    EXPECT_EQ(mm->GetHandleBurst(1), false);
}

} // namespace ChaseStageTests
