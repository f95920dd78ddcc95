#pragma once

// The back bar of the older 2D-layer screens: one "back" plate at the screen's right edge, resident across scenes.
// A screen opens it with the scene to go back to; a tap on it goes through the back key's path (cEscape::Exec), so
// both run the same back action once: an optional veto callback, the close, the cancel sound and the scene change
// (faded or not, never with the loading screen). A disabled bar is dimmed, deaf, and blocks the back key too.
// mbCommonBackItem is the plate's behaviour: the "ButtonTap" clip scrubbed by the press time, the pressed or normal
// look, the dimming through the material colour. Main thread only.

#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/old/cOldScreenPart.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "platform/runtime/Array.h"

#include <functional>
#include <string>

namespace Tovrin1::Sys {
class cButtonInfo;
}

namespace Tovrin1::Common {

class cCommonBack : public cOldScreenPart {
public:
    // Answers whether the back action goes on (false keeps the bar open and the callback set).
    using dSelectCB = std::function<bool(const std::string& sceneName, bool fade)>;

    static constexpr const char* RES_PATH = "Assets/ABResources/Old/CommonBack/CommonBack.prefab";
    static constexpr float DEFAULT_Z = -200.0f;
    // The tap area grows by this many design units on each side in x and y.
    static constexpr float TAP_MARGIN = 2.0f;

    // Every static operation but Remove makes the bar first (a failed construction stores none and the next call
    // tries again); without the bar they do nothing.
    static void Setup();
    static void Open(const std::string& sceneName, bool fade);
    static void Close();
    static void Show();
    static void Hide();
    static void SetCallback(dSelectCB callback);
    static void SetZ(float z);
    static void Enable();
    static void Disable();
    static bool IsOpen();
    static void Remove();
    static Ref<cCommonBack> instance() { return s_inst; }

    cCommonBack();
    bool constructed() const { return m_obj != nullptr; }

    bool enable() const { return m_enable; }
    void setEnable(bool f);
    float z() const { return m_z; }
    void setZ(float z);
    const std::string& sceneName() const { return m_sceneName; }
    void set_sceneName(std::string v) { m_sceneName = std::move(v); }
    bool fade() const { return m_fade; }
    void set_fade(bool v) { m_fade = v; }
    const dSelectCB& selectCB() const { return m_selectCB; }
    void setSelectCB(dSelectCB cb) { m_selectCB = std::move(cb); }
    void open();

    bool buttonCallback(Sys::cButtonInfo& info) override;
    // The back action.
    bool onEscape();

private:
    static Ref<cCommonBack> make();
    // Makes this bar's back action the back key's handler.
    void setEscapeFunc();

    dSelectCB m_selectCB;
    std::string m_sceneName;
    bool m_fade = false;
    bool m_enable = true;
    float m_z = DEFAULT_Z;

    static inline Ref<cCommonBack> s_inst;
};

} // namespace Tovrin1::Common

class mbCommonBackItem : public mbButtonBase {
    TAVRO_SCRIPT_CLASS(mbCommonBackItem, mbButtonBase)
public:
    static constexpr const char* ANIM_NAME = "ButtonTap";

    void Awake();
    void Start() override;
    void LateUpdate();
    void OnDestroy();
    void buttonInit() override;
    void buttonEffect(float distTime) override;
    // A faded plate is dimmed to alpha 0.25.
    void setFade(bool f);

    Ref<System::Array<TavroEngine::Vector2>> m_texOffset;
    Obj<TavroEngine::GameObject> m_normal;
    Obj<TavroEngine::GameObject> m_touch;
    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    bool m_texIsTouch = false;
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
    bool m_animStop = false;
};
