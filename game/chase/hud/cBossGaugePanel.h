#pragma once

// A boss's hit-point gauge on the heads-up display (slot 0 is the main boss's or the escorted vehicle's, slots 1 to 4
// the boss's companions'), and the link drawn from the player's limit gauge to gauge 0. Least forms: they hold what
// the race view gives them; the display's own issue gives them their look in place. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Chase {

class cLimitLink;

class cBossGaugePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cBossGaugePanel, System::Object)
public:
    // Slot 0 builds the break marks (its break level starts unset); other slots start at break level 0.
    explicit cBossGaugePanel(int32_t slot);

    Obj<TavroEngine::GameObject> obj;
    Obj<TavroEngine::Transform> target;
    TavroEngine::Vector3 offset;
    bool isTap = false;
    bool isTouch = false;
    Ref<cLimitLink> limitLink;

    // The escort look; true also shows the gauge.
    void SetEscort(bool f);
    // rate2 of -1 leaves the sub gauge.
    void SetHpGauge(float rate1, float rate2);
    void SetAttackGauge(float rate) { attackGauge = rate; }
    // Both ignored on an escort gauge and when unchanged.
    void SetBreakLevel(int32_t lev);
    void SetIsBreak(bool f);
    void Destroy();

    int32_t slot() const { return m_Slot; }
    bool escort = false;
    bool visible = false;
    bool hasBreakMarks = false;
    float hpGauge = 1, subGauge = 0, attackGauge = 0;
    int32_t breakLevel = 0;
    bool isBreak = false;
    // How often the break level or flag changed (unchanged values do not count).
    int32_t breakChanges = 0;

private:
    int32_t m_Slot = 0;
};

class cLimitLink : public System::Object {
    TAVRO_SCRIPT_CLASS(cLimitLink, System::Object)
public:
    cLimitLink(const Obj<TavroEngine::GameObject>& src, const Obj<TavroEngine::GameObject>& dst);
    std::vector<Obj<TavroEngine::GameObject>> obj;
    void update() { ++updates; }
    Obj<TavroEngine::GameObject> src, dst;
    int32_t updates = 0;
};

} // namespace Tovrin1::Chase
