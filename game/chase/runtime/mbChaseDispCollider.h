#pragma once

// Debug outlines of an object's colliders over the chase view: thin translucent lines in the colour of the object's
// collision layer. The collision dispatch adds one to every collision object when showing collisions is switched
// on; some projectile set-ups add one; a torus without a collider of its own can be outlined too (TORUS).
//
// Once per camera render (OnRenderObject), from the stage's third frame on and while the object lies within
// m_DispRange in front of the camera, every enabled sphere (three great circles), capsule (four side lines and two
// spheres) and box (twelve edges) is turned into world-space segments, each clipped to the view with the chase
// viewport clip, collected in m_Lines and drawn as one batch of GL lines in viewport coordinates. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/List.h"

#include <cstdint>

namespace TavroEngine {
class Camera;
class GameObject;
class Material;
} // namespace TavroEngine
class cMakeMap;

class mbChaseDispCollider : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseDispCollider, TavroEngine::ScriptBehaviour)

public:
    enum class eShapeType : int32_t { NORMAL = 0, NONE = 1, TORUS = 2 };

    static constexpr float SMALL_NUM = 0.0001f;
    static constexpr int32_t CIRCLE_DIVISION = 24;
    static constexpr int32_t TORUS_DIVISION0 = 8;
    static constexpr int32_t TORUS_DIVISION1 = 24;
    static constexpr int32_t TORUS_DIVISION2 = 12;

    float m_DispRange = 200.0f;
    TavroEngine::Color m_Color{1, 0, 0, 0.3f};
    eShapeType m_Shape = eShapeType::NORMAL;
    TavroEngine::Vector3 m_TorusCenter;
    float m_TorusR1 = 3.0f;
    float m_TorusR2 = 1.0f;
    float m_TorusAng1 = 0.0f;
    float m_TorusAng2 = 360.0f;
    bool m_NoScale1 = false;
    bool m_NoScale2 = true;
    Ref<System::Collections::Generic::List<TavroEngine::Vector3>> m_Lines;
    Obj<TavroEngine::GameObject> m_MakeMapObject;
    Obj<cMakeMap> m_MakeMap;
    Obj<TavroEngine::Camera> m_c1;
    Obj<TavroEngine::Material> m_LineMaterial;

    // A material for translucent lines in `color`, from shader text.
    static Obj<TavroEngine::Material> createLineMaterial(TavroEngine::Color color);
    // The colour of a collision layer's outline (alpha 0.3).
    static TavroEngine::Color LayerColor(int32_t layer);

    int32_t GetCode(TavroEngine::Vector3 v);
    float CalcLineCross(TavroEngine::Vector2 va, TavroEngine::Vector2 vb, TavroEngine::Vector2 vc,
                        TavroEngine::Vector2 vd);
    int32_t LineClip(TavroEngine::Vector3& v1, TavroEngine::Vector3& v2);
    void DrawLine(TavroEngine::Vector3 v1, TavroEngine::Vector3 v2);
    void DrawSphere(TavroEngine::Vector3 v1, float r);
    void DrawTorus(TavroEngine::Vector3 v1, float r1, float r2, bool NoScale1, bool NoScale2, float startAngle,
                   float endAngle);

    // Steps 4 to 7 of a frame: the outlines of the enabled colliders (and the torus) appended to m_Lines, clipped
    // to m_c1's view. OnRenderObject clears the list, calls this and draws the result.
    void CollectLines();

    void Awake();
    void Start();
    void OnRenderObject();

private:
    // Clips a world-space segment and keeps what is visible.
    void AddWorldSegment(TavroEngine::Vector3 w1, TavroEngine::Vector3 w2);
};

TAVRO_DECLARE_SCRIPT_TYPE(mbChaseDispCollider::eShapeType)
