#pragma once

// Text objects of the 2D layer: cTextObj lays a string out with the layer's bitmap-font renderer (made through the
// `textRenderer` service slot; without it a text object stays empty and makes no object), configured by a
// cTextObjParam (font, size, box, alignment, spacing and margins relative to the size), into a new object "TextObj"
// carrying mbTextObj, which frees the mesh with the object. The text can later be changed in place or shown only up
// to a number of characters. cTextInput shows what is typed into an invisible immediate-mode GUI field with the
// bitmap font. The default text object behind the static Generate exists between Setup and Remove. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/sys/eOriginIs.h"
#include "game/sys/iTextRenderer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <memory>
#include <string>
#include <utility>

namespace TavroEngine {
class GameObject;
class GUIStyle;
class Mesh;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cTextObjParam : public System::Object {
public:
    static constexpr const char* DEFAULT_FONT_NAME = "Assets/ABResources/Font/font24_x";
    static constexpr int32_t DEFAULT_FONT_SIZE = 24;
    static constexpr float DEFAULT_SPACE_ADVANCE = 0.25f, DEFAULT_LINE_SPACING = 1.0f, DEFAULT_LETTER_SPACING = 0.0f,
                           DEFAULT_TAB_SPACING = 4.0f, DEFAULT_LEFT_MARGIN = 0.0f, DEFAULT_RIGHT_MARGIN = 0.0f;

    cTextObjParam() = default;
    cTextObjParam(int32_t wid, int32_t hei) { init(wid, hei); }
    void init(int32_t w, int32_t h) {
        *this = cTextObjParam();
        wid = w;
        hei = h;
    }
    cTextObjParam(std::string fontName, int32_t fontSize, int32_t wid, int32_t hei, BitmapFont::Align align,
                  BitmapFont::VerticalAlign verticalAlign, float spaceAdvance, float lineSpacing, float letterSpacing,
                  float tabSpacing, float leftMargin, float rightMargin) {
        init(std::move(fontName), fontSize, wid, hei, align, verticalAlign, spaceAdvance, lineSpacing, letterSpacing,
             tabSpacing, leftMargin, rightMargin);
    }
    // Every setting given.
    void init(std::string font, int32_t size, int32_t w, int32_t h, BitmapFont::Align a, BitmapFont::VerticalAlign va,
              float space, float line, float letter, float tab, float left, float right) {
        fontName = std::move(font);
        fontSize = size;
        wid = w;
        hei = h;
        align = a;
        verticalAlign = va;
        spaceAdvance = space;
        lineSpacing = line;
        letterSpacing = letter;
        tabSpacing = tab;
        leftMargin = left;
        rightMargin = right;
    }
    cTextObjParam& operator=(const cTextObjParam& other) = default;
    cTextObjParam(const cTextObjParam& other) = default;

    std::string fontName = DEFAULT_FONT_NAME;
    int32_t fontSize = DEFAULT_FONT_SIZE;
    int32_t wid = 0;
    int32_t hei = 0;
    BitmapFont::Align align = BitmapFont::Align::LEFT;
    BitmapFont::VerticalAlign verticalAlign = BitmapFont::VerticalAlign::TOP;
    float spaceAdvance = DEFAULT_SPACE_ADVANCE;
    float lineSpacing = DEFAULT_LINE_SPACING;
    float letterSpacing = DEFAULT_LETTER_SPACING;
    float tabSpacing = DEFAULT_TAB_SPACING;
    float leftMargin = DEFAULT_LEFT_MARGIN;
    float rightMargin = DEFAULT_RIGHT_MARGIN;
};

class cTextObj : public System::Object {
public:
    explicit cTextObj(const cTextObjParam& p) { init(p); }
    void init(const cTextObjParam& p);

    // A new object per call; null without a text or a renderer.
    Obj<TavroEngine::GameObject> GenerateObj(const System::String& text, eOriginIs originIs);
    void ChangeText(const System::String& text, eOriginIs originIs);
    void ChangeText(const Obj<TavroEngine::GameObject>& obj, const System::String& text, eOriginIs originIs);
    void ChangeText(const Obj<TavroEngine::Mesh>& mesh, const System::String& text, eOriginIs originIs);
    // Writes the text into target's own mesh; a placeholder without a mesh gets the text as its child at its origin,
    // made on the first call and kept in child for the next ones.
    void ChangeTextIn(const Obj<TavroEngine::GameObject>& target, Obj<TavroEngine::GameObject>& child,
                      const System::String& text, eOriginIs originIs);
    void DispPartial(int32_t len);
    // Adds attribute letters ("c#FF0000 e#000000", no brackets) to the attributes every text starts with.
    void readAttr(const System::String& text);
    // Replaces the attributes every text starts with (what readAttr added is gone).
    void setAttr(const BitmapFont::cTextAttr& attr);
    void DeleteObject();

    float textWid() const { return m_textWid; }
    float textHei() const { return m_textHei; }
    int32_t charLength() const { return m_charLength; }
    Obj<TavroEngine::GameObject> obj() const { return m_obj; }

    static void Setup();
    static void Remove() { s_default = nullptr; }
    static Obj<TavroEngine::GameObject> Generate(const System::String& text, eOriginIs originIs);

private:
    void copySizes();

    Ref<iTextRenderer> m_ren;
    Obj<TavroEngine::GameObject> m_obj;
    float m_textWid = 0, m_textHei = 0;
    int32_t m_charLength = 0;
    static inline Ref<cTextObj> s_default;
};

// A bitmap-font text with an invisible GUI text field over it; OnGUI runs in its owner's GUI pass.
class cTextInput : public System::Object {
public:
    cTextInput(int32_t fontSize, int32_t maxLength);
    ~cTextInput() override;
    void setText(const System::String& text);
    System::String text() const { return m_text; }
    void set_text(const System::String& value) { setText(value); }
    Obj<TavroEngine::GameObject> obj() const { return m_obj; }
    float width() const { return m_wid; }
    float height() const { return m_hei; }
    void OnGUI();
    void Destroy();

private:
    int32_t m_maxLength;
    Ref<cTextObj> m_textObj;
    Obj<TavroEngine::GameObject> m_obj;
    float m_wid = 0, m_hei = 0;
    System::String m_text;
    Ref<TavroEngine::GUIStyle> m_guiStyle;
};

} // namespace Tovrin1::Sys

class mbTextObj : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbTextObj, TavroEngine::ScriptBehaviour)
    void OnDestroy();

    // The text last laid out on the object (for the layout check's messages).
    System::String text;
};
