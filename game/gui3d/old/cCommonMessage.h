#pragma once

// The message line of the older 2D-layer screens: one line of bitmap-font text on a plate, the screen's caption.
// The prefab's object "Text" marks where the text goes: construction puts a generated text object in its place
// (left edge, centred vertically, so a longer text grows to the right), and each new text is rebuilt in place there;
// the prefab's plate and placeholder give the room a caption has. A prefab without the placeholder keeps its text
// object under the root at the origin (logged). Resident across scenes, opened and closed by its clips.
// mbLineMessage is a stand-alone line of immediate-mode GUI text across the design width. Main thread only.

#include "engine/script/api/Color.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/gui3d/common/cAnimColor.h"
#include "game/gui3d/old/cOldScreenPart.h"
#include "game/sys/eOriginIs.h"

#include <string>

namespace Tovrin1::Sys {
class cTextObj;
}

namespace Tovrin1::Common {

class cCommonMessage : public cOldScreenPart {
public:
    static constexpr const char* RES_PATH = "Assets/ABResources/Old/CommonMessage/CommonMessage.prefab";
    // The line's text hangs from its left edge, halfway down.
    static constexpr Sys::eOriginIs ORIGIN_IS = Sys::eOriginIs::LEFT_MIDDLE;
    static constexpr const char* INITIAL_MESSAGE = "(CommonMessage)";

    // Every static operation but Remove makes the line first.
    static void Setup();
    static void Open();
    static void Close();
    static void Show();
    static void Show(const std::string& message);
    static void Hide();
    static void SetMessage(const std::string& message);
    static void Remove();
    static Ref<cCommonMessage> instance() { return s_inst; }

    cCommonMessage();
    bool constructed() const { return m_obj != nullptr; }

    const std::string& message() const { return m_message; }
    void setMessage(const std::string& message);
    // The generated text object (null before construction or without a text renderer).
    Obj<TavroEngine::GameObject> textObject() const;

private:
    static Ref<cCommonMessage> make();
    void exchangeText();

    Ref<Sys::cTextObj> m_textObj;
    std::string m_message = INITIAL_MESSAGE;

    static inline Ref<cCommonMessage> s_inst;
};

} // namespace Tovrin1::Common

class mbCommonMessageItem : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbCommonMessageItem, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void Start();
    void LateUpdate();
    void OnDestroy();

    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Tovrin1::Common::cAnimMaterialColor> m_animMaterialColor;
};

class mbLineMessage : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLineMessage, TavroEngine::ScriptBehaviour)
public:
    void Awake();
    void OnGUI();
    void setMessage(const System::String& message) { m_message = message; }
    void setVisible(bool f) { m_visible = f; }

    System::String m_message;
    bool m_visible = false;
    TavroEngine::Rect m_rect;
};
