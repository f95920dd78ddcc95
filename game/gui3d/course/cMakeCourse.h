#pragma once

// The course maker: a list of road-part kinds becomes one scene tree, each part's start joint snapped onto the
// previous part's end joint, each part optionally carrying its middle background. All prefabs of the map's nine
// kinds load once at construction (from "Assets/ABResources/Chase/MapParts/BG/<area>/<map>/parts|mid/"); Make only
// instantiates and re-parents. Main thread only; no per-frame state.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "game/model/eMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class Transform;
} // namespace TavroEngine

// One row of loaded prefabs: the road part and the middle background laid along it.
class cPrefab {
public:
    Obj<TavroEngine::GameObject> m_road;
    Obj<TavroEngine::GameObject> m_bg;
    // How many road instances the background spans: 2 when its name holds "x2_BG".
    int32_t road_num = 1;

    const Obj<TavroEngine::GameObject>& road() const { return m_road; }
    const Obj<TavroEngine::GameObject>& bg() const { return m_bg; }
};

namespace Tovrin1::Common {

class cMakeCourse {
public:
    static constexpr int32_t PARTS_KINDS = 9;
    // Per part kind: column 0 the road prefab, column 1 the background prefab. Rows 3/4 and 5/6 are the same.
    static const std::array<std::array<const char*, 2>, PARTS_KINDS> s_partsName;

    bool MiddleBackGroundOn = true;
    TavroEngine::Vector3 MiddleBackGroundOffset{0, 0, 0};

    explicit cMakeCourse(Map::eMap mapID);

    // The course root "MadeCouse" holding the joined parts of the given kinds (clamped to 0..8), lights dimmed.
    // Null, with the assertion "no prefab.road" logged and nothing left in the scene, when a kind's road prefab is
    // missing.
    Obj<TavroEngine::GameObject> Make(const std::vector<int32_t>& course);

    // Road curving off on every active renderer's own materials under obj.
    static void SetCurveOff(const Obj<TavroEngine::GameObject>& obj);

    const std::string& resLocation() const { return _RES_LOCATION; }
    const std::vector<cPrefab>& prefabs() const { return m_prefab; }

private:
    std::string RES_LOCATION(int32_t j) const;
    static void setupPrefab0(const Obj<TavroEngine::GameObject>& p);
    static void searchStartEnd(const Obj<TavroEngine::GameObject>& obj, Obj<TavroEngine::Transform>& start,
                               Obj<TavroEngine::Transform>& end);
    static void LightDown(const Obj<TavroEngine::GameObject>& obj);
    static void dump(const Obj<TavroEngine::Material>& m);
    // An instance of the prefab at its own world pose; "instantiate failed." asserted.
    static Obj<TavroEngine::GameObject> instantiate(const Obj<TavroEngine::GameObject>& prefab);

    int32_t m_partsSize = PARTS_KINDS;
    std::vector<cPrefab> m_prefab;
    std::string _RES_LOCATION;
};

} // namespace Tovrin1::Common
