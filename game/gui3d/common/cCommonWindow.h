#pragma once

// Windows of the 2D layer at any size, built from nine sprites of the common atlas (cCommonAtlas): the four corners
// at their pixel size, the four edges and the centre tiled to fill the rest, so the window covers exactly wid x hei.
// Narrower (or lower) than the three full-size parts together, the corners shrink in proportion, the centre column
// (row) takes the rest, and nothing is tiled in that direction. Five styles, each a single generator over
// cCommonWindow2Base (sprites "<body>0" .. "<body>8", row-major from the top left); cCommonDialog puts a text in a
// window of a chosen style, fitted to the text when no size is given; cCommonLine draws a divider line.
//
// The generators exist between their Setup and Remove (cCommon::Setup makes them all); their static GenerateObj
// answers null without an instance. A style whose atlas or parts are missing is not made (the error names the
// part), so its generator answers null too. Window objects carry mbCommonWindow, which frees their mesh with them
// (unless the debug setting isMenuItem is on). Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <array>
#include <cstdint>
#include <string>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cAtlasInfo;
class cTextObj;
class cTextObjParam;
} // namespace Tovrin1::Sys

namespace Tovrin1::Common {

class cCommonAtlas;

enum class eWindowType : int32_t { _01 = 0, _02 = 1, _03 = 2, _04 = 3, _05 = 4 };
enum class eLineKind : int32_t { ONE = 0, TWO = 1 };

class cCommonWindow2Base : public System::Object {
public:
    static constexpr int32_t LT = 0, CT = 1, RT = 2, LM = 3, CM = 4, RM = 5, LB = 6, CB = 7, RB = 8;

    cCommonWindow2Base(const std::string& objName, const std::string& texNameBody);
    cCommonWindow2Base(const std::string& objName, const std::array<std::string, 9>& texName);
    // False when the atlas or one of the parts is missing (logged); such a window cannot be built.
    bool init(const std::string& objName, const std::array<std::string, 9>& texName);
    bool valid() const { return m_atlas != nullptr; }

    Obj<TavroEngine::GameObject> generateObj(float wid, float hei, Sys::eOriginIs originIs);

    Ref<cCommonAtlas> m_atlas;
    std::string m_objName;
    std::array<Ref<Sys::cAtlasInfo>, 9> m_info;
    std::array<int32_t, 3> o_texWid{}, o_texHei{};
    int32_t m_minWid = 0, m_minHei = 0;
    std::array<int32_t, 3> t_texWid{}, t_texHei{};
    std::array<float, 3> p_xPos{}, p_yPos{}, p_wid{}, p_hei{};

    // The part sizes along one direction for a window of `size`: full-size parts, or below the minimum the two
    // outer parts shrunk in proportion (at least 1) and the centre taking the rest. `fill` is the centre part's
    // tiled length (0 when shrunk: the part is one stretched quad).
    static std::array<int32_t, 3> PartSizes(float size, const std::array<int32_t, 3>& full, int32_t minSize,
                                            float& fill);
};

// The five styles; each is a single generator.
template <class Style> class cCommonWindowStyle : public cCommonWindow2Base {
public:
    static void Setup() {
        if (s_inst != nullptr)
            return;
        auto style = MakeRef<Style>();
        if (style->valid())
            s_inst = style;
    }
    static void Remove() { s_inst = nullptr; }
    static Obj<TavroEngine::GameObject> GenerateObj(int32_t wid, int32_t hei, Sys::eOriginIs originIs) {
        return s_inst != nullptr ? s_inst->generateObj(float(wid), float(hei), originIs)
                                 : Obj<TavroEngine::GameObject>();
    }
    static inline Ref<Style> s_inst;

protected:
    cCommonWindowStyle() : cCommonWindow2Base(Style::OBJ_NAME, Style::TEX_NAME_BODY) {}
};

class cCommonWindow : public cCommonWindowStyle<cCommonWindow> {
public:
    static constexpr const char* OBJ_NAME = "CommonWindow";
    static constexpr const char* TEX_NAME_BODY = "NowLoading_Win";
    using cCommonWindowStyle::GenerateObj;
    static Obj<TavroEngine::GameObject> GenerateObj(float wid, float hei, Sys::eOriginIs originIs) {
        return s_inst != nullptr ? s_inst->generateObj(wid, hei, originIs) : Obj<TavroEngine::GameObject>();
    }
    // The close flag and callback are accepted and not used: the window is the same.
    static Obj<TavroEngine::GameObject> GenerateObj(float wid, float hei, Sys::eOriginIs originIs, bool close,
                                                    const Sys::dButtonReceiverCB& closeCB) {
        return s_inst != nullptr ? s_inst->generateObj(wid, hei, originIs, close, closeCB)
                                 : Obj<TavroEngine::GameObject>();
    }
    using cCommonWindow2Base::generateObj;
    Obj<TavroEngine::GameObject> generateObj(float wid, float hei, Sys::eOriginIs originIs, bool,
                                             const Sys::dButtonReceiverCB&) {
        return generateObj(wid, hei, originIs);
    }
};
class cCommonWindow2 : public cCommonWindowStyle<cCommonWindow2> {
public:
    static constexpr const char* OBJ_NAME = "CommonWindow2";
    static constexpr const char* TEX_NAME_BODY = "win_message";
};
class cCommonWindow3 : public cCommonWindowStyle<cCommonWindow3> {
public:
    static constexpr const char* OBJ_NAME = "CommonWindow3";
    static constexpr const char* TEX_NAME_BODY = "win_t";
};
class cCommonWindow4 : public cCommonWindowStyle<cCommonWindow4> {
public:
    static constexpr const char* OBJ_NAME = "CommonWindow4";
    static constexpr const char* TEX_NAME_BODY = "win_con";
};
class cCommonWindow5 : public cCommonWindowStyle<cCommonWindow5> {
public:
    // The stored object name of this style is spelt so.
    static constexpr const char* OBJ_NAME = "CommonWindo5";
    static constexpr const char* TEX_NAME_BODY = "win_m";
};

// A window of the given style; _01 and any value not listed use cCommonWindow.
Obj<TavroEngine::GameObject> GenerateWindow(eWindowType type, int32_t wid, int32_t hei, Sys::eOriginIs originIs);

class cCommonDialog : public System::Object {
public:
    cCommonDialog();
    explicit cCommonDialog(const Sys::cTextObjParam& param);

    // The text inside a window of the style `type`; a size of 0 fits that side to the text plus a margin of the
    // font size on both sides. Null (and no text object left behind) when the window cannot be made.
    Obj<TavroEngine::GameObject> generateObj(const System::String& text, int32_t wid, int32_t hei,
                                             Sys::eOriginIs originIs, eWindowType type);
    // Rewrites the text object made last.
    void ChangeText(const System::String& text);

    static void Setup();
    static void Remove() { s_inst = nullptr; }
    static Obj<TavroEngine::GameObject> GenerateObj(const System::String& text, int32_t wid, int32_t hei,
                                                    Sys::eOriginIs originIs, eWindowType type);
    static Obj<TavroEngine::GameObject> GenerateObj(const System::String& text, Sys::eOriginIs originIs,
                                                    eWindowType type) {
        return GenerateObj(text, 0, 0, originIs, type);
    }

    Ref<Sys::cTextObj> m_textObj;
    Ref<Sys::cTextObjParam> m_param;
    static inline Ref<cCommonDialog> s_inst;
};

class cCommonLine : public System::Object {
public:
    cCommonLine();
    // The sprite "line2" for TWO, "line1" otherwise, repeated along `wid` at its own height.
    Obj<TavroEngine::GameObject> generateObj(eLineKind kind, float wid, Sys::eOriginIs originIs);

    static void Setup() {
        if (s_inst == nullptr)
            s_inst = MakeRef<cCommonLine>();
    }
    static void Remove() { s_inst = nullptr; }
    static Ref<cCommonLine> instance() {
        Setup();
        return s_inst;
    }
    static Obj<TavroEngine::GameObject> GenerateObj(eLineKind kind, float wid, Sys::eOriginIs originIs) {
        return s_inst != nullptr ? s_inst->generateObj(kind, wid, originIs) : Obj<TavroEngine::GameObject>();
    }
    static Obj<TavroEngine::GameObject> GenerateObj(eLineKind kind, int32_t wid, Sys::eOriginIs originIs) {
        return GenerateObj(kind, float(wid), originIs);
    }

    Ref<cCommonAtlas> m_atlas;
    static inline Ref<cCommonLine> s_inst;
};

} // namespace Tovrin1::Common

// Frees the meshes of its window object when the object is destroyed.
class mbCommonWindow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonWindow, TavroEngine::ScriptBehaviour)
    void OnDestroy();
};

// Holds the part objects of a window prefab; no behaviour of its own.
class mbCommonWindow2 : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonWindow2, TavroEngine::ScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_parts;
};
