#pragma once

// The shared life of the older screens' resident parts (back bar, menu bar, message line, user status panel): one
// prefab instance under the GUI root's resident objects, shown or hidden, opened and closed by the prefab's own two
// clips (named by the part, "<Part>Open" and "<Part>Close"). A close plays its clip and hands the deactivation to a
// sequence on the persistent game manager, so it outlives the screen that asked: the object is hidden when the clip
// has ended, unless the part was opened again meanwhile. Without a game manager (tools, unit fixtures that make none)
// the object is hidden at once. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Sys {
class cButtonInfo;
enum class eButtonStat : int32_t;
enum class eLayout : int32_t;
} // namespace Tovrin1::Sys

class mbButtonBase;

namespace Tovrin1::Common {

class cOldScreenPart : public System::Object {
public:
    cOldScreenPart(std::string openClip, std::string closeClip)
        : m_openClip(std::move(openClip)), m_closeClip(std::move(closeClip)) {}

    const Obj<TavroEngine::GameObject>& obj() const { return m_obj; }
    bool visible() const { return m_visible; }
    bool isOpen() const { return m_isOpen; }

    // Stores the flag and sets the object's active state when it exists.
    virtual void setVisible(bool f);
    void open();
    void close();
    void playAnim(const std::string& name);
    void destroy();

    // Loads the prefab (asserting `noPrefab` when the path gives no game object) and instantiates it at the origin
    // (asserting `noObj` when that fails); false when either failed.
    bool instantiate(const std::string& path, const char* noPrefab, const char* noObj);

    // A button of the part registered by registerButton: whether the part takes the press (none by default).
    virtual bool buttonCallback(Sys::cButtonInfo& info);

    // The one part of kind P, made on first use: a failed construction (P::constructed() false) stores none and
    // the next call tries again.
    template <class P> static Ref<P> Resident(Ref<P>& inst) {
        if (inst == nullptr) {
            Ref<P> part = MakeRef<P>();
            if (part->constructed())
                inst = part;
        }
        return inst;
    }

    // The tap clip of the parts' buttons, scrubbed by the press time: Take makes the clip's length the press's and
    // stops it running by itself; Scrub plays it (when it does not play) at the button's press time.
    static void TakeTapClip(mbButtonBase& button, const char* clip);
    static void ScrubTapClip(mbButtonBase& button, const char* clip);

protected:
    // The object at the design point (426, 320, z) anchored by `layout` and scaled to the screen (with a layout),
    // and made one of the GUI root's residents.
    void placeResident(Sys::eLayout layout, float z);
    // Registers `button` with the receiver, its bounds grown by `margin` on each side in x and y. The receiver holds
    // the part weakly (a part removed without unregistering answers nothing) and asks buttonCallback.
    void registerButton(const Obj<TavroEngine::GameObject>& button, float margin);
    // The look of a press of `item` by `stat` (released, touched or tapped); true for a tap.
    static bool pressButton(mbButtonBase& item, Sys::eButtonStat stat);

    Obj<TavroEngine::GameObject> m_obj;
    bool m_visible = false;
    bool m_isOpen = false;

private:
    std::string m_openClip, m_closeClip;
};

} // namespace Tovrin1::Common
