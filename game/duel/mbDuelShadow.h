#pragma once

// A rider's blob shadow: it stays on the floor height it woke at, under the referred object (its parent by
// default), with that object's world scale and heading, and fades from the landing rate 1.0 to the flying rate
// 0.5 as the object rises 0.2 above its wake-up height. It moves itself under the top of its hierarchy at start, so
// the rider's animation no longer moves it, except in the menus' model displays (isCommonModel). Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {
class GameObject;
class Material;
} // namespace TavroEngine

// A behaviour of the game's global namespace (prefabs name it "mbDuelShadow").
class mbDuelShadow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelShadow, TavroEngine::ScriptBehaviour)
public:
    static constexpr float RATE_FLYING = 0.5f;
    static constexpr float RATE_LANDING = 1.0f;
    static constexpr float DIST_FLYING = 0.2f;

    bool isCommonModel() const { return m_isCommonModel; }
    void set_isCommonModel(bool value) { m_isCommonModel = value; }
    void Awake();
    void Start();
    void LateUpdate();
    // The "_Rate" for a rise of `lift` above the wake-up height.
    static float rateFor(float lift);

    // The object whose shadow this is (stored, so a prefab may name another; the parent at start when none).
    Obj<TavroEngine::GameObject> m_ReferObject;
    float m_floorY = 0;
    TavroEngine::Vector3 m_localPos;
    Obj<TavroEngine::Material> m_material;
    float m_initY = 0;
    bool m_isCommonModel = false;
};
