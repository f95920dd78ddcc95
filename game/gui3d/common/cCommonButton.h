#pragma once

// Buttons of the 2D layer: instances of a button prefab with a left cap, a stretchable centre and a right cap in a
// normal and a touched face, and a label in front. cCommonButtonBase makes the label (a text object), instantiates
// the prefab, sizes both faces to the width (0 or less: the label's width between the caps, plus one), registers the
// button with the touch registry when a tap callback is given and hands the callback to the prefab's behaviour
// (iCommonButtonBase). Several labels make buttons of one width: the largest of the given width and each label's
// rule. ArrangeVertical/ArrangeHorizontal centre a column or row of buttons on a design position.
// cCommonButton is the standard button over the common atlas's "win_bt1" parts, a single generator between Setup
// and Remove (null answers without it). cButtonIcon is a textured quad with an invisible immediate-mode hit box.
// Labels are text objects or bitmap strings (one generator of the button's own per font; a font outside them takes
// the first). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/Vector3.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/gui3d/common/iCommonButtonBase.h"
#include "game/sys/cLayout.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <array>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
class GUIStyle;
} // namespace TavroEngine

class mbCommonButton;

namespace Tovrin1::Common {

class cCommonButtonBase : public System::Object {
public:
    using GameObjectRef = Obj<TavroEngine::GameObject>;

    // A null param takes the default text parameters.
    void init(const Sys::cTextObjParam* param, const std::string& prefabPath, int32_t leftWid, int32_t centerWid,
              int32_t rightWid, int32_t height);

    GameObjectRef generateObj(const System::String& text, int32_t width, const dTapCB& cb);
    GameObjectRef generateObj(eFont font, const System::String& text, int32_t width, const dTapCB& cb);
    std::vector<GameObjectRef> generateObjs(const std::vector<System::String>& text, int32_t width, const dTapCB& cb);
    std::vector<GameObjectRef> generateObjs(eFont font, const std::vector<System::String>& text, int32_t width,
                                            const dTapCB& cb);

    // The button width for a label measured `labelWid` wide: `width`, or below 1 the caps around the label plus one.
    int32_t widthFor(float labelWid, int32_t width) const;

    static void ArrangeVertical(const std::vector<GameObjectRef>& buttons, Sys::eLayout layout,
                                TavroEngine::Vector3 center, float hei);
    static void ArrangeHorizontal(const std::vector<GameObjectRef>& buttons, Sys::eLayout layout,
                                  TavroEngine::Vector3 center, float wid);

    std::string _PREFAB_PATH;
    float _LEFT_WID = 0, _CENTER_WID = 0, _RIGHT_WID = 0, _HEIGHT = 0;
    GameObjectRef m_prefab;
    Ref<Sys::cTextObj> m_textGen;
    std::array<Ref<cCommonString>, 3> m_strGen;
    int32_t m_width = 0;

protected:
    virtual iCommonButtonBase* getScript(const GameObjectRef& obj) = 0;
    virtual Sys::dButtonReceiverCB getOnButton() = 0;

    GameObjectRef generateButton(const GameObjectRef& text, int32_t width, const dTapCB& cb);
    std::vector<GameObjectRef> generateButtons(const std::vector<GameObjectRef>& texts, int32_t width,
                                               const dTapCB& cb);
    // The bitmap-string generator of `font`; the first for a font outside them.
    Ref<cCommonString> getStrGen(eFont font) const;
    // Sizes one face: caps at the ends of `width` about the centre, the centre part stretched between them.
    void setTransform(const GameObjectArray& parts, float width);
};

class cCommonButton : public cCommonButtonBase {
public:
    static constexpr const char* PREFAB_PATH = "Common/CommonButton/CommonButton.prefab";
    static constexpr int32_t HEIGHT = 60;
    static constexpr const char* WIN_BT1_L = "win_bt1_l";
    static constexpr const char* WIN_BT1_C = "win_bt1_c";
    static constexpr const char* WIN_BT1_R = "win_bt1_r";

    cCommonButton() { init(nullptr); }
    explicit cCommonButton(const Sys::cTextObjParam& param) { init(&param); }
    // False when the common atlas lacks the button parts (logged); such a generator is not kept by Setup.
    bool init(const Sys::cTextObjParam* param);
    bool valid() const { return m_valid; }

    static void Setup();
    static void Remove() { s_inst = nullptr; }
    static GameObjectRef GenerateObj(const System::String& text, int32_t width, const dTapCB& cb) {
        return s_inst != nullptr ? s_inst->generateObj(text, width, cb) : GameObjectRef();
    }
    static std::vector<GameObjectRef> GenerateObjs(const std::vector<System::String>& text, int32_t width,
                                                   const dTapCB& cb) {
        return s_inst != nullptr ? s_inst->generateObjs(text, width, cb) : std::vector<GameObjectRef>();
    }
    static GameObjectRef GenerateObj(eFont font, const System::String& text, int32_t width, const dTapCB& cb) {
        return s_inst != nullptr ? s_inst->generateObj(font, text, width, cb) : GameObjectRef();
    }
    static std::vector<GameObjectRef> GenerateObjs(eFont font, const std::vector<System::String>& text, int32_t width,
                                                   const dTapCB& cb) {
        return s_inst != nullptr ? s_inst->generateObjs(font, text, width, cb) : std::vector<GameObjectRef>();
    }
    static int32_t width() { return s_inst != nullptr ? s_inst->m_width : 0; }

    Obj<mbCommonButton> m_script;
    static inline Ref<cCommonButton> s_inst;

protected:
    iCommonButtonBase* getScript(const GameObjectRef& obj) override;
    Sys::dButtonReceiverCB getOnButton() override;

private:
    bool m_valid = false;
};

class cButtonIcon : public System::Object {
public:
    cButtonIcon(const std::string& texPath, Sys::eLayout layout, float cx, float cy, float z);
    ~cButtonIcon() override;
    void init(const std::string& texPath, Sys::eLayout layout, float cx, float cy, float z);
    // The owner's immediate-mode GUI pass: true when the hit box was clicked (isTap then stays set until reset).
    bool OnGUI();
    bool IsTap() const { return m_isTap; }
    bool isTap() const { return m_isTap; }
    void set_isTap(bool value) { m_isTap = value; }
    void Show(bool f);
    void Destroy();

    Obj<TavroEngine::GameObject> m_obj;
    Sys::eLayout m_layout = Sys::eLayout::CENTER;
    TavroEngine::Rect m_rect;
    bool m_isTap = false;
    Ref<TavroEngine::GUIStyle> m_style;
};

} // namespace Tovrin1::Common
