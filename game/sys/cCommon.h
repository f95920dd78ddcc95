#pragma once

// The common parts of the 2D layer that other screens build on, as far as the system layer uses them:
// - cCommon: the shared pieces set up once by the game manager's start-up (the label text object of buttons and
//   windows) and the self-freeing colour plane the parts are drawn with.
// - cCommonScreen: the common screen parts (menu, model, message, user status). Each registers its root object when
//   it is built; Remove destroys the ones still alive (title and boot scenes clear them).
// These live with the system layer until their users move to the 2D layer (the common button already has: the
// 2D layer's cCommonButton serves the common-button slot). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cTextObj;
}

namespace Tovrin1::Common {

class cCommon {
public:
    static constexpr int32_t LABEL_FONT_SIZE = 24;

    // Idempotent; pieces whose objects were destroyed meanwhile are made again.
    static void Setup();
    // Drops the shared pieces (the next Setup makes them again, e.g. after the font changed).
    static void Remove();
    static bool IsSetup();
    // The centred label text object (null before Setup).
    static Ref<Sys::cTextObj> label();
    // A plane of one colour on the 2D layer with a material of its own, both freed with the object.
    static Obj<TavroEngine::GameObject> GenColorPlane(float wid, float hei, TavroEngine::Color color,
                                                      Sys::eOriginIs originIs);
};

class cCommonScreen {
public:
    enum class ePart : int32_t { MENU = 0, MODEL = 1, MESSAGE = 2, USER_STATUS = 3 };
    static constexpr size_t PART_COUNT = 4;

    // A part built again replaces the reference; the older object stays its builder's.
    static void Regist(ePart part, const Obj<TavroEngine::GameObject>& obj);
    static Obj<TavroEngine::GameObject> Get(ePart part) { return s_parts[size_t(part)]; }
    // Destroys the registered parts that are still alive and forgets them all.
    static void Remove();

private:
    static inline std::array<Obj<TavroEngine::GameObject>, PART_COUNT> s_parts;
};

} // namespace Tovrin1::Common
