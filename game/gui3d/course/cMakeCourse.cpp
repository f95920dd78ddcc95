/*
 * Assembles a race course by laying road prefabs end to end, as a list of part numbers tells. The
 * constructor loads a road and a background prefab for each row of the part table, and Make turns
 * each course entry into a row, instantiates it and moves it so that its start joint meets the end
 * joint of the part before. Joints are found by the names of child transforms, so the naming
 * inside the prefabs steers the whole assembly. Make returns one root object, or null after
 * clearing up when a road prefab is missing or cannot be instantiated.
 */
#include "game/gui3d/course/cMakeCourse.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/sys/cDebug.h"
#include "game/sys/cResources.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Tovrin1::Common {

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1_Debug::cDebug;

// The row is the number used in a course list; column 0 is the road under "parts/", column 1 the
// background under "mid/". Rows may share a road and differ only in the background, as the first
// two do.
const std::array<std::array<const char*, 2>, cMakeCourse::PARTS_KINDS> cMakeCourse::s_partsName = {{
    {"RoadStraight00", "Straight00_BG00"},
    {"RoadStraight00", "Straight00x2_BG00"},
    {"RoadStraight01", "Straight01_BG00"},
    {"RoadR140L", "R140L_BG00"},
    {"RoadR140L", "R140L_BG00"},
    {"RoadR140R", "R140R_BG00"},
    {"RoadR140R", "R140R_BG00"},
    {"RoadJump01", "Jump_BG00"},
    {"RoadEnd", "End_BG00"},
}};

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string NameOf(const Obj<Transform>& t) { return t->gameObject()->name().ToUTF8(); }

} // namespace

cMakeCourse::cMakeCourse(Map::eMap mapID) {
    // Only the map members name a folder ("m001002" is area "m001", map "002"); None and Max load nothing, so every
    // road row stays empty and Make reports it.
    const std::string name = Map::ToString(mapID);
    const bool isMap = mapID > Map::eMap::None && mapID < Map::eMap::Max;
    if (isMap)
        _RES_LOCATION = "Assets/ABResources/Chase/MapParts/BG/" + name.substr(0, 4) + "/" + name.substr(4) + "/";
    else
        cDebug::Assert(false, "no map:" + name);
    m_partsSize = PARTS_KINDS;
    m_prefab.assign(size_t(m_partsSize), cPrefab{});
    // For map "m001002", row 0 loads ".../BG/m001/002/parts/RoadStraight00.prefab" and
    // ".../BG/m001/002/mid/Straight00_BG00.prefab".
    for (int32_t row = 0; row < m_partsSize && isMap; ++row) {
        cPrefab& p = m_prefab[size_t(row)];
        for (int32_t i = 0; i < 2; ++i) {
            const std::string path = RES_LOCATION(i) + s_partsName[size_t(row)][size_t(i)];
            const Obj<GameObject> prefab = Sys::cResources::Load(path + ".prefab").As<GameObject>();
            cDebug::Assert(prefab != nullptr, "no prefab:" + path);
            if (i == 0) {
                p.m_road = prefab;
            } else {
                // A missing background leaves the row without one (Make then lays none) instead of ending the
                // construction.
                p.m_bg = prefab;
                // The background's own name tells how many road pieces it spans: one named
                // "Straight00x2_BG00" makes Make lay the road twice for a single entry.
                if (prefab != nullptr && prefab->name().ToUTF8().find("x2_BG") != std::string::npos)
                    p.road_num = 2;
            }
        }
    }
}

std::string cMakeCourse::RES_LOCATION(int32_t j) const { return _RES_LOCATION + (j == 0 ? "parts/" : "mid/"); }

// The copy takes the prefab's own position and rotation. The prefab is dereferenced first, so
// callers check it for null before.
Obj<GameObject> cMakeCourse::instantiate(const Obj<GameObject>& prefab) {
    const Obj<Transform> t = prefab->transform();
    Obj<GameObject> obj = TavroEngine::Object::Instantiate(prefab, t->position(), t->rotation());
    cDebug::Assert(obj != nullptr, "instantiate failed.");
    return obj;
}

// First half of preparing a part: cameras and floors are switched off as objects, other renderers
// are disabled, and anything named "joint..." is left alone. searchStartEnd then turns the
// renderers back on, so it has to run after this.
void cMakeCourse::setupPrefab0(const Obj<GameObject>& p) {
    const auto all = p->GetComponentsInChildren<Transform>(false);
    for (const Obj<Transform>& t : *all) {
        const std::string n = NameOf(t);
        if (StartsWith(n, "Camera") || StartsWith(n, "floor")) {
            t->gameObject()->SetActive(false);
        } else if (!StartsWith(n, "joint")) {
            if (const Obj<TavroEngine::Renderer> r = t->GetComponent<TavroEngine::Renderer>(); r != nullptr)
                r->set_enabled(false);
        }
    }
}

// start and end are written only when a matching name is found, so the caller passes them in null
// and tests them afterwards. With several matches the last one wins.
void cMakeCourse::searchStartEnd(const Obj<GameObject>& obj, Obj<Transform>& start, Obj<Transform>& end) {
    const auto all = obj->GetComponentsInChildren<Transform>(false);
    for (const Obj<Transform>& t : *all) {
        const std::string n = NameOf(t);
        if (StartsWith(n, "Camera") || StartsWith(n, "floor"))
            continue;
        // These two branches come before the renderer test, so a start or end joint never has its
        // renderer enabled here.
        if (StartsWith(n, "joint_start")) {
            start = t;
        } else if (StartsWith(n, "joint_end")) {
            end = t;
        } else if (const Obj<TavroEngine::Renderer> r = t->GetComponent<TavroEngine::Renderer>(); r != nullptr) {
            r->set_enabled(true);
        }
    }
}

// An empty course gives an empty root, not null.
Obj<GameObject> cMakeCourse::Make(const std::vector<int32_t>& course) {
    Obj<GameObject> root = GameObject::Create(System::String(u"MadeCouse"));
    const Obj<Transform> rootT = root->transform();
    Obj<Transform> prevEnd;
    // Parts that could not be joined stay outside the root; a failed build takes them along.
    std::vector<Obj<GameObject>> laid;
    // Parts already under the root go with it, so only those without a parent are destroyed one by
    // one.
    auto fail = [&] {
        for (Obj<GameObject>& part : laid)
            if (part != nullptr && part->transform()->parent() == nullptr)
                TavroEngine::Object::DestroyImmediate(part);
        TavroEngine::Object::DestroyImmediate(root);
        return Obj<GameObject>();
    };
    for (size_t b = 0; b < course.size(); ++b) {
        // A number below 0 uses the first row and one past the table the last, so no entry can
        // index outside m_prefab.
        const int32_t k = std::clamp(course[b], 0, m_partsSize - 1);
        const cPrefab& row = m_prefab[size_t(k)];
        cDebug::Assert(row.m_road != nullptr, "no prefab.road");
        if (row.m_road == nullptr)
            return fail(); // nothing half-built stays behind
        const Obj<GameObject> road = instantiate(row.m_road);
        if (road == nullptr)
            return fail();
        laid.push_back(road);
        setupPrefab0(road);
        char name[32];
        // The number is the position in the course, not the part kind: entry 7 becomes "road07".
        // Extra copies of a road are not renamed.
        std::snprintf(name, sizeof name, "road%02d", int(b));
        road->set_name(System::String(name));
        Obj<Transform> start, end;
        searchStartEnd(road, start, end);
        const Obj<Transform> roadT = road->transform();

        // The background is hung under the road before the road is joined, so the move below
        // carries it along. The offset is added in the road's local space.
        if (MiddleBackGroundOn && row.m_bg != nullptr) {
            if (const Obj<GameObject> bg = instantiate(row.m_bg); bg != nullptr) {
                const Obj<Transform> bgT = bg->transform();
                bgT->SetParent(roadT, true);
                bgT->set_localPosition(bgT->localPosition() + MiddleBackGroundOffset);
            }
        }

        // The first part has nothing to join and keeps the pose of its prefab, which fixes where
        // the course begins.
        if (b == 0) {
            roadT->SetParent(rootT, true);
        } else if (prevEnd != nullptr && start != nullptr) {
            // The start joint carries the part onto the previous end joint, then goes back under the part.
            start->SetParent(nullptr, true);
            roadT->SetParent(start, true);
            start->SetParent(prevEnd, true);
            start->set_localPosition(Vector3(0, 0, 0));
            start->set_localRotation(Quaternion::identity());
            start->SetParent(nullptr, true);
            roadT->SetParent(rootT, true);
            start->SetParent(roadT, true);
        }

        // Starts at 1 because the first road is already laid; a road_num of 2 adds one copy.
        for (int32_t copy = 1; copy < row.road_num; ++copy) {
            const Obj<GameObject> extra = instantiate(row.m_road);
            if (extra == nullptr)
                continue;
            setupPrefab0(extra);
            Obj<Transform> s2, e2;
            searchStartEnd(extra, s2, e2);
            if (end != nullptr && s2 != nullptr) {
                s2->SetParent(nullptr, true);
                extra->transform()->SetParent(s2, true);
                // The copy stays under its start joint, which stays under the previous end joint,
                // so it belongs to the road's hierarchy and moves with it.
                s2->SetParent(end, true);
                s2->set_localPosition(Vector3(0, 0, 0));
                s2->set_localRotation(Quaternion::identity());
                // The end moves on to the copy, so a further copy or the next course entry joins
                // there and not in the middle of the pair.
                end = e2;
            }
        }
        prevEnd = end;
    }
    // Run once the parts are in place, so that a single search from the root reaches the lights
    // below it.
    LightDown(root);
    return root;
}

// The range is scaled but the intensity is set outright: a light of range 40 goes to 5, and a
// second call would take it to 0.625 while the intensity stays 1.5.
void cMakeCourse::LightDown(const Obj<GameObject>& obj) {
    const auto lights = obj->GetComponentsInChildren<TavroEngine::Light>(false);
    for (const Obj<TavroEngine::Light>& light : *lights) {
        light->set_range(light->range() * 0.125f);
        light->set_intensity(1.5f);
    }
}

// The keywords are switched as a pair, so a material does not end up with both enabled. Renderers
// without materials and empty material slots are skipped.
void cMakeCourse::SetCurveOff(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    const auto renderers = obj->GetComponentsInChildren<TavroEngine::Renderer>(false);
    for (const Obj<TavroEngine::Renderer>& r : *renderers) {
        const auto materials = r->materials();
        if (materials == nullptr)
            continue;
        for (const Obj<TavroEngine::Material>& m : *materials) {
            if (m == nullptr)
                continue;
            m->DisableKeyword(System::String(u"CURVE_ON"));
            m->EnableKeyword(System::String(u"CURVE_OFF"));
        }
    }
}

// Logs one line, such as "road:CURVE_OFF" for a material named "road" with that one keyword, or
// "road:0" when it has none.
void cMakeCourse::dump(const Obj<TavroEngine::Material>& m) {
    std::string text = m->name().ToUTF8();
    const auto keywords = m->shaderKeywords();
    if (keywords == nullptr || keywords->Length() == 0) {
        text += ":0";
    } else {
        for (const System::String& k : *keywords)
            text += ":" + k.ToUTF8();
    }
    Logger::info(text);
}

} // namespace Tovrin1::Common
