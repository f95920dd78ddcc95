#pragma once

// The shared life of the older screens' resident parts (back bar, menu bar, message line, user status panel): one
// prefab instance under the GUI root's resident objects, shown or hidden, opened and closed by the prefab's own two
// clips (named by the part, "<Part>Open" and "<Part>Close"). A close plays its clip and hands the deactivation to a
// sequence on the persistent game manager, so it outlives the screen that asked: the object is hidden when the clip
// has ended, unless the part was opened again meanwhile. Without a game manager (tools, unit fixtures that make none)
// the object is hidden at once. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <string>

namespace TavroEngine {
class GameObject;
}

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

protected:
    Obj<TavroEngine::GameObject> m_obj;
    bool m_visible = false;
    bool m_isOpen = false;

private:
    std::string m_openClip, m_closeClip;
};

} // namespace Tovrin1::Common
