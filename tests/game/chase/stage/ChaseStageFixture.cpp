/*
 * Sets up enough of the engine and the game to run the chase stage inside a test process, and
 * takes it down again. SetUp installs the script runtime and a time manager on a fake clock, then
 * resets the game's statics and starts its resource and scene managers. BuildStage or
 * BuildContentStage then makes the scene objects, the cMakeMap component and its course, and Step
 * moves the clock and runs one frame. Much of the stage's state is static and outlives a test, so
 * it is reset at both ends, and TearDown removes objects before the managers they use.
 */
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/physics/2d/Physics2DBindings.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/mbDuelMode.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "tests/support/AnimationClipFixtures.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {

namespace {

// The road parts' camera clips and the rail camera's animation: the module joins before the engine starts.
const bool s_AnimationModuleInstalled = (InitializeAnimationModule(), true);

// The fake time in seconds, returned by reference so that SetUp and Step write the same value the
// engine reads through ReadFakeNow. It moves only when one of them changes it, so test results do
// not depend on how fast the machine runs.
double& FakeNow() {
    static double now = 0;
    return now;
}
double ReadFakeNow() {
    return FakeNow();
}

// Collects instance ids first and looks each one up again just before destroying it. Destroying a
// parent also destroys its children, so an id later in the list may no longer have an object; the
// lookup then gives null and is skipped, where a stored pointer would dangle.
void DestroyAllGameObjects() {
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
    for (int32_t id : ids)
        if (auto* object = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
            DestroyObjectImmediate(object);
}

// Makes a named object under the parent, or at the root of the scene when the parent is null.
Obj<TavroEngine::GameObject> Child(const char* name, const Obj<TavroEngine::GameObject>& parent) {
    Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(name);
    if (parent != nullptr)
        obj->transform()->set_parent(parent->transform());
    return obj;
}

} // namespace

// Puts the chase statics back to fixed values. SetUp calls it against what earlier suites left,
// and TearDown so that later ones do not inherit a test's mission. A new static that a test can
// change belongs here too. The per-kind part tables are not covered; TearDown refills those
// itself.
void ResetChaseStatics() {
    using Tovrin1::Chase::eChaseEntry;
    mbChaseAudioPause::m_Paused = false;
    mbChasePool::_instance = nullptr;
    cMakeMap::TIME_LIMIT = 180.0f;
    cMakeMap::m_MapID = Tovrin1::Map::eMap::m001001;
    cMakeMap::m_MapPath = "MapParts/BG/m001/001/";
    cMakeMap::m_PlayerName = "Char/001/char001001.prefab";
    cMakeMap::m_WeaponName = "Weapon/001/wep001001.prefab";
    cMakeMap::m_LastDuel = 0;
    cMakeMap::m_CheckPoint = 0;
    cMakeMap::m_animIdx = 0;
    cMakeMap::m_is1stRound = false;
    cMakeMap::m_MissionName = "mission0001";
    cMakeMap::m_NextMission.clear();
    cMakeMap::m_MissionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    cMakeMap::m_TotalDeadCount = 0;
    cMakeMap::m_EnemyGoal = false;
    cMakeMap::m_CircuitCource = true;
    cMakeMap::m_ChaseTime = 0;
    cMakeMap::m_MissionBinary = nullptr;
    cMakeMap::m_StageBinary = nullptr;
    cMakeMap::m_StageParam = nullptr;
    cMakeMap::m_BossKind = Tovrin1::Chase::eItemKind::NONE;
    cMakeMap::m_BossIllParams.clear();
    cMakeMap::m_MapRoot = nullptr;
    cMakeMap::m_RootCamera = nullptr;
    cMakeMap::m_RailCamera = nullptr;
    cMakeMap::m_Prevent = nullptr;
    cMakeMap::lastPause = false;
    cMakeMap::s_EntryReservation = eChaseEntry::None;
    cMakeMap::RareDropVal1 = 0;
    cMakeMap::RareDropVal2 = 0;
    cChaseCamera::GEAR_TIME_LIMIT = 30.0f;
    cChaseCamera::m_GearTime = 0;
    cChaseCamera::m_SpeedBonus = 0;
    cChaseCamera::unload();
    Tovrin1::Chase::cChaseCameraSpeedTable::Reset();
    Tovrin1::Duel::mbDuelMode::SceneReservation = Tovrin1::Duel::eDuelScene::None;
    Tovrin1::Duel::mbPeakburstCaption::Instance = nullptr;
    Tovrin1::GM::cBattleParam::Reset();
}

void ChaseStageTest::SetUp() {
    ScriptLoopTest::SetUp();
    // The tags have to be registered before BuildStage gives the view its MainCamera tag.
    RegisterBuiltinTagsAndLayers();
    // The initialiser of a function static runs once per process, while SetUp runs for each test,
    // so the bindings are registered a single time.
    static const bool s_Bindings =
        (RegisterRenderScriptBindings(), RegisterPhysics2DBindings(), RegisterPhysicsBindings(), true);
    (void)s_Bindings;
    EnsurePhysicsModuleStarted();
    EnsurePhysics2DModuleStarted();
    // The fixture owns this manager and the time manager below through plain pointers, and
    // TearDown destroys both.
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);
    // Each test starts at the same time whatever ran before it. The clock is set and installed
    // before the time manager is made, so that no real time gets into its first frames.
    FakeNow() = 100.0;
    SetRealClockFunction(&ReadFakeNow);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    // Two frames at the same fake time, so the manager already has a frame behind it when the
    // first Step moves the clock.
    m_Time->AdvanceFrame();
    m_Time->AdvanceFrame();

    ResetChaseStatics();
    loadedScenes.clear();
    Tovrin1::Sys::cResources::Setup();
    Tovrin1::Sys::cSceneManager::Loader loader;
    // No level is really loaded: the asynchronous call returns a null operation, and the plain one
    // only notes the name in loadedScenes for a test to check. That second function captures this,
    // so the loader must not outlive the fixture; TearDown replaces it.
    loader.loadLevelAsync = [](const std::string&) { return Ref<TavroEngine::AsyncOperation>(); };
    loader.loadLevel = [this](const std::string& name) { loadedScenes.push_back(name); };
    loader.levelCount = [] { return 100; };
    Tovrin1::Sys::cSceneManager::SetLoader(loader);
    Tovrin1::Sys::cSceneManager::Init();
    // Set after ResetChaseStatics, which resets cBattleParam and would wipe these hit points. A
    // test that needs other values sets them after this SetUp.
    auto& param = *Tovrin1::GM::cBattleParam::instance();
    param.player.hp = param.player.hpMax = 1000;
    param.enemy.hp = param.enemy.hpMax = 5000;
}

// Undoes SetUp roughly in reverse: scene objects and clips, then the game's statics and managers,
// then the time manager, and the script runtime last.
void ChaseStageTest::TearDown() {
    DestroyAllGameObjects();
    // Clips are not game objects, so the sweep above does not reach them. They go after the
    // objects that play them, and through their ids, so a clip that is already gone is skipped.
    for (int32_t id : nativeClips)
        if (::Object* clip = ::Object::IDToPointer(id))
            DestroySingleObject(clip);
    nativeClips.clear();
    // Refilled with blanks at full size and not cleared, so code that indexes these tables by part
    // kind still finds a slot in the next test.
    cMakeMap::m_Parts.assign(cMakeMap::MAP_PARTS_KIND, nullptr);
    cMakeMap::m_Clips.assign(cMakeMap::MAP_PARTS_KIND, nullptr);
    cMakeMap::m_MiddleBG.assign(cMakeMap::MAP_PARTS_KIND, {});
    cMakeMap::m_FloorInfo.assign(cMakeMap::MAP_PARTS_KIND, {});
    cMakeMap::m_PartsIdx.assign(cMakeMap::MAP_PARTS_NUM, 0);
    cMakeMap::m_CameraAnim = nullptr;
    cMakeMap::m_DummyAnim = nullptr;
    cMakeMap::s_PartsParent = nullptr;
    Tovrin1::Sys::cSceneManager::Remove();
    Tovrin1::Sys::cSceneManager::SetLoader({});
    Tovrin1::Sys::cResources::Remove();
    ResetChaseStatics();
    TavroEngine::Time::set_timeScale(1.0f);
    // The slot is emptied before the manager is destroyed, so nothing can reach a dead manager
    // through the context. The script runtime below follows the same order.
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(m_Time);
    SetRealClockFunction(nullptr);
    // The base fixture is taken down while the script runtime manager is still in its slot; only
    // then is that manager removed.
    ScriptLoopTest::TearDown();
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

// Makes the smallest course: one straight part of kind 0 with its joints, floor and camera clip,
// and a camera rig, both registered under the paths the stage loads them from. The clip carries
// the Camera node 18 units along z in one second, the same distance as between the two joints, so
// the view reaches the end of a piece where the next one starts.
void ChaseStageTest::MakeTestCourse() {
    using animfixtures::MakeVec3Curve;
    AnimationClip* clip = animfixtures::NewClip("straight");
    animfixtures::AddPositionCurve(*clip, "Camera",
                                   MakeVec3Curve({{0.0f, Vector3f(0, 0, 0)}, {1.0f, Vector3f(0, 0, 18)}}));
    clip->ClipWasModified(false);
    nativeClips.push_back(clip->GetInstanceID());

    const std::string name = cMakeMap::partsName[0][0];
    const Obj<TavroEngine::GameObject> part = Child(name.c_str(), nullptr);
    part->transform()->set_position(TavroEngine::Vector3(0, -1000, 0)); // out of the way of the course
    const Obj<TavroEngine::Animation> anim = part->AddComponent<TavroEngine::Animation>();
    // The script component and the engine's own component share an instance id. The clip is an
    // engine object, so it is set on the engine side.
    static_cast<::Animation*>(::Object::IDToPointer(anim->GetInstanceID()))->SetClip(clip);
    Child("joint_start_00", part);
    Child("joint_end_00", part)->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 18));
    Child("floor", part);
    const Obj<TavroEngine::GameObject> rootCamera = Child("RootCameraPrefab", nullptr);
    // The path is built from m_MapPath as it stands now: with the value from ResetChaseStatics it
    // ends in MapParts/BG/m001/001/parts/, the part's name and .prefab. A test that changes the
    // map path has to do so before this runs.
    std::string partPath = cMakeMap::CHASE;
    partPath.append(cMakeMap::m_MapPath).append("parts/").append(name).append(".prefab");
    std::string rootPath = cMakeMap::CHASE;
    rootPath.append("Camera/RootCamera.prefab");
    std::vector<std::pair<std::string, Obj<TavroEngine::Object>>> assets;
    assets.emplace_back(partPath, part);
    assets.emplace_back(rootPath, rootCamera);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_course", assets);
    // The rail camera is the rig root's child, as in the content's RootCamera.
    Child("RailCamera", rootCamera);
}

// Sets the stage up for parts the caller has already registered; this adds only the rig and the
// course table. BuildStage(false) leaves out the test course, and it has to run first because it
// creates mm, which receives the table at the end.
void ChaseStageTest::BuildContentStage(const std::vector<int32_t>& course) {
    cMakeMap::m_MapID = Tovrin1::Map::eMap::m001001;
    BuildStage(false);
    // The rig root as the content's RootCamera: the rail camera with the children the clips move.
    const Obj<TavroEngine::GameObject> rootCamera = TavroEngine::GameObject::Create("RootCameraPrefab");
    const Obj<TavroEngine::GameObject> rail = TavroEngine::GameObject::Create("RailCamera");
    rail->transform()->set_parent(rootCamera->transform());
    for (const char* child : {"Camera", "Camera_00", "Camera_01"})
        TavroEngine::GameObject::Create(child)->transform()->set_parent(rail->transform());
    std::string rootPath = cMakeMap::CHASE;
    rootPath.append("Camera/RootCamera.prefab");
    Tovrin1::Sys::cResources::RegistLoadedAssets(
        "test_rig", std::vector<std::pair<std::string, Obj<TavroEngine::Object>>>{{rootPath, rootCamera}});
    Ref<cChaseMapCourseBinary> table = MakeRef<cChaseMapCourseBinary>();
    table->m_PartsIdx = MakeRef<System::Array<eMAPID>>(int32_t(course.size()));
    // Each number becomes the part kind at the same place: a course of 0, 0, 2 gives two pieces of
    // kind 0 and then one of kind 2. The numbers are cast without a range check.
    for (size_t i = 0; i < course.size(); ++i)
        (*table->m_PartsIdx)[int32_t(i)] = eMAPID(course[i]);
    mm->m_CourseBinary = table;
}

// Creates the scene objects by name and puts cChaseCamera and cMakeMap on one root. With a course,
// the part and the rig are registered first, so they are there before cMakeMap exists to load
// them. No frame runs here; the stage only moves on with Step.
void ChaseStageTest::BuildStage(bool withCourse) {
    if (withCourse)
        MakeTestCourse();
    const Obj<TavroEngine::GameObject> dummy = Child("Dummy", nullptr);
    Child("Camera", dummy);
    Child("Camera_00", dummy);
    Child("Camera_01", dummy);
    // As in the built level: the drawing camera is the scene's main camera, which the panels and effects placed
    // over the world project through.
    const Obj<TavroEngine::GameObject> view = Child("Main Camera", nullptr);
    view->set_tag(System::String(u"MainCamera"));
    view->AddComponent<TavroEngine::Camera>();
    Child("CameraGUI3D", nullptr);
    Child("GuiRoot", nullptr);
    Child("Collision2D", nullptr);
    const Obj<TavroEngine::GameObject> root = Child("MapRoot", nullptr);
    camera = root->AddComponent<cChaseCamera>();
    mm = root->AddComponent<cMakeMap>();
    if (withCourse) {
        Ref<cChaseMapCourseBinary> course = MakeRef<cChaseMapCourseBinary>();
        course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(coursePieces);
        mm->m_CourseBinary = course;
    }
}

void ChaseStageTest::Step(double seconds) {
    // The clock has to move before AdvanceFrame, which reads it to work out the frame's length.
    // The first Step of 0.5 seconds, for example, takes the fake time from 100 to 100.5, and the
    // scripts then run in a frame of that length.
    FakeNow() += seconds;
    m_Time->AdvanceFrame();
    // The loop's own clock (the game time the legacy animations read) moves by the same step.
    Frame(1, seconds);
}

} // namespace ChaseStageTests
