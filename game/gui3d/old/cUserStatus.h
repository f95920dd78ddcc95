#pragma once

// The player plate of the older 2D-layer screens: name, level, crystals, stamina with its gauge, and kor, read from
// the player's record when the panel is made and at every Reflesh (the values do not follow the record on their
// own). Numbers are bitmap strings (NRODIN1 at size 20) growing right and down from their objects; a value object
// without a mesh of its own gets a string object as its child. The gauge is the prefab's quad, stretched from its
// left edge: 166 design units (and 166 of the 540 texels) when full. Resident across scenes, opened and closed by its
// clips like the other older screen parts. Main thread only.

#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/common/cPanelBase.h"
#include "game/gui3d/old/cOldScreenPart.h"
#include "game/sys/eOriginIs.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tovrin1::Sys {
class cTextObj;
}
class mbUserStatus;

namespace Tovrin1::Common {

class cCommonString;

class cUserStatus : public cPanelBase {
    TAVRO_SCRIPT_CLASS(cUserStatus, cPanelBase)
public:
    static constexpr const char* RES_PATH = "Assets/ABResources/Old/UserStatus/UserStatus.prefab";
    static constexpr int32_t NAME_W = 280, NAME_H = 29;
    static constexpr int32_t TEX_WID = 540, TEX_HEI = 88;
    static constexpr float GAUGE_W = 166;
    // The name is centred on its place; the number strings hang from their top-left corner.
    static constexpr Sys::eOriginIs NAME_ORIGIN_IS = Sys::eOriginIs::CENTER;
    static constexpr Sys::eOriginIs NUM_ORIGIN_IS = Sys::eOriginIs::LEFT_TOP;
    static constexpr int32_t N_U = 88, N_V = 64, N_W = 16, N_H = 24;
    static constexpr int64_t KOR_MAX = 99'999'999'999'999;

    // Setup, Open and Show make the panel; Close, Hide, Reflesh and Remove do nothing without it.
    static void Setup();
    static void Open();
    static void Close();
    static void Show();
    static void Hide();
    static void Reflesh();
    static void Remove();
    static Ref<cUserStatus> instance() { return s_inst; }

    // The texts the setters write (clamped, plain decimal digits).
    static std::string LevelText(int32_t level);
    static std::string CountText(int32_t value);
    static std::string KorText(int64_t kor);

    cUserStatus();
    bool constructed() const { return m_part->obj() != nullptr && m_script != nullptr; }
    const Obj<TavroEngine::GameObject>& obj() const { return m_part->obj(); }
    bool visible() const { return m_part->visible(); }
    bool isOpen() const { return m_part->isOpen(); }
    void setVisible(bool f) { m_part->setVisible(f); }
    void open() { m_part->open(); }
    void close() { m_part->close(); }

    void reflesh();
    void setName(const std::string& name);
    const std::string& name() const { return m_name; }
    void setLevel(int32_t level);
    void setCrystal(int32_t crystal);
    void setStamina(int32_t stamina);
    void setKor(int64_t kor);
    void setGauge(float rate);
    void setNum(const Obj<TavroEngine::GameObject>& obj, const std::string& str);
    // The generators the panel is made with: the numbers' bitmap strings (NRODIN1 at size 20) and the name's text
    // (size 25, centred in its 280 x 29 box).
    Ref<cCommonString> GetGenStr();
    Ref<Sys::cTextObj> GetGenText();
    // The text a value object shows last (for checks and debug pages).
    const std::string& shown(const Obj<TavroEngine::GameObject>& obj) const;
    const Obj<mbUserStatus>& script() const { return m_script; }

private:
    static Ref<cUserStatus> make();
    static std::vector<cRectSpec> RectSpec();

    Ref<cOldScreenPart> m_part;
    Obj<mbUserStatus> m_script;
    Ref<Sys::cTextObj> m_genText;
    Ref<cCommonString> m_genStr;
    // The value objects written so far, their string objects and texts.
    struct Written {
        Obj<TavroEngine::GameObject> target, str;
        std::string text;
    };
    std::array<Written, 4> m_written{};
    Obj<TavroEngine::GameObject> m_nameText;
    std::string m_name;

    static inline Ref<cUserStatus> s_inst;
};

} // namespace Tovrin1::Common

// The prefab's map of value objects.
class mbUserStatus : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbUserStatus, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_crystal, m_gauge, m_kor, m_level, m_name, m_stamina;
};

class mbUserStatusFrame : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbUserStatusFrame, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start();
    void LateUpdate();
    void OnDestroy();

    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
};
