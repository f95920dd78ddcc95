#pragma once

// The UI kit's static tools. The kit itself, its interaction components and the game's screens build widget
// hierarchies with them (AddChild, AddWidget, AddSprite, CreateUI), find components up the scene graph
// (FindInParents) or across the scene (FindActive), switch objects on and off (SetActive, with the panels of what
// is switched on prepared at once), put objects on layers, order widgets and panels by depth, size box colliders to
// widgets, compute a camera's view edges (GetSides, GetWorldCorners, one shared result array), play interface
// sounds at the kit's own volume (preference "Sound"), and reach the clipboard and small files in the persistent
// data folder (Save, Load).
//
// Main thread only; the static state (listener, volume, side buffer) is not locked.
//
// Save and Load take plain file names only: a name with "/", "..", NUL or a control character is refused (Save
// answers false, Load none), since the name is joined to the data folder. Save writes through a temporary file that
// is renamed into place, so a failed write answers false and leaves the previous file as it was.

#include "engine/script/Obj.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class AudioClip;
class AudioListener;
class AudioSource;
class BoxCollider;
class BoxCollider2D;
class Camera;
} // namespace TavroEngine

class UIAtlas;
class UIPanel;
class UISprite;

class LoomTools {
public:
    // Sound and chance.
    static float soundVolume();
    static void set_soundVolume(float value);
    static Obj<TavroEngine::AudioSource> PlaySound(const Obj<TavroEngine::AudioClip>& clip);
    static Obj<TavroEngine::AudioSource> PlaySound(const Obj<TavroEngine::AudioClip>& clip, float volume);
    static Obj<TavroEngine::AudioSource> PlaySound(const Obj<TavroEngine::AudioClip>& clip, float volume, float pitch);
    // min and max both included.
    static int32_t RandomRange(int32_t min, int32_t max);

    // Finding things.
    static Obj<TavroEngine::Camera> FindCameraForLayer(int32_t layer);
    template <class T> static Obj<T> FindInParents(const Obj<TavroEngine::GameObject>& go);
    template <class T> static Obj<T> FindInParents(const Obj<TavroEngine::Transform>& trans);
    // Every active object of the type in the scene (never null).
    template <class T> static Ref<System::Array<Obj<T>>> FindActive();
    static Obj<TavroEngine::GameObject> GetRoot(const Obj<TavroEngine::GameObject>& go);
    static bool IsChild(const Obj<TavroEngine::Transform>& parent, const Obj<TavroEngine::Transform>& child);
    // The names from the topmost ancestor down to `obj`, joined by single backslashes; empty for none.
    static System::String GetHierarchy(const Obj<TavroEngine::GameObject>& obj);
    // The class's full name without a leading "UI" or else "TavroEngine."; "Null" for none.
    static System::String GetTypeName(const Obj<TavroEngine::Object>& obj);
    static System::String GetTypeName(const ScriptClass& klass);
    template <class T> static System::String GetTypeName() { return GetTypeName(ScriptClassOf<T>()); }
    static System::String GetFuncName(const Ref<System::Object>& obj, const System::String& method);

    // Creating objects.
    static Obj<TavroEngine::GameObject> AddChild(const Obj<TavroEngine::GameObject>& parent);
    static Obj<TavroEngine::GameObject> AddChild(const Obj<TavroEngine::GameObject>& parent, bool undo);
    static Obj<TavroEngine::GameObject> AddChild(const Obj<TavroEngine::GameObject>& parent,
                                                 const Obj<TavroEngine::GameObject>& prefab);
    template <class T> static Obj<T> AddChild(const Obj<TavroEngine::GameObject>& parent);
    template <class T> static Obj<T> AddChild(const Obj<TavroEngine::GameObject>& parent, bool undo);
    // A new 100 x 100 widget child on the parent's layer, one depth above every widget under it.
    template <class T> static Obj<T> AddWidget(const Obj<TavroEngine::GameObject>& go);
    // Sliced when the atlas's sprite of that name has a border, else simple.
    static Obj<UISprite> AddSprite(const Obj<TavroEngine::GameObject>& go, const Obj<UIAtlas>& atlas,
                                   const System::String& spriteName);
    // The panel under which UI is to be made, making the root, camera, listener and panel that are missing. Without
    // a layer (-1) the layer named "UI", else "2D UI"; a project with neither keeps the layer of `trans` (the
    // default layer without one) and warns, rather than handing the engine layer -1.
    static Obj<UIPanel> CreateUI(bool advanced3D);
    static Obj<UIPanel> CreateUI(bool advanced3D, int32_t layer);
    static Obj<UIPanel> CreateUI(const Obj<TavroEngine::Transform>& trans, bool advanced3D, int32_t layer);
    // The layer of a new root when none is given: the "UI" layer, else the "2D UI" layer; -1 when neither exists,
    // which the engine's layer setter refuses with its error (the root then stays on layer 0).
    static int32_t RootLayer(int32_t uiLayer, int32_t ui2DLayer);
    // Gives the object a trigger box fitted to its widget (a 2D one where its layer's event camera uses 2D
    // colliders); an existing box is refitted, any other collider left alone.
    static void AddWidgetCollider(const Obj<TavroEngine::GameObject>& go);
    static void AddWidgetCollider(const Obj<TavroEngine::GameObject>& go, bool considerInactive);
    static void UpdateWidgetCollider(const Obj<TavroEngine::GameObject>& go);
    static void UpdateWidgetCollider(const Obj<TavroEngine::GameObject>& go, bool considerInactive);
    static void UpdateWidgetCollider(const Obj<TavroEngine::BoxCollider>& box, bool considerInactive);
    static void UpdateWidgetCollider(const Obj<TavroEngine::BoxCollider2D>& box, bool considerInactive);

    // Depth.
    static int32_t CalculateRaycastDepth(const Obj<TavroEngine::GameObject>& go);
    static int32_t CalculateNextDepth(const Obj<TavroEngine::GameObject>& go);
    static int32_t CalculateNextDepth(const Obj<TavroEngine::GameObject>& go, bool ignoreChildrenWithColliders);
    // 0 for none; 1 after moving every panel under a panel's object, 2 after moving every widget under `go`.
    static int32_t AdjustDepth(const Obj<TavroEngine::GameObject>& go, int32_t adjustment);
    static void BringForward(const Obj<TavroEngine::GameObject>& go);
    static void PushBack(const Obj<TavroEngine::GameObject>& go);
    static void NormalizeDepths();
    // Renumbers all active widgets (panels) 0, 1, 2 ... in comparison order; equal depths stay equal.
    static void NormalizeWidgetDepths();
    static void NormalizePanelDepths();

    // Activation and layers.
    static bool GetActive(const Obj<TavroEngine::GameObject>& go);
    static bool GetActive(const Obj<TavroEngine::Behaviour>& mb);
    static bool IsActive(const Obj<TavroEngine::Behaviour>& mb) { return GetActive(mb); }
    static void SetActive(const Obj<TavroEngine::GameObject>& go, bool state);
    static void SetActive(const Obj<TavroEngine::GameObject>& go, bool state, bool compatibilityMode);
    static void SetActiveSelf(const Obj<TavroEngine::GameObject>& go, bool state);
    static void SetActiveChildren(const Obj<TavroEngine::GameObject>& go, bool state);
    static void Activate(const Obj<TavroEngine::Transform>& t);
    static void Activate(const Obj<TavroEngine::Transform>& t, bool compatibilityMode);
    static void Deactivate(const Obj<TavroEngine::Transform>& t);
    static void CallCreatePanel(const Obj<TavroEngine::Transform>& t);
    static void SetLayer(const Obj<TavroEngine::GameObject>& go, int32_t layer);
    static void SetChildLayer(const Obj<TavroEngine::Transform>& t, int32_t layer);
    static void MarkParentAsChanged(const Obj<TavroEngine::GameObject>& go);

    // Lifetime and messages.
    static void Destroy(const Obj<TavroEngine::Object>& obj);
    static void DestroyImmediate(const Obj<TavroEngine::Object>& obj);
    static void Broadcast(const System::String& funcName);
    static void Broadcast(const System::String& funcName, const Ref<System::Object>& param);
    template <class T> static void Execute(const Obj<TavroEngine::GameObject>& go, const char* funcName);
    template <class T> static void ExecuteAll(const Obj<TavroEngine::GameObject>& root, const char* funcName);
    // Start, Update and LateUpdate of the widgets and panels under `root`, at once.
    static void ImmediatelyCreateDrawCalls(const Obj<TavroEngine::GameObject>& root);
    static void RegisterUndo(const Obj<TavroEngine::Object>&, const System::String&) {}
    static void SetDirty(const Obj<TavroEngine::Object>&) {}

    // Screen and camera geometry. GetSides and GetWorldCorners answer the one shared array, overwritten by the
    // next call: copy the points to keep them.
    static TavroEngine::Vector2 screenSize();
    static const Ref<System::Array<TavroEngine::Vector3>>& GetSides(const Obj<TavroEngine::Camera>& cam);
    static const Ref<System::Array<TavroEngine::Vector3>>& GetSides(const Obj<TavroEngine::Camera>& cam, float depth);
    static const Ref<System::Array<TavroEngine::Vector3>>& GetSides(const Obj<TavroEngine::Camera>& cam,
                                                                    const Obj<TavroEngine::Transform>& relativeTo);
    static const Ref<System::Array<TavroEngine::Vector3>>& GetSides(const Obj<TavroEngine::Camera>& cam, float depth,
                                                                    const Obj<TavroEngine::Transform>& relativeTo);
    static const Ref<System::Array<TavroEngine::Vector3>>& GetWorldCorners(const Obj<TavroEngine::Camera>& cam);
    static const Ref<System::Array<TavroEngine::Vector3>>& GetWorldCorners(const Obj<TavroEngine::Camera>& cam,
                                                                           float depth);
    static const Ref<System::Array<TavroEngine::Vector3>>&
    GetWorldCorners(const Obj<TavroEngine::Camera>& cam, const Obj<TavroEngine::Transform>& relativeTo);
    static const Ref<System::Array<TavroEngine::Vector3>>&
    GetWorldCorners(const Obj<TavroEngine::Camera>& cam, float depth, const Obj<TavroEngine::Transform>& relativeTo);
    static TavroEngine::Vector3 Round(const TavroEngine::Vector3& v);
    // Widgets made pixel perfect, positions and scales of other objects rounded, down the whole tree.
    static void MakePixelPerfect(const Obj<TavroEngine::Transform>& t);

    // Data and text.
    static bool fileAccess();
    static bool Save(const System::String& fileName, const Ref<System::Array<uint8_t>>& bytes);
    static Ref<System::Array<uint8_t>> Load(const System::String& fileName);
    // True for a name Save and Load accept: not empty, no "/", no "..", no NUL or control character.
    static bool IsPlainFileName(const System::String& fileName);
    static System::String clipboard();
    static void set_clipboard(const System::String& value);
    static TavroEngine::Color ApplyPMA(const TavroEngine::Color& c);
    // RRGGBB in upper-case hexadecimal.
    static System::String EncodeColor(const TavroEngine::Color& c);
    // The text engine's six-digit colour at `offset`, and `text` without its markup codes.
    static TavroEngine::Color ParseColor(const System::String& text, int32_t offset);
    static System::String StripSymbols(const System::String& text);

    // The volume is read from the preferences once per process; tests that check that read start over.
    static void ForgetVolumeForTests() { mLoaded = false; }

private:
    static const Ref<System::Array<TavroEngine::Vector3>>& ViewPoints(const Obj<TavroEngine::Camera>& cam, float depth,
                                                                      const Obj<TavroEngine::Transform>& relativeTo,
                                                                      bool corners);
    static float HalfwayDepth(const Obj<TavroEngine::Camera>& cam);
    static void CallMethodByName(const Obj<TavroEngine::Component>& component, const char* funcName);

    static inline Obj<TavroEngine::AudioListener> mListener;
    static inline bool mLoaded = false;
    static inline float mGlobalVolume = 1;
    static Ref<System::Array<TavroEngine::Vector3>>& mSides();
};

template <class T> Obj<T> LoomTools::FindInParents(const Obj<TavroEngine::GameObject>& go) {
    if (go == nullptr)
        return nullptr;
    Obj<T> found = go->GetComponent<T>();
    if (found != nullptr)
        return found;
    for (Obj<TavroEngine::Transform> t = go->transform()->parent(); t != nullptr; t = t->parent())
        if ((found = t->gameObject()->GetComponent<T>()) != nullptr)
            return found;
    return nullptr;
}

template <class T> Obj<T> LoomTools::FindInParents(const Obj<TavroEngine::Transform>& trans) {
    if (trans == nullptr)
        return nullptr;
    return FindInParents<T>(trans->gameObject());
}

template <class T> Ref<System::Array<Obj<T>>> LoomTools::FindActive() {
    Ref<System::Array<Obj<T>>> found = TavroEngine::Object::FindObjectsOfType<T>();
    return found != nullptr ? found : MakeRef<System::Array<Obj<T>>>(0);
}

template <class T> Obj<T> LoomTools::AddChild(const Obj<TavroEngine::GameObject>& parent) {
    Obj<TavroEngine::GameObject> go = AddChild(parent, false);
    go->set_name(GetTypeName<T>());
    return go->AddComponent<T>();
}

template <class T> Obj<T> LoomTools::AddChild(const Obj<TavroEngine::GameObject>& parent, bool undo) {
    Obj<TavroEngine::GameObject> go = AddChild(parent, undo);
    go->set_name(GetTypeName<T>());
    return go->AddComponent<T>();
}

template <class T> Obj<T> LoomTools::AddWidget(const Obj<TavroEngine::GameObject>& go) {
    const int32_t depth = CalculateNextDepth(go);
    Obj<T> w = AddChild<T>(go);
    w->set_width(100);
    w->set_height(100);
    w->set_depth(depth);
    w->gameObject()->set_layer(go->layer());
    return w;
}

template <class T> void LoomTools::Execute(const Obj<TavroEngine::GameObject>& go, const char* funcName) {
    const Ref<System::Array<Obj<T>>> components = go->GetComponents<T>();
    for (const Obj<T>& component : *components)
        if (component != nullptr)
            CallMethodByName(component, funcName);
}

template <class T> void LoomTools::ExecuteAll(const Obj<TavroEngine::GameObject>& root, const char* funcName) {
    Execute<T>(root, funcName);
    const Obj<TavroEngine::Transform> t = root->transform();
    for (int32_t i = 0, n = t->childCount(); i < n; ++i)
        ExecuteAll<T>(t->GetChild(i)->gameObject(), funcName);
}
