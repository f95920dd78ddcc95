#pragma once

// The chase's shared, named hit-point gauges: `player` and `enemy`, each created on first use under the resident GUI
// root (so they outlive scene loads) and registered here; the boot and title scenes clear the registered ones with
// Remove, after which the next use makes a new one. The chase race view keeps both hidden. Least form of the gauge
// itself: its object, its side of the screen, whether it shows and how often its damage animation ran; the
// display's own issue gives it its look in place. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Chase {

class cHpGaugePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cHpGaugePanel, System::Object)
public:
    static constexpr int32_t MAX_PANELS = 2;

    // False (nothing registered) when MAX_PANELS live panels are registered already; a destroyed panel frees its
    // place.
    static bool Regist(const Obj<TavroEngine::GameObject>& obj);
    // Destroys the registered panels that are still alive and clears the references; nothing when there are none.
    static void Remove();
    static int32_t Count();

    // The shared gauges; a gauge whose object is gone is made again.
    static Ref<cHpGaugePanel> player();
    static Ref<cHpGaugePanel> enemy();

    cHpGaugePanel() = default;
    Obj<TavroEngine::GameObject> obj;
    // The gauge's place: the upper edge (true) or the lower one.
    void SetPosition(bool isUp) { m_IsUp = isUp; }
    // Activates or deactivates the gauge's object.
    void Show(bool f);
    void AnimDamage() { ++m_DamageAnims; }

    bool isUp() const { return m_IsUp; }
    int32_t damageAnims() const { return m_DamageAnims; }

private:
    static Ref<cHpGaugePanel> Shared(Ref<cHpGaugePanel>& slot, const char* name);

    bool m_IsUp = false;
    int32_t m_DamageAnims = 0;

    static inline std::array<Obj<TavroEngine::GameObject>, MAX_PANELS> s_panels;
    static inline Ref<cHpGaugePanel> s_player;
    static inline Ref<cHpGaugePanel> s_enemy;
};

} // namespace Tovrin1::Chase
