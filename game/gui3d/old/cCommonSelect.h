#pragma once

// Two small widgets of the older screens over the generated buttons: cCommonSelect, a row or column of common
// buttons that reports the index of the tapped one; cCommonTab, a strip of equal-width tab buttons with one selected
// tab (made from its own prefab, a single instance that only Setup creates). mbCommonTab is the tab prefab's
// behaviour. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/common/cCommonButton.h"

#include <functional>
#include <vector>

class mbCommonTab;

namespace Tovrin1::Common {

using dOnTap = std::function<void(int32_t idx)>;

class cCommonSelect : public System::Object {
public:
    static constexpr int32_t BUTTON_HEIGHT = 60;

    cCommonSelect(const std::vector<System::String>& menu, int32_t width, dOnTap onTap);
    cCommonSelect(eFont font, const std::vector<System::String>& menu, int32_t width, dOnTap onTap);
    void destroy();
    void setVisible(bool f);
    void arrangeHorizontal(Sys::eLayout layout, TavroEngine::Vector3 center, int32_t space);
    void arrangeVertical(Sys::eLayout layout, TavroEngine::Vector3 center, int32_t space);
    // The tap of a button: its index to the callback; an object that is not one of the buttons is logged.
    void callback(const Obj<TavroEngine::GameObject>& obj);
    const std::vector<Obj<TavroEngine::GameObject>>& objs() const { return m_objs; }
    int32_t width() const { return m_width; }

private:
    dTapCB tapCB();

    std::vector<Obj<TavroEngine::GameObject>> m_objs;
    int32_t m_width = 0;
    dOnTap m_onTap;
};

class cCommonTab : public cCommonButtonBase {
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/Old/CommonTab/CommonTab.prefab";
    static constexpr int32_t LEFT_WID = 8, CENTER_WID = 8, RIGHT_WID = 8, HEIGHT = 50;

    static void Setup();
    static void Make(const std::vector<System::String>& text, dOnTap onTap);
    static void Make(eFont font, const std::vector<System::String>& text, dOnTap onTap);
    static void SetPosition(Sys::eLayout layout, TavroEngine::Vector3 center);
    static void Select(int32_t idx);
    static void Destory();
    // Forgets the instance; its buttons stay.
    static void Remove() { s_inst = nullptr; }
    static Ref<cCommonTab> instance() { return s_inst; }

    cCommonTab() { init(nullptr); }
    explicit cCommonTab(const Sys::cTextObjParam& param) { init(&param); }
    void init(const Sys::cTextObjParam* param);
    void make(const std::vector<System::String>& text, dOnTap onTap);
    void make(eFont font, const std::vector<System::String>& text, dOnTap onTap);
    void destroy();
    void setPosition(Sys::eLayout layout, TavroEngine::Vector3 center);
    void select(int32_t idx);
    bool onButton(Sys::cButtonInfo& info);
    // The tap callback the tab buttons are made with; it does nothing.
    void dummy(const Obj<TavroEngine::GameObject>&) {}
    const std::vector<Obj<TavroEngine::GameObject>>& objs() const { return m_objs; }

protected:
    iCommonButtonBase* getScript(const GameObjectRef& obj) override;
    Sys::dButtonReceiverCB getOnButton() override;

private:
    // Each tab button's behaviour, in the buttons' order.
    void setScripts();
    dTapCB dummyCB();

    dOnTap m_onTap;
    std::vector<Obj<TavroEngine::GameObject>> m_objs;
    std::vector<Obj<mbCommonTab>> m_scripts;
    static inline Ref<cCommonTab> s_inst;
};

} // namespace Tovrin1::Common

class mbCommonTab : public TavroEngine::ScriptBehaviour, public Tovrin1::Common::iCommonButtonBase {
    TAVRO_SCRIPT_CLASS(mbCommonTab, TavroEngine::ScriptBehaviour)
public:
    void Awake() { m_tapCB = nullptr; }
    void select(bool f);
    bool onButton(Tovrin1::Sys::cButtonInfo& info) override;
    void setTapCB(Tovrin1::Common::dTapCB cb) override { m_tapCB = std::move(cb); }
    void setText(const Obj<TavroEngine::GameObject>& text) override { m_text = text; }
    Tovrin1::Common::GameObjectArray getNormalParts() override { return m_normalParts; }
    Tovrin1::Common::GameObjectArray getTouchParts() override { return m_touchParts; }

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_touchParts;
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_normalParts;
    Obj<TavroEngine::GameObject> m_touch;
    Obj<TavroEngine::GameObject> m_normal;
    Obj<TavroEngine::GameObject> m_text;
    bool m_texIsTouch = false;
    Tovrin1::Common::dTapCB m_tapCB;
};
