#pragma once

// The developers' bench of the veyl composition presentation (scene "veylTest", the boot's debug entry's "Veyl"
// button): a bike or a weapon, an element, a composition rank, a result rank and a support item, chosen with the
// arrow keys, B, S or Return, or the GUI's buttons, shown as six text lines; "start" builds the presentation,
// "skip" skips it, "end" removes it. cVeylBench is the parameters and their wrapping steps without the engine;
// the component takes them as its own script fields. The
// presentation itself belongs to the customisation screens; until its creator registers with Creator(), start,
// skip and end only log that it is absent. On Awake the bench makes the customisation's
// VeylComposeDirectionCreater from "Prefabs/Custom/Veyl/VeylComposeDirectionCreater" and registers it (it leaves on
// OnDestroy). Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace TavroEngine {
class GameObject;
class GUIText;
}

// The support item a presentation is built with.
struct cVeylSupportItem {
    std::string ItemId;
    std::string AssetName;
    int32_t Rarity = 0;
};

class cVeylBench {
public:
    bool isBike = false;              // the bench opens on the weapon; B switches
    int32_t composeRank = 1;          // 1 to 5
    int32_t rank = 6;                 // 1 to 6 (a VeylCompositionRank value)
    int32_t element = 0;              // 0 to 9 (an Element value)
    int32_t bikeId = 1, weaponId = 1; // 1 to 63
    int32_t support = -1;             // -1 (none) to 2
    int32_t veylParam = 0;            // the row the arrow keys step: element, id, composition rank, result rank

    // Each steps one parameter and wraps at its ends.
    void updateID(bool up);
    void updateResultRank(bool up) { rank = Step(rank, 1, 6, up); }
    void updateComposeRank(bool up) { composeRank = Step(composeRank, 1, 5, up); }
    void updateElement(bool up) { element = Step(element, 0, 9, up); }
    void updateSupport(bool up) { support = Step(support, -1, 2, up); }
    // The arrow keys: down and up choose the row, left and right step it; B switches bike and weapon.
    void keys(bool down, bool upKey, bool left, bool right, bool b);
    std::array<std::string, 6> texts() const;
    // "iIngredient012" + support, rarity 5; none for -1.
    std::optional<cVeylSupportItem> supportItem() const;
    std::string idText() const { return std::to_string(isBike ? bikeId : weaponId); }

    static int32_t Step(int32_t v, int32_t lo, int32_t hi, bool up) {
        return up ? (v >= hi ? lo : v + 1) : (v <= lo ? hi : v - 1);
    }
};

// The bench's parameters are the component's own fields (cVeylBench's), so a test scene can set them.
class veylTest : public TavroEngine::ScriptBehaviour, public cVeylBench {
    TAVRO_SCRIPT_CLASS(veylTest, TavroEngine::ScriptBehaviour)
public:
    // What the presentation's creator offers the bench.
    struct Creator {
        std::function<Obj<TavroEngine::GameObject>(bool isBike, int32_t element, const std::string& id,
                                                   int32_t composeRank, const cVeylSupportItem* support, int32_t rank)>
            create;
        std::function<bool()> skippedDirection;
        std::function<void()> skipDirection, destroy;
    };
    static Creator& creator();

    void Awake();
    void OnDestroy();
    void Update();
    void OnGUI();
    void create();
    const cVeylBench& bench() const { return *this; }
    // Runs the game fifty times faster for three frames, then at normal speed again. Nothing starts it.
    static IEnumerator cick();

    // The scene's own text lines and presentation creater, when it gives them: six texts take the lines instead of
    // the labels drawn at the screen's right, and a creater's VeylComposeDirectionCreater is used instead of one
    // made from the prefab. `org` is kept for the scene and read by nothing.
    Ref<System::Array<Obj<TavroEngine::GUIText>>> texts;
    Obj<TavroEngine::GameObject> org;
    Obj<TavroEngine::GameObject> obj;
    Obj<TavroEngine::GameObject> creater;

private:
    std::array<std::string, 6> m_Texts;
    bool m_Registered = false;
};
