#pragma once

// The area menu bar of the older 2D-layer screens (home, mission select, customisation, gacha, friends, etc): a tap
// changes to the area's scene with a fade. The screen's own area and the areas not open (gacha, friends, etc) are
// disabled: shown with their disabled look and deaf. The customisation button wears a "NEW" badge while the weapon,
// ingredient or orbium box holds something new; the badges are worked out again at every show. Resident across
// scenes, opened and closed by its clips like the other older screen parts. Main thread only.

#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/old/cOldScreenPart.h"
#include "game/gui3d/parts/mbCommonButton.h"
#include "platform/runtime/Array.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace TavroEngine {
class Renderer;
}
namespace Tovrin1::Sys {
class cButtonInfo;
}
class mbCommonMenuItem;

namespace Tovrin1::Common {

enum class eCaption : int32_t { NONE = 0, HOME = 1, MISSION = 2, CUSTOM = 3, GACHA = 4, FRIEND = 5, ETC = 6, MAX = 7 };

// A caption's flag is 1 shifted left by the caption's value.
enum class eCaptionFlag : uint32_t {
    NONE = 0,
    HOME = 2,
    MISSION = 4,
    CUSTOM = 8,
    GACHA = 16,
    FRIEND = 32,
    ETC = 64,
    ALL = 126,
};

constexpr eCaptionFlag FlagOf(eCaption cap) {
    const int32_t v = int32_t(cap);
    return v <= 0 || v >= int32_t(eCaption::MAX) ? eCaptionFlag::NONE : eCaptionFlag(1u << v);
}
constexpr eCaptionFlag operator|(eCaptionFlag a, eCaptionFlag b) {
    return eCaptionFlag(uint32_t(a) | uint32_t(b));
}
constexpr eCaptionFlag operator&(eCaptionFlag a, eCaptionFlag b) {
    return eCaptionFlag(uint32_t(a) & uint32_t(b));
}
constexpr eCaptionFlag operator~(eCaptionFlag a) {
    return eCaptionFlag(~uint32_t(a) & uint32_t(eCaptionFlag::ALL));
}

class cCommonMenu : public cOldScreenPart {
public:
    // Answers whether the selection goes on.
    using dSelectCB = std::function<bool(eCaption sel)>;

    static constexpr const char* RES_PATH = "Assets/ABResources/Old/CommonMenu/CommonMenu.prefab";
    static constexpr float TAP_MARGIN = 2.0f;

    // Setup, Open, Show, SetCallback, SetDisableCaption, ShowNew, HideNew, Enable and Disable make the bar first;
    // Close, Hide, IsOpen, IsShow and Remove do nothing (answer false) without it.
    static void Setup();
    static void Open();
    static void Close();
    static void Show();
    static void Hide();
    static void SetCallback(dSelectCB callback);
    // Disables `cap`'s own button and always gacha, friends and etc (the areas not open).
    static void SetDisableCaption(eCaption cap);
    static void ShowNew(eCaption cap);
    static void HideNew(eCaption cap);
    static void Enable();
    static void Disable();
    static bool IsOpen();
    static bool IsShow();
    static void Remove();
    static Ref<cCommonMenu> instance() { return s_inst; }
    // The area scene of a caption: "HomeTop" for every value outside MISSION to ETC.
    static std::string GetSceneName(eCaption cap);

    cCommonMenu();
    bool constructed() const { return m_obj != nullptr; }

    // Also recomputes the badges from the player's boxes.
    void setVisible(bool f) override;
    bool enable() const { return m_enable; }
    void set_enable(bool f) { m_enable = f; }
    const dSelectCB& selectCB() const { return m_selectCB; }
    void set_selectCB(dSelectCB cb) { m_selectCB = std::move(cb); }
    eCaptionFlag disableCaption() const { return m_disableCaption; }
    void setDisableCaption(eCaptionFlag disableFlag);
    eCaptionFlag visibleNew() const { return m_visibleNew; }
    void setVisibleNew(eCaptionFlag visibleFlag);
    bool disableCaption_HasFlag(eCaptionFlag flag) const { return (m_disableCaption & flag) == flag; }
    bool visibleNew_HasFlag(eCaptionFlag flag) const { return (m_visibleNew & flag) == flag; }

    bool buttonCallback(Sys::cButtonInfo& info) override;

private:
    static Ref<cCommonMenu> make();

    dSelectCB m_selectCB;
    // The buttons by caption value; the shipped bar's captions are 1 to 6, so slot 0 stays empty.
    std::array<Obj<mbCommonMenuItem>, size_t(eCaption::MAX)> m_items{};
    eCaptionFlag m_disableCaption = eCaptionFlag::NONE;
    eCaptionFlag m_visibleNew = eCaptionFlag::NONE;
    bool m_enable = true;

    static inline Ref<cCommonMenu> s_inst;
};

} // namespace Tovrin1::Common

// The empty behaviour of the bar's root.
class mbCommonMenu : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonMenu, TavroEngine::ScriptBehaviour)
};

class mbCommonMenuItem : public mbButtonBase {
    TAVRO_SCRIPT_CLASS(mbCommonMenuItem, mbButtonBase)
public:
    static constexpr const char* ANIM_NAME = "ButtonTap";

    // No Start of its own: the base's runs buttonInit() again.
    void Awake();
    void LateUpdate();
    void OnDestroy();
    void buttonInit() override;
    void buttonEffect(float distTime) override;
    void setVisibleNew(bool f);

    Tovrin1::Common::eCaption caption() const { return Tovrin1::Common::eCaption(m_caption); }
    void set_caption(Tovrin1::Common::eCaption c) { m_caption = int32_t(c); }
    const Ref<System::Array<TavroEngine::Vector2>>& texOffset() const { return m_texOffset; }
    // Also hands the offsets to the icon animator, so the next look change uses them.
    void set_texOffset(Ref<System::Array<TavroEngine::Vector2>> offsets);
    bool texIsDisable() const;
    void set_texIsDisable(bool f);
    int32_t texIs() const;
    bool visibleNew() const { return m_visibleNew; }
    void set_visibleNew(bool f) { setVisibleNew(f); }

    // An eCaption value (set in the prefab).
    int32_t m_caption = 0;
    Ref<System::Array<TavroEngine::Vector2>> m_texOffset;
    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    bool m_texIsTouch = false;
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
    Ref<Tovrin1::Common::cAnimButtonTex> m_animButtonTex;
    bool m_animStop = false;
    bool m_visibleNew = false;
    Obj<TavroEngine::Renderer> m_newRen;
};

// The material-colour behaviour of the older parts' plates: the colour is the prefab's (and its clips'); the
// behaviour tints every material below it when it changes.
class mbCommonMenuBack : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonMenuBack, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start();
    void LateUpdate();
    void OnDestroy();

    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
};
