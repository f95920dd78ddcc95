#pragma once

// What every chase HUD panel shares. A panel is a pair: a controller (a plain class deriving from cHudPanel) that
// instantiates the panel's prefab from "Assets/ABResources/ChaseUI4c/<Name>/<Name>.prefab", places it on the 2D
// layer and offers the operations the chase calls; and a view (a behaviour on the prefab's root) that holds the
// prefab's child objects and animates them each frame. Here: the paths and depths, the controller base with its
// creation and destruction, the one-shot view that removes itself when its opening clip ends, the placement of marks
// that follow a world object (out of view at z -10000 when behind the camera), hiding during pause, mesh alpha, the
// tap refusal shared by the gauges, and mbDefeatNumber. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

#include <string>
#include <string_view>

namespace TavroEngine {
class Animation;
class AudioClip;
class Camera;
class GameObject;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Common {
class cCommonString;
}
namespace Tovrin1::Sys {
class cMesh;
}

namespace Tovrin1::Chase {

namespace Hud {
inline constexpr const char* RES_LOCATION = "Assets/ABResources/ChaseUI4c/";
// Depths on the 2D layer.
inline constexpr float PANEL_Z = -100;
inline constexpr float BOSS_GAUGE_Z = -200;
inline constexpr float OUT_OF_VIEW_Z = -10000;

// RES_LOCATION + name + "/" + name + ".prefab".
std::string PrefabPath(std::string_view name);
// dir + "/" + file + the number in two digits + ".prefab" ("ChainKillPanel" 3 -> ".../ChainKillPanel03.prefab").
std::string NumberedPrefabPath(std::string_view dir, std::string_view file, int32_t number);

// Where a mark that follows a world point sits on the layer: the point through `camera` (the main camera when null)
// to the screen, then to the layer, raised by yOffset, at depth z while the point is in front of the camera and
// `show`, else at OUT_OF_VIEW_Z. Without any camera the mark is out of view.
TavroEngine::Vector3 MarkPosition(const Obj<TavroEngine::Camera>& camera, const TavroEngine::Vector3& world,
                                  float yOffset, float z, bool show);

// Alpha `a` on every "_Color" of every mesh renderer's materials under obj (its own and its children's), keeping
// the colour; nothing for a null obj.
void SetMeshAlpha(const Obj<TavroEngine::GameObject>& obj, float a);

// An editable copy of the object's mesh; null for a null object or one without a mesh.
Ref<Sys::cMesh> MeshCopy(const Obj<TavroEngine::GameObject>& obj);

// A bitmap-string generator of the layer's first font with a text style ("f68 c#f9db0f e#c70000").
Ref<Common::cCommonString> TextGenerator(std::u16string_view style);

// Whether a tap on a gauge is refused: the player is paralysed, the stage forbids player actions, or the screen
// fades. A refused tap is not consumed.
bool TapRefused();
} // namespace Hud

// The controller base: the prefab instance and its removal.
class cHudPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cHudPanel, System::Object)
public:
    const Obj<TavroEngine::GameObject>& obj() const { return m_obj; }
    // Destroys the instance when there is one and clears the reference; nothing when it is gone already.
    virtual void Destroy();

    // Steps of a panel's creation: the instance of `path` ("no obj:" + path reported and null when it cannot be
    // loaded), placed by the layout at (x, y, z) against `anchor` and scaled to the layout. Not parented: the owner
    // adds it under "GuiRoot".
    static Obj<TavroEngine::GameObject> CreatePanelObj(const std::string& path, Sys::eLayout anchor, float x, float y,
                                                       float z);
    // The view component T of obj; "no script" reported when obj exists without one.
    template <class T> static Obj<T> ViewOf(const Obj<TavroEngine::GameObject>& obj) {
        if (obj == nullptr)
            return nullptr;
        Obj<T> view = obj->template GetComponent<T>();
        if (view == nullptr)
            ReportNoScript();
        return view;
    }

    Obj<TavroEngine::GameObject> m_obj;

protected:
    cHudPanel() = default;

private:
    static void ReportNoScript();
};

// The view of a one-shot presentation: plays "<m_openClip>" on its Animation in Start and destroys its own object as
// soon as the animation is missing or has stopped. Several may run at once.
class mbHudOneShot : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHudOneShot, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animation> m_anim;
    System::String m_openClip;
    Obj<TavroEngine::Transform> m_target;
    TavroEngine::Vector3 m_offset;

    void Awake();
    void Start();
    void Update();
};

// Hiding during pause: scale zero on the first paused frame, back on the first frame after it, to one times the
// layout scale or, when given, to a stored scale. Called once per frame by the panel that carries it.
struct cHudPauseHide {
    bool m_hidden = false;
    // Returns whether the panel is hidden now.
    bool Update(const Obj<TavroEngine::Transform>& t, bool paused, const TavroEngine::Vector3* restore = nullptr);
};

// Hides the object it sits on during pause and restores its stored scale afterwards.
class mbDefeatNumber : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDefeatNumber, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::AudioClip> m_Se;
    bool m_visible = true;
    TavroEngine::Vector3 m_scale = TavroEngine::Vector3(1, 1, 1);

    void Update();
};

} // namespace Tovrin1::Chase
