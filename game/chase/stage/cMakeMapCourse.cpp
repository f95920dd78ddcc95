// Course building: the road-part table, the resource names of a stage, the sampling of the road parts' camera clips
// into the floor table, the ring of pieces, laps, the tunnel switch and the teardown of the course.

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseLink.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseGimicEntry.h"
#include "game/chase/runtime/mbChaseJudge.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/runtime/mbChasePrevent.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"

#include <cstdio>
#include <limits>

// The row number is the road kind used in course tables, so rows must keep their order and there
// must be one for each kind below MAP_PARTS_KIND. The first name is the part's template, the rest
// its middle backgrounds; an empty name means none. In row 0 the last background is the
// double-length one AssembleCourse lays over two straights. Kinds 12 and 13 share a template name
// but are loaded separately.
const std::vector<std::vector<std::string>> cMakeMap::partsName = {
    {"RoadStraight00", "Straight00_BG00", "Straight00x2_BG00"},
    {"RoadStraight01", "Straight01_BG00"},
    {"RoadR140L", "R140L_BG00"},
    {"RoadR140R", "R140R_BG00"},
    {"RoadJump01", "Jump_BG00"},
    {"RoadDownStart", "DownStart_BG00"},
    {"RoadDownMid", "DownMid_BG00"},
    {"RoadDownEnd", "DownEnd_BG00"},
    {"RoadUpStart", "UpStart_BG00"},
    {"RoadUpMid", "UpMid_BG00"},
    {"RoadUpEnd", "UpEnd_BG00"},
    {"RoadLJuncStart", ""},
    {"RoadLJuncMid", ""},
    {"RoadLJuncMid", ""},
    {"RoadRBankStart", "RBankStart_BG00"},
    {"RoadRBankMid", "RBankMid_BG00"},
    {"RoadRBankEnd", "RBankEnd_BG00"},
    {"RoadLBankStart", "LBankStart_BG00"},
    {"RoadLBankMid", "LBankMid_BG00"},
    {"RoadLBankEnd", "LBankEnd_BG00"},
    {"RoadTunnelStart", "TunnelStart_BG00"},
    {"RoadTunnelMid", ""},
    {"RoadTunnelL", ""},
    {"RoadTunnelR", ""},
    {"RoadTunnelEnd", "TunnelEnd_BG00"},
    {"RoadStraight02", "Straight02_BG00"},
};

namespace {

using TavroEngine::GameObject;
using TavroEngine::Transform;

// Three digits are the least, not the most: 7 gives "007" and 1234 stays "1234".
std::string D3(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

std::string NameOf(const Obj<Transform>& t) {
    return t->gameObject()->name().ToUTF8();
}

// Every transform of the hierarchy under `obj`, the root first, inactive ones included.
std::vector<Obj<Transform>> Hierarchy(const Obj<GameObject>& obj) {
    std::vector<Obj<Transform>> all;
    // The true asks for inactive objects too; without it, parts that were switched off would be
    // missed by the name searches below.
    const auto tList = obj->GetComponentsInChildren<Transform>(true);
    for (const auto& t : *tList)
        all.push_back(t);
    return all;
}

// minLength can ask for more than the prefix; the calls here pass the prefix's own length.
bool StartsWith(const std::string& name, const char* prefix, size_t minLength) {
    return name.size() >= minLength && name.starts_with(prefix);
}

// The first match in hierarchy order, `obj` itself included, or null. StartJoint below takes the
// last match instead.
Obj<Transform> FirstNamed(const Obj<GameObject>& obj, const char* name) {
    for (const auto& t : Hierarchy(obj))
        if (NameOf(t) == name)
            return t;
    return nullptr;
}

Obj<GameObject> LoadPrefab(const std::string& path) {
    return Tovrin1::Sys::cResources::Load(path).As<GameObject>();
}

// Passes the prefab's own position and rotation on, so an offset or turn stored in it is kept. The
// prefab must not be null.
Obj<GameObject> InstantiateAtOwnPose(const Obj<GameObject>& prefab) {
    return TavroEngine::Object::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation());
}

// The floor collider of one branch: the first "floor..." of a single course, the last "floor_00"/"floor_01" of a
// double course.
Obj<TavroEngine::MeshCollider> FloorCollider(const Obj<GameObject>& part, int32_t branches, int32_t branch) {
    Obj<Transform> found;
    const std::string exact = branch == 0 ? "floor_00" : "floor_01";
    for (const auto& t : Hierarchy(part)) {
        const std::string name = NameOf(t);
        if (branches == 1 && StartsWith(name, "floor", 5)) {
            found = t;
            break;
        }
        if (branches == 2 && name == exact)
            found = t;
    }
    // A floor without a MeshCollider gives null just like a missing floor. FloorSetup therefore
    // adds the colliders before it calls IsUsableTemplate.
    return found != nullptr ? found->gameObject()->GetComponent<TavroEngine::MeshCollider>() : nullptr;
}

// Places `piece` so that its start joint `st` lies on the end joint of `prev`, under `stage`.
void Chain(const Obj<GameObject>& piece, const Obj<Transform>& st, const Obj<GameObject>& prev,
           const Obj<Transform>& stage) {
    // `prev` must already lie in its final place, as its end joint decides where the piece goes.
    // Without either joint the piece stays where it is.
    const Obj<Transform> end = FirstNamed(prev, "joint_end_00");
    if (end == nullptr || st == nullptr)
        return;
    // The joint is for a moment the parent of its own piece: clearing its local pose under `end`
    // then carries the whole piece along. The last two set_parent calls restore the order, piece
    // under stage and joint under piece, and count on the world pose being kept.
    st->set_parent(end);
    piece->transform()->set_parent(st);
    st->set_localPosition(TavroEngine::Vector3::zero());
    st->set_localRotation(TavroEngine::Quaternion::identity());
    st->set_localScale(TavroEngine::Vector3::one());
    piece->transform()->set_parent(stage);
    st->set_parent(piece->transform());
}

// The last "joint_start_00" of a piece (the last one found wins).
Obj<Transform> StartJoint(const Obj<GameObject>& piece) {
    Obj<Transform> st;
    for (const auto& t : Hierarchy(piece))
        if (NameOf(t) == "joint_start_00")
            st = t;
    return st;
}

} // namespace

// The checks cover what later steps take for granted: the clip for sampling and the camera, a
// floor collider for each branch, and both joints for Chain. A double course needs "floor_00" and
// "floor_01", a single one some "floor..." object.
bool cMakeMap::IsUsableTemplate(const Obj<GameObject>& part, int32_t kind) {
    const Obj<TavroEngine::Animation> anim = part->GetComponent<TavroEngine::Animation>();
    if (anim == nullptr || anim->clip() == nullptr)
        return false;
    const int32_t branches = isDoubleCourse(kind) ? 2 : 1;
    for (int32_t b = 0; b < branches; ++b)
        if (FloorCollider(part, branches, b) == nullptr)
            return false;
    return FirstNamed(part, "joint_start_00") != nullptr && FirstNamed(part, "joint_end_00") != nullptr;
}

// Keeps a wrong number in a course table from indexing past the tables sized by MAP_PARTS_KIND.
// `source` serves the warning alone.
int32_t cMakeMap::CheckedKind(int32_t kind, const char* source) {
    if (kind >= 0 && kind < MAP_PARTS_KIND)
        return kind;
    Logger::warning(std::string("course kind ") + std::to_string(kind) + " of " + source +
                    " is not a road part; kind 0 stands in");
    return 0;
}

void cMakeMap::SetupName() {
    // Player 1 in costume 2 gives "Char/001/char001002.prefab".
    const std::string p = D3(m_PlayerID);
    const std::string c = D3(m_CostumeID);
    m_PlayerName = "Char/" + p + "/char" + p + c + ".prefab";
    // Without a current weapon the three weapon members keep the values they had.
    const auto& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    if (wealth != nullptr && wealth->CurrentWeapon != nullptr) {
        m_WeaponID = wealth->CurrentWeapon->getID();
        m_WeaponAttackMax = wealth->CurrentWeapon->getMaxCombo();
        m_WeaponAttackSpeed = wealth->CurrentWeapon->getSpeed();
    }
    if (m_WeaponAttackMax < 1)
        m_WeaponAttackMax = 1;
    // substr(1, 6) drops the first character of the weapon's name and takes the next six, so
    // "a123456" would give "123456". An empty name would make substr throw.
    m_WeaponName = "Weapon/" + p + "/wep" + Tovrin1::GM::cWeapon::NameOf(m_WeaponID).substr(1, 6) + ".prefab";

    const std::string chase = std::string(CHASE) + "Char/" + p + "/";
    // A missing prefab leaves the member null instead of stopping the setup; PlayVoice checks for
    // that.
    const auto place = [this](const std::string& path, const char* name) -> Obj<GameObject> {
        const Obj<GameObject> prefab = LoadPrefab(path);
        if (prefab == nullptr)
            return nullptr;
        const Obj<GameObject> obj =
            TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3::zero(), TavroEngine::Quaternion::identity());
        obj->set_name(name);
        obj->transform()->set_parent(transform());
        return obj;
    };
    m_PlayerVoice = place(chase + "voice004.prefab", "PlayerVoice");
    if (s_EntryReservation == eChaseEntry::MissionStart)
        m_PlayerNarration = place(chase + "voice001.prefab", "PlayerNarration");
    // Only loaded, not placed in the scene like the two voices above.
    m_BikeAudio = LoadPrefab(std::string(CHASE) + "Bike/AudioClip001.prefab");

    // "m001003" gives "MapParts/BG/m001/003/".
    m_MapPath = "MapParts/BG/" + Tovrin1::Map::MapFolder(m_MapID);
}

// Turns the course list into a flag per kind, so that FloorSetup loads just the parts the course
// uses. Kind 0 has to be among them, as FloorSetup returns false without it.
bool cMakeMap::FloorSetupForCourse(const std::vector<int32_t>& course) {
    std::vector<bool> useTable(MAP_PARTS_KIND, false);
    for (const int32_t k : course) {
        const int32_t kind = CheckedKind(k, "the course table");
        // AssembleCourse puts the same numbers through CheckedKind, so the kind marked here is the
        // kind it looks up later.
        useTable[size_t(kind)] = true;
        Logger::info("MAP:" + std::to_string(kind));
    }
    return FloorSetup(useTable);
}

// Works in a fixed order: the sampling rig, the cameras, the backgrounds, the templates, then the
// floor table, which needs the rig and the finished templates. `useTable` must hold MAP_PARTS_KIND
// entries. False means the course cannot run; a single missing part other than kind 0 is logged
// and does not stop the setup.
bool cMakeMap::FloorSetup(const std::vector<bool>& useTable) {
    Logger::info("========== FloorSetup A " + m_MapPath);
    m_MapRoot = GameObject::Find("MapRoot");
    const Obj<GameObject> dummy = GameObject::Find("Dummy");
    if (dummy == nullptr) {
        Logger::warning("FloorSetup: the scene has no \"Dummy\" rig; the course cannot be sampled");
        return false;
    }
    m_DummyAnim = dummy->GetComponent<TavroEngine::Animation>();
    if (m_DummyAnim == nullptr) {
        Logger::info("DummyAnim null");
        m_DummyAnim = dummy->AddComponent<TavroEngine::Animation>();
        if (m_DummyAnim == nullptr) {
            Logger::info("DummyAnim null");
            return false;
        }
    }

    // The rig root survives scene loads: a later stage of the mission (a continue, a return from a duel) replaces the
    // one it left instead of keeping both.
    if (m_RootCamera != nullptr) {
        // Destroyed at once and not at the end of the frame, so that the search for "RailCamera"
        // by name further down cannot find the old rig's camera.
        TavroEngine::Object::DestroyImmediate(m_RootCamera);
        m_RootCamera = nullptr;
    }
    // Without this prefab m_RootCamera stays null, and the setup can still go on if the scene
    // itself has a "RailCamera".
    if (const Obj<GameObject> prefab = LoadPrefab(std::string(CHASE) + "Camera/RootCamera.prefab"); prefab != nullptr) {
        m_RootCamera = InstantiateAtOwnPose(prefab);
        Tovrin1::Sys::cMisc::enableFastBloom(m_RootCamera);
        m_RootCamera->set_name("RootCamera");
        if (m_MapRoot != nullptr)
            m_RootCamera->transform()->set_parent(m_MapRoot->transform()->parent());
    }
    // The rail camera comes with the rig root; the root's own is taken before any other of the name.
    m_RailCamera = nullptr;
    if (m_RootCamera != nullptr)
        if (const Obj<TavroEngine::Transform> rail = m_RootCamera->transform()->Find(System::String(u"RailCamera"));
            rail != nullptr)
            m_RailCamera = rail->gameObject();
    if (m_RailCamera == nullptr)
        m_RailCamera = GameObject::Find("RailCamera");
    m_Prevent = m_RootCamera != nullptr ? m_RootCamera->GetComponentInChildren<mbChasePrevent>() : nullptr;
    PreventEnable(false);

    // Shared by the stages and kept across scene loads. It is created when there is none, and
    // DestroyAll removes it.
    if (s_PartsParent == nullptr) {
        s_PartsParent = GameObject::Create("part, middleBG Parent");
        TavroEngine::Object::DontDestroyOnLoad(s_PartsParent);
    }
    if (m_RailCamera == nullptr) {
        Logger::warning("FloorSetup: no \"RailCamera\" under the rig root or in the scene; the course cannot run");
        return false;
    }
    m_CameraAnim = m_RailCamera->GetComponent<TavroEngine::Animation>();
    if (m_CameraAnim == nullptr)
        m_CameraAnim = m_RailCamera->AddComponent<TavroEngine::Animation>();
    if (m_RootCamera != nullptr)
        TavroEngine::Object::DontDestroyOnLoad(m_RootCamera);

    const std::string folder = std::string(CHASE) + m_MapPath;
    // Run on each loaded template and background. Being children of s_PartsParent, they also go
    // when DestroyAll destroys it.
    const auto keep = [](const Obj<GameObject>& obj) {
        SetAnimationInfo(obj, TavroEngine::AnimationCullingType::BasedOnRenderers);
        TavroEngine::Object::DontDestroyOnLoad(obj);
        obj->transform()->set_parent(s_PartsParent->transform());
    };

    // Middle backgrounds.
    m_MiddleBG.assign(MAP_PARTS_KIND, {});
    for (int32_t i = 0; i < MAP_PARTS_KIND; ++i) {
        const auto& names = partsName[size_t(i)];
        if (!useTable[size_t(i)] || names.size() < 2)
            continue;
        // One slot for each background name, null where nothing was loaded. The slots must not be
        // closed up, as AssembleCourse uses the position in partsName as the index: kind 0 has
        // slots 0 and 1.
        m_MiddleBG[size_t(i)].assign(names.size() - 1, nullptr);
        for (size_t h = 0; h + 1 < names.size(); ++h) {
            const std::string& nm = names[h + 1];
            const Obj<GameObject> prefab = nm.empty() ? nullptr : LoadPrefab(folder + "mid/" + nm + ".prefab");
            if (prefab == nullptr) {
                Logger::info("parts " + nm + " not found");
                continue;
            }
            const Obj<GameObject> bg = InstantiateAtOwnPose(prefab);
            keep(bg);
            m_MiddleBG[size_t(i)][h] = bg;
        }
    }

    // Templates: a template without its clip, floors or joints is treated as missing.
    for (int32_t i = 0; i < MAP_PARTS_KIND; ++i) {
        // Cleared before the tests, so a kind that is unused, not found or refused reads as null
        // from here on.
        m_Parts[size_t(i)] = nullptr;
        m_Clips[size_t(i)] = nullptr;
        if (!useTable[size_t(i)])
            continue;
        const std::string& name = partsName[size_t(i)][0];
        const Obj<GameObject> prefab = LoadPrefab(folder + "parts/" + name + ".prefab");
        if (prefab == nullptr) {
            Logger::warning("road part " + name + " (kind " + std::to_string(i) + ") not found");
            continue;
        }
        const Obj<GameObject> part = InstantiateAtOwnPose(prefab);
        keep(part);
        // Floors get their colliders first: a template is judged with them.
        for (const auto& t : Hierarchy(part)) {
            const std::string n = NameOf(t);
            const Obj<GameObject> go = t->gameObject();
            if (StartsWith(n, "Camera", 6)) {
                // The part's own camera objects are switched off; the view runs through
                // m_RailCamera, which plays the part's clip.
                go->SetActive(false);
            } else if (StartsWith(n, "floor", 5)) {
                const Obj<TavroEngine::MeshFilter> filter = go->GetComponent<TavroEngine::MeshFilter>();
                Obj<TavroEngine::MeshCollider> collider = go->GetComponent<TavroEngine::MeshCollider>();
                if (collider == nullptr)
                    collider = go->AddComponent<TavroEngine::MeshCollider>();
                // The collider has to follow the real road surface. A convex hull would bridge
                // dips and bends, and the sampled heights would be those of the hull.
                collider->set_convex(false);
                if (filter != nullptr)
                    collider->set_sharedMesh(filter->sharedMesh());
                go->set_layer(LAYER_HIT_MAP);
            } else if (!StartsWith(n, "joint", 5)) {
                // Floors and joints are left out, so a floor's renderer stays as the prefab has
                // it. The rest is hidden on the template, and AssembleCourse enables it on the
                // placed pieces.
                if (const Obj<TavroEngine::Renderer> r = go->GetComponent<TavroEngine::Renderer>(); r != nullptr)
                    r->set_enabled(false);
            }
        }
        if (!IsUsableTemplate(part, i)) {
            Logger::warning("road part " + name + " (kind " + std::to_string(i) +
                            ") lacks its camera clip, a floor or a joint; it counts as missing");
            // m_Parts stays null for this kind, so AssembleCourse lays kind 0 in its place.
            TavroEngine::Object::DestroyImmediate(part);
            continue;
        }
        m_Parts[size_t(i)] = part;
        m_Clips[size_t(i)] = part->GetComponent<TavroEngine::Animation>()->clip();
        // "clip" plus the kind is the key under which SampleFloorTable and PlaceRing ask for the
        // state, so the three places must build it alike: kind 4 is "clip4".
        const System::String clipName(("clip" + std::to_string(i)).c_str());
        m_DummyAnim->AddClip(m_Clips[size_t(i)], clipName);
        m_CameraAnim->AddClip(m_Clips[size_t(i)], clipName);
        // Set on the template, so the pieces copied from it carry the mask as well.
        const auto lightList = part->GetComponentsInChildren<TavroEngine::Light>(true);
        for (const auto& light : *lightList)
            light->set_cullingMask(ROAD_LIGHT_LAYER);
    }

    SampleFloorTable();
    // Says that the loading has run, not that a course can be laid; the return value tells that.
    m_Setuped = true;
    Logger::info("FloorSetup Done");
    if (m_Parts[0] == nullptr) {
        Logger::warning("road part kind 0 (" + partsName[0][0] + ") is missing: no course can be laid");
        return false;
    }
    return true;
}

// Fills m_FloorInfo[kind][branch][frame] by playing the part's clip on the dummy rig at 60 steps a
// second and casting rays from the rig's camera onto the template's floor. Kinds without a
// template keep an empty entry.
void cMakeMap::SampleFloorTable() {
    using TavroEngine::Vector3;
    const Obj<GameObject> rig[3] = {GameObject::Find("Dummy/Camera"), GameObject::Find("Dummy/Camera_00"),
                                    GameObject::Find("Dummy/Camera_01")};
    m_FloorInfo.assign(MAP_PARTS_KIND, {});
    for (int32_t j = 0; j < MAP_PARTS_KIND; ++j) {
        if (m_Parts[size_t(j)] == nullptr)
            continue;
        const int32_t b = isDoubleCourse(j) ? 2 : 1;
        const System::String clipName(("clip" + std::to_string(j)).c_str());
        const Ref<TavroEngine::AnimationState> state = m_DummyAnim->GetState(clipName);
        // Adding 0.5 rounds to the nearest frame: 1.51 s is 90.6 frames and gives 91. With both
        // ends sampled that makes 92 entries. A missing state gives 0 frames and thus one entry.
        const int32_t frames = state != nullptr ? int32_t(state->length() * 60.0f + 0.5f) : 0;
        m_FloorInfo[size_t(j)].assign(size_t(b), {});
        for (int32_t k = 0; k < b; ++k) {
            const Obj<TavroEngine::MeshCollider> floor = FloorCollider(m_Parts[size_t(j)], b, k);
            // A single course is sampled with "Dummy/Camera", the branches of a double one with
            // "Camera_00" and "Camera_01". When the object is not found, the samples keep their
            // default values.
            const Obj<GameObject> cam = b == 1 ? rig[0] : rig[1 + k];
            auto& samples = m_FloorInfo[size_t(j)][size_t(k)];
            samples.resize(size_t(frames) + 1);
            for (int32_t s = 0; s <= frames; ++s) {
                // Sample applies the pose at once, so the camera's transform can be read within
                // this loop instead of a frame later. The time has to be set after Play and before
                // Sample.
                m_DummyAnim->Play(clipName);
                if (state != nullptr)
                    state->set_time(float(s) / 60.0f);
                m_DummyAnim->Sample();
                if (cam == nullptr)
                    continue;
                const Obj<Transform> t = cam->transform();
                cFloorInfo& fi = samples[size_t(s)];
                fi.cameraPos = t->position();
                // The rig's camera has the road's forward direction along its negative local x
                // axis and the lanes along its local z.
                fi.direction = -t->right();
                fi.camRot = t->rotation();
                // Five lanes around the middle one: l from -2 to 2 lands in laneY[0] to laneY[4],
                // with the middle lane in laneY[2].
                for (int32_t l = -2; l <= 2; ++l) {
                    const float z = float(l) * LANE_SIZE;
                    TavroEngine::RaycastHit hit;
                    Vector3 point;
                    // The ray starts 5 units above the camera in its own space and runs against
                    // its own up axis, so a banked road is met square to its surface.
                    const bool onFloor =
                        floor != nullptr && floor->Raycast(TavroEngine::Ray(t->TransformPoint(0, 5, z), -t->up()), hit,
                                                           std::numeric_limits<float>::infinity());
                    // A miss falls back to the nearest point on the floor's bounds, so the lane
                    // still gets a height near the part. With no floor the point stays at its
                    // default.
                    if (onFloor)
                        point = hit.point();
                    else if (floor != nullptr)
                        point = floor->ClosestPointOnBounds(t->TransformPoint(0, 0, z));
                    fi.laneY[size_t(l + 2)] = point.y;
                    if (l == 0) {
                        fi.pos = point;
                        // Tells a real hit from the fallback for the middle lane; the side lanes
                        // keep no such mark.
                        fi.ground = onFloor;
                    }
                }
            }
            m_DummyAnim->Stop();
        }
    }
}

// Lays one piece per table entry, each chained to the end of the one before, and fills the tables
// that run alongside m_Maps: the kinds in m_PartsIdx and the start frames in m_MapFrameSum.
// FloorSetup must have run first, as the pieces are copies of its templates.
void cMakeMap::AssembleCourse(const std::vector<int32_t>& course, bool placeBackgrounds) {
    const int32_t n = int32_t(course.size());
    m_MapPartsNum = n;
    m_Maps.assign(size_t(n), nullptr);
    m_PartsIdx.assign(size_t(n), 0);
    m_MapFrameSum.assign(size_t(n), 0);
    bool skip = false;
    int32_t running = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t kind = CheckedKind(course[size_t(i)], "the course table");
        if (m_Parts[size_t(kind)] == nullptr)
            kind = 0;
        // The kind really laid, after both fallbacks. PlaceRing and ShowJumpCourses read it from
        // here and not from the course table.
        m_PartsIdx[size_t(i)] = kind;
        const Obj<GameObject> tmpl = m_Parts[size_t(kind)];
        if (tmpl == nullptr)
            continue; // no kind 0 either: FloorSetup has already said the stage cannot start
        // The copy takes over the template's active state and nothing here switches it on, so
        // HideTemplates has to come after this step.
        const Obj<GameObject> piece = InstantiateAtOwnPose(tmpl);
        piece->set_name(("road" + std::to_string(i)).c_str());
        piece->transform()->set_parent(transform());
        // Recycling re-links the piece through it (RecyclePart).
        if (piece->GetComponent<cChaseLink>() == nullptr)
            piece->AddComponent<cChaseLink>();
        m_Maps[size_t(i)] = piece;

        // Middle background: a straight followed by a straight takes the double-length variant (the last one) and
        // the next piece none.
        if (skip) {
            skip = false;
        } else {
            const auto& variants = m_MiddleBG[size_t(kind)];
            const int32_t cnt = int32_t(partsName[size_t(kind)].size()) - 1;
            // -1 means no background, the case for kinds whose one background name was left out.
            int32_t v = -1;
            if (cnt >= 1) {
                if (kind == 0) {
                    // The next piece's kind as the table gives it: a kind laid as a straight only for want of its
                    // template does not take the double-length background over.
                    if (i < n - 1 && course[size_t(i + 1)] == 0) {
                        // Kind 0 has two names, so cnt is 2 and v is 1, the double-length one. For
                        // three straights in a row, piece 0 takes it, piece 1 is skipped, and
                        // piece 2 chooses anew.
                        v = cnt - 1;
                        skip = true;
                    } else {
                        // Range leaves its upper end out, and cnt - 1 also bars the double-length
                        // variant, which would reach into a piece that has its own background.
                        // With two variants the result is 0.
                        v = TavroEngine::Random::Range(0, cnt - 1);
                    }
                } else {
                    v = TavroEngine::Random::Range(0, cnt);
                }
            }
            // The variant is drawn before placeBackgrounds is looked at, so the flag does not
            // change how many random numbers the course uses up.
            if (placeBackgrounds && v >= 0 && size_t(v) < variants.size() && variants[size_t(v)] != nullptr) {
                const Obj<GameObject> bg = InstantiateAtOwnPose(variants[size_t(v)]);
                bg->transform()->set_parent(piece->transform());
                // Needed because the copied background may have been switched off by
                // HideTemplates.
                bg->SetActive(true);
            }
        }

        // The template hides its scenery; the piece shows it again.
        for (const auto& t : Hierarchy(piece)) {
            const std::string name = NameOf(t);
            if (StartsWith(name, "Camera", 6) || StartsWith(name, "floor", 5) || StartsWith(name, "joint", 5))
                continue;
            if (const Obj<TavroEngine::Renderer> r = t->gameObject()->GetComponent<TavroEngine::Renderer>();
                r != nullptr)
                r->set_enabled(true);
        }
        if (i >= 1 && m_Maps[size_t(i - 1)] != nullptr)
            Chain(piece, StartJoint(piece), m_Maps[size_t(i - 1)], transform());
        // Stored before the piece's own frames are added, so an entry is the frame at which its
        // piece starts and the first is 0.
        m_MapFrameSum[size_t(i)] = running;
        running += GetFrames(kind);
    }
}

// Shows the second floor of the jump parts while the player is super jumping and hides it
// otherwise. Just the renderer changes; the floor's collider is not touched.
void cMakeMap::ShowJumpCourses() {
    const bool show = get_SuperJumping();
    // Both sizes are checked because DestroyAll clears m_PartsIdx and leaves m_Maps as it is.
    for (size_t i = 0; i < m_Maps.size() && i < m_PartsIdx.size(); ++i) {
        if (m_PartsIdx[i] != MAP_KIND_JUMP || m_Maps[i] == nullptr)
            continue;
        const Obj<Transform> jump = FirstNamed(m_Maps[i], "floor_01");
        if (jump == nullptr)
            continue;
        // Written only on a change, so repeated calls with the same state do not touch the
        // renderers.
        if (const Obj<TavroEngine::Renderer> r = jump->gameObject()->GetComponent<TavroEngine::Renderer>();
            r != nullptr && r->enabled() != show)
            r->set_enabled(show);
    }
}

// Switches off the originals; the copies standing in the course are separate objects and stay as
// they are. m_MiddleBG must have a row for each part, which FloorSetup sees to.
void cMakeMap::HideTemplates() {
    for (size_t k = 0; k < m_Parts.size(); ++k) {
        if (m_Parts[k] != nullptr)
            m_Parts[k]->SetActive(false);
        for (const auto& bg : m_MiddleBG[k])
            if (bg != nullptr)
                bg->SetActive(false);
    }
}

// Lays the pieces out afresh around the current one, moves the rail to it and then steps m_animIdx
// on. Because of that step it is not a call to repeat at will: a second one would move the course
// on by a piece.
void cMakeMap::PlaceRing() {
    const int32_t n = int32_t(m_Maps.size());
    if (n == 0)
        return;
    float all = 0, passed = 0;
    for (int32_t k = 0; k < n && m_CameraAnim != nullptr; ++k) {
        const Ref<TavroEngine::AnimationState> state =
            m_CameraAnim->GetState(System::String(("clip" + std::to_string(m_PartsIdx[size_t(k)])).c_str()));
        const float length = state != nullptr ? state->length() : 0.0f;
        all += length;
        if (k < m_animIdx)
            passed += length;
    }
    m_FrameSumAll = all * SEC2FRAME;
    m_FrameSum = passed;

    // The current piece lies about half a ring ahead of the stage origin.
    int32_t start = m_animIdx - n / 2 + 1;
    // With 10 pieces and m_animIdx 2, start is 2 - 5 + 1 = -2 and wraps to 8. The order is then 8,
    // 9, 0, 1, 2 and on to 7, with four pieces behind the current one.
    if (start < 0)
        start += n;
    for (int32_t q = 0; q < n; ++q) {
        int32_t x = start + q;
        if (x >= n)
            x -= n;
        const Obj<GameObject> piece = m_Maps[size_t(x)];
        if (piece == nullptr)
            continue;
        // The first piece is the anchor at the stage's origin. The others hang on the end joint of
        // their neighbour, so they must be placed in this order.
        if (q == 0) {
            piece->transform()->set_localPosition(TavroEngine::Vector3::zero());
            piece->transform()->set_localRotation(TavroEngine::Quaternion::identity());
            piece->transform()->set_localScale(TavroEngine::Vector3::one());
        } else {
            // Piece 0 follows the last one, which closes the ring. The seam lies before the
            // starting piece, which is not chained.
            const Obj<GameObject> prev = m_Maps[size_t(x == 0 ? n - 1 : x - 1)];
            if (prev != nullptr)
                Chain(piece, FirstNamed(piece, "joint_start_00"), prev, transform());
        }
    }
    // Done before the step below, as the rail belongs to the current piece and m_animIdx points to
    // the next one afterwards.
    if (m_animIdx >= 0 && m_animIdx < n)
        MoveRailToPiece(m_Maps[size_t(m_animIdx)]);
    m_animIdx += 1;
    CheckMapRound();
}

// Does nothing until m_animIdx has passed the last piece. Then it starts the next lap: piece
// index, clip time and item counters return to their start values.
void cMakeMap::CheckMapRound() {
    if (m_animIdx < int32_t(m_Maps.size()))
        return;
    m_is1stRound = false;
    m_animIdx = 0;
    m_FrameSum = 0;
    PrintfConsoleTrace("cMakeMap: round of the course done, chase time %.2f\n", double(m_ChaseTime));
    m_ItemMiddle = m_ItemMiddleOrg;
    m_ItemGone = 0;
    // Has to come before the reset in the next line, or the place reached in the finished lap
    // would be lost.
    m_ItemLastIdx = m_ItemIdx;
    m_ItemIdx = 0;
    m_ClipTime = 0;
    if (m_EntryGimic != nullptr) {
        m_EntryGimic->ClearActionGuide();
        ResetItemsForLap();
    }
}

// The light's flag is written on each call, also without a change. The loop sound and m_InTunnel
// change only when the player really goes in or out.
void cMakeMap::TunnelSwitch(bool isin) {
    if (m_SettingObj != nullptr) {
        if (const Obj<mbChaseSetLight> lights = m_SettingObj->GetComponent<mbChaseSetLight>(); lights != nullptr)
            lights->m_InTunnel = isin;
    }
    if (isin == m_InTunnel)
        return;
    if (isin) {
        // The handle shows that the loop is already playing, so a second one is not started on top
        // of it. Clearing it after Stop lets the next tunnel start the sound again.
        if (m_TunnelAS == nullptr)
            m_TunnelAS = cChaseSe::PlayAtObj(gameObject(), GetAC(eACID::SE_TUNNEL_LOOP), true, false);
    } else if (m_TunnelAS != nullptr) {
        m_TunnelAS->Stop();
        m_TunnelAS = nullptr;
    }
    m_InTunnel = isin;
    PrintfConsoleTrace("cMakeMap: tunnel %s\n", isin ? "in" : "out");
}

// Takes the stage down in order: the scripts are silenced first, then the templates, cameras and
// shared parent go, and last the loaded data. FloorSetup has to run again before a new course can
// be laid.
void cMakeMap::DestroyAll() {
    if (m_MapRoot != nullptr) {
        // Inactive objects are included, so that a script hidden at this moment does not go on
        // later. PlayerNoOp looks for a cMakeMap on this same root, so the stage's own script can
        // be among them.
        const auto behList = m_MapRoot->GetComponentsInChildren<TavroEngine::ScriptBehaviour>(true);
        for (const auto& beh : *behList) {
            if (beh == nullptr) {
                Logger::warning("beh is null");
                continue;
            }
            beh->set_enabled(false);
            beh->StopAllCoroutines();
        }
        // A judge destroyed with the course must not report a dodge of a stage that is going away.
        const auto judges = m_MapRoot->GetComponentsInChildren<mbChaseJudge>(true);
        for (const auto& judge : *judges)
            if (judge != nullptr)
                judge->m_Stop = true;
    }
    for (size_t i = 0; i < m_Parts.size(); ++i) {
        if (m_Parts[i] == nullptr)
            continue;
        TavroEngine::Object::DestroyImmediate(m_Parts[i]);
        m_Parts[i] = nullptr;
        // Reached just for kinds that have a template. Backgrounds of the other kinds are children
        // of s_PartsParent and go with it below.
        for (auto& bg : m_MiddleBG[i]) {
            if (bg != nullptr)
                TavroEngine::Object::DestroyImmediate(bg);
            bg = nullptr;
        }
    }
    m_PartsIdx.clear();
    // Destroy takes effect at the end of the frame, but the reference is dropped at once, so
    // nothing here uses the rig in between.
    if (m_RootCamera != nullptr)
        TavroEngine::Object::Destroy(m_RootCamera);
    m_RootCamera = nullptr;
    if (s_PartsParent != nullptr)
        TavroEngine::Object::DestroyImmediate(s_PartsParent);
    // The next FloorSetup tests this pointer and makes a new parent when it is null.
    s_PartsParent = nullptr;
    m_MapRoot = nullptr;
    m_RailCamera = nullptr;
    m_Prevent = nullptr;
    m_CameraAnim = nullptr;
    // Keeps one row per kind but empties them, so indexing by kind still works and finds no
    // samples.
    m_FloorInfo.assign(MAP_PARTS_KIND, {});
    Tovrin1::Chase::cChaseEnemy::unloadAll();
    cChasePlayer::unloadAll();
    cChaseCamera::unload();
    m_Setuped = false;
    m_MissionBinary = nullptr;
    m_StageBinary = nullptr;
    m_BossKind = eItemKind::NONE;
    m_RaidBoss = false;
    m_BossIllParams.clear();
}
