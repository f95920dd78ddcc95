#pragma once

#include <vector>

#include "engine/ui/scripts/ExecuteEvents.h"
#include "engine/ui/scripts/UIBehaviour.h"

// The event system: once per frame the one current event system ticks its input modules, picks the module that
// handles input and lets it process the frame; it keeps the selected object (deselect and select events on a
// change) and casts pointers into every enabled raycaster, ordering the hits as the UI sees them.
namespace TavroEngine::EventSystems {

class EventSystem : public UIBehaviour {
    TAVRO_SCRIPT_CLASS(EventSystem, UIBehaviour)

    Obj<GameObject> m_FirstSelected;
    bool m_sendNavigationEvents = true;
    int32_t m_DragThreshold = 5;

    static Obj<EventSystem> current();
    static void set_current(const Obj<EventSystem>& value);

    bool sendNavigationEvents() const { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t pixelDragThreshold() const { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    Obj<BaseInputModule> currentInputModule() const { return m_CurrentInputModule; }
    Obj<GameObject> firstSelectedGameObject() const { return m_FirstSelected; }
    void set_firstSelectedGameObject(const Obj<GameObject>& value) { m_FirstSelected = value; }
    Obj<GameObject> currentSelectedGameObject() const { return m_CurrentSelected; }
    [[deprecated("lastSelectedGameObject is no longer supported")]] Obj<GameObject> lastSelectedGameObject() const {
        return nullptr;
    }
    bool alreadySelecting() const { return m_SelectionGuard; }

    void UpdateModules();
    void SetSelectedGameObject(const Obj<GameObject>& selected, const Ref<BaseEventData>& pointer);
    void SetSelectedGameObject(const Obj<GameObject>& selected) { SetSelectedGameObject(selected, baseEventDataCache()); }
    void RaycastAll(const Ref<PointerEventData>& eventData, RaycastResultList& raycastResults);
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);
    // The hit order: negative when lhs comes first.
    static int32_t RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update();
    System::String ToString() const override;

private:
    Ref<BaseEventData> baseEventDataCache();
    void TickModules();
    void ChangeEventModule(const Obj<BaseInputModule>& module);

    std::vector<Obj<BaseInputModule>> m_SystemInputModules;
    Obj<BaseInputModule> m_CurrentInputModule;
    Obj<GameObject> m_CurrentSelected;
    bool m_SelectionGuard = false;
    Ref<BaseEventData> m_DummyData;
};

} // namespace TavroEngine::EventSystems
