#pragma once

// The four presentation components of the story chat, each on its own child of the scene object and built from the
// scene (mbSkit): the text window with its name plate and bobbing tap icon (mbChatWindow), the speaker portraits
// that cross-fade on a change of speaker (mbChatCharacter with one cSkitCharacterSingle per portrait), the backdrop
// of vertical plates sliding in from above and below (mbChatScenery), and the skip button (mbChatAttachment). Each
// has open(), close(), isOpening() and isClosing() for a timed animation that Update() advances; the scene waits on
// them. Positions are design units of the screen layout. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/model/eSupporter.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cTextObj;
}

namespace Tovrin1::Skit {

class mbSkit;
using Tovrin1::GM::eSupporter;

class mbChatWindow : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChatWindow, TavroEngine::ScriptBehaviour)
public:
    static constexpr float WINDOW_WIDTH = 816, WINDOW_HEIGHT = 64, OPEN_CLOSE_TIME = 0.125f;

    static Obj<mbChatWindow> createObj(const Obj<mbSkit>& parent);
    // The window's vertical scale `time` seconds into an animation (1 opening, -1 closing).
    static float ScaleAt(float time, int32_t direction);
    // The tap icon's height at a vibration time: two bobs a second, 6 units each way.
    static float TapIconY(float vibrationTime);

    void initialize();
    void setText(const System::String& text);
    void setCharacter(eSupporter id);
    // The line the window shows (its last setText), for tests and the debug pages.
    const System::String& shownText() const { return m_ShownText; }
    void open();
    void close();
    bool isOpening() const { return m_OpenCloseDirection > 0; }
    bool isClosing() const { return m_OpenCloseDirection < 0; }
    void Update();

    Obj<mbSkit> m_Main;
    Obj<TavroEngine::GameObject> m_Window, m_Text, m_TapIcon, m_TapText, m_NamePlate, m_NameText;
    Ref<Tovrin1::Sys::cTextObj> m_TextGen, m_NameTextGen;
    eSupporter m_CurrentCharacterID = eSupporter::None;
    float m_TapIconVibration = 0;
    float m_OpenCloseTime = 0;
    int32_t m_OpenCloseDirection = 0;

private:
    System::String m_ShownText;
};

// One portrait's fade: in, sliding 32 units left and 16 along y into place at depth -101; out, back the same way
// at depth -99. A closed portrait stays active with alpha 0.
class cSkitCharacterSingle : public System::Object {
    TAVRO_SCRIPT_CLASS(cSkitCharacterSingle, System::Object)
public:
    cSkitCharacterSingle() = default;
    explicit cSkitCharacterSingle(const Obj<TavroEngine::GameObject>& target);

    // Design position and alpha of a portrait `time` seconds into a fade.
    static TavroEngine::Vector3 PositionAt(float time, int32_t direction);
    static float AlphaAt(float time, int32_t direction);

    void open();
    void close();
    void stop() { m_MoveDirection = 0; }
    void update();

    Obj<TavroEngine::GameObject> m_Parent;
    Obj<TavroEngine::GameObject> m_Target;
    float m_Time = 0;
    float m_EndTime = 0.25f;
    int32_t m_MoveDirection = 0;
    float m_Xmargin = 32;
    float m_Ymargin = -16;
};

class mbChatCharacter : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChatCharacter, TavroEngine::ScriptBehaviour)
public:
    static constexpr float OPEN_CLOSE_TIME = 0.5f, GOAL_X = 350, GOAL_Y = 570;

    static Obj<mbChatCharacter> createObj(const Obj<mbSkit>& parent);
    void createCharacter(const Obj<mbSkit>& main);
    void changeCharacter(eSupporter id);
    void open();
    void close();
    bool isOpening() const { return m_MoveDirection > 0; }
    bool isClosing() const { return m_MoveDirection < 0; }
    void Update();

    Obj<mbSkit> m_Main;
    std::vector<Obj<TavroEngine::GameObject>> m_Sprites;
    std::vector<Ref<cSkitCharacterSingle>> m_Characters;
    Obj<TavroEngine::GameObject> m_CurrentSprite;
    Ref<cSkitCharacterSingle> m_CurrentCharacter;
    float m_Time = 0;
    int32_t m_MoveDirection = 0;
    eSupporter m_CurrentCharacterID = eSupporter::None;
};

class mbChatScenery : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChatScenery, TavroEngine::ScriptBehaviour)
public:
    static constexpr float SINGLE_MOVE_TIME = 0.125f, MARGIN_TIME = 0.075f, SCALE_Y = 0.85f;

    static Obj<mbChatScenery> createObj(const Obj<mbSkit>& parent);
    // The time the plates take: n x 0.125 + (n - 1) x 0.075 (0 without plates).
    static float EndTime(int32_t plates);
    // Design position of plate `i` `time` seconds into an animation (1 opening, -1 closing).
    static TavroEngine::Vector3 PlatePosition(int32_t i, float time, int32_t direction, float singleWidth);
    // The plate pitch for a screen width in pixels and the layout's GUI scale.
    static float SingleWidth(int32_t screenWidth, float guiScale);

    void Start();
    void createScenery(const Obj<mbSkit>& main);
    void open();
    void close();
    bool isOpening() const { return m_MoveDirection > 0; }
    bool isClosing() const { return m_MoveDirection < 0; }
    void Update();

    Obj<TavroEngine::GameObject> m_Back;
    std::vector<Obj<TavroEngine::GameObject>> m_Plates;
    float m_Time = 0;
    int32_t m_MoveDirection = 0;
    float m_SingleWidth = 228;
    float m_EndTime = 0;
};

class mbChatAttachment : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChatAttachment, TavroEngine::ScriptBehaviour)
public:
    static constexpr float OPEN_CLOSE_TIME = 0.5f;

    static Obj<mbChatAttachment> createObj(const Obj<mbSkit>& parent);
    void createAttachment(const Obj<mbSkit>& main);
    bool isSkipped() const { return m_Skipped; }
    void open();
    void close();
    bool isOpening() const { return m_MoveDirection > 0; }
    bool isClosing() const { return m_MoveDirection < 0; }
    void Update();

    Obj<mbSkit> m_Main;
    Obj<TavroEngine::GameObject> m_SkipButton;
    bool m_Skipped = false;
    float m_Time = 0;
    int32_t m_MoveDirection = 0;
};

} // namespace Tovrin1::Skit
