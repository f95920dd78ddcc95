#pragma once

// The screen-space touch test of a chase enemy or boss. The enemy set-up puts one on every enemy; the chase
// camera's target search asks IsInner with the touch position in pixels and a tolerance in pixels (a tenth of the
// camera's pixel height for bosses, a twentieth for enemies) and keeps the highest score, the first on a tie.
//
// The volume tested is the first game object under this one that carries a collision component on the enemy layer
// (10) with an enabled collider; Start finds it, Update looks again while there is none, and a search that finds
// none while none was known removes the component. Scores: spheres and capsules from 0 at the edge of their
// projected outline (widened by the tolerance) up to 1 on the projected centre line; boxes exactly 1 strictly
// inside the eight-sided screen hull of the last enabled box, else 0. A volume without an enabled box gets no box
// verdict at all (it scores 0 there), rather than being judged on a hull an earlier call left behind.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"

#include <cstdint>

namespace TavroEngine {
class Camera;
class GameObject;
} // namespace TavroEngine

class mbChaseTarget : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseTarget, TavroEngine::ScriptBehaviour)

public:
    static constexpr float SMALL_NUM = 0.0001f;
    // The enemy layer: only collision objects on it are touch volumes.
    static constexpr int32_t VOLUME_LAYER = 10;

    TavroEngine::Color m_Color{1, 1, 1, 1};
    Obj<TavroEngine::GameObject> m_Collider;
    bool m_GizmoDraw = false;
    bool m_Hit = false;
    Obj<TavroEngine::Camera> m_c1;
    Ref<System::Array<TavroEngine::Vector2>> sup;

    float IsInner(TavroEngine::Vector2 pos, float radius);
    void SearchCollider();

    float IsInnerSpherer(TavroEngine::Vector2 pos, float radius2, TavroEngine::Vector3 center, float radius);
    float IsInnerCapsule(TavroEngine::Vector2 pos, float radius2, TavroEngine::Vector3 v1, TavroEngine::Vector3 v2,
                         float radius);
    void SetSup(TavroEngine::Vector3 v1, TavroEngine::Vector3 v2);
    void SetSupSub(TavroEngine::Vector3 p2);
    int32_t LineClip(TavroEngine::Vector3& v1, TavroEngine::Vector3& v2);
    int32_t GetCode(TavroEngine::Vector3 v);
    float CalcLineCross(TavroEngine::Vector2 va, TavroEngine::Vector2 vb, TavroEngine::Vector2 vc,
                        TavroEngine::Vector2 vd);

    // The camera the chase view is drawn with: the chase camera's own when there is one, else the main camera.
    static Obj<TavroEngine::Camera> ChaseViewCamera();

private:
    void Start();
    void Update();
    void EnsureSup();
};
