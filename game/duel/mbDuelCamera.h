#pragma once

// The duel camera on the scene object "DuelCamera": two rigs, "MainCamera" and "SubCamera", of which exactly one
// renders and carries the audio listener. Clips (authored per rig under one name) start on both rigs at once and
// the picture goes back to the main rig; the clips cut to the sub rig themselves through mbAnimationKeep's
// relieveCamera event. Positions and fields of view come only from the clips. Main thread.
//
// mbAnimationKeep freezes an animated object where it stands (an event switches it) and hands the picture to the
// other rig; mbLatchRotation pins an object's local pose to the one it had when it was enabled.

#include "engine/script/api/Quaternion.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/duel/mbDuelMotionSet.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class GameObject;
}

// The game's two-valued flag with inverted numbering (stored values and event arguments use these numbers).
enum class FLAG : int32_t { TRUE = 0, FALSE = 1 };
TAVRO_DECLARE_SCRIPT_TYPE(FLAG)

namespace Tovrin1::Duel {

class mbDuelCamera : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCamera, TavroEngine::ScriptBehaviour)
public:
    // The rigs: cached, looked up again once missing or destroyed (a descendant of this object first, so an
    // inactive rig is found too, then the first scene camera of that name); none leaves the cache empty.
    Obj<TavroEngine::GameObject> MainCamera();
    Obj<TavroEngine::GameObject> SubCamera();
    // An immediate cut: the camera and the listener of one rig on, the other's off (the rigs stay active, so both
    // keep animating).
    void changeMain();
    void changeSub();
    void playAnimation(eDemoLabel label) { playAnimationExtension(DemoLabelName(label)); }
    // Back to the main rig, then the clip on each rig that holds it; the name is kept whether or not one did.
    void playAnimationExtension(const std::string& anime_name);
    // The main rig's animation is playing a clip (the sub rig is not asked).
    bool isPlaying();
    // Every clip of both rigs stopped, the main rig live.
    void stop();
    // Time and length of the clip on the live rig (the main rig while its camera is on); 0 for a clip it lacks.
    float getAnimationTime(const std::string& label);
    float getAnimationLength(const std::string& label);
    const std::string& getLastAnimationName() const { return m_LastAnimationName; }
    // The menu layer's listener off (the rigs own the only one), the bloom switch on both rigs, the main rig live.
    void Start();

    // Plays `clip` on the object's animation when it holds the clip; false otherwise.
    static bool playIfHeld(const Obj<TavroEngine::GameObject>& obj, const std::string& clip);

    Obj<TavroEngine::GameObject> m_MainCamera;
    Obj<TavroEngine::GameObject> m_SubCamera;
    std::string m_LastAnimationName = "None";

private:
    Obj<TavroEngine::GameObject> liveRig();
};

class mbAnimationKeep : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbAnimationKeep, TavroEngine::ScriptBehaviour)
public:
    // Animation event: TRUE holds the pose (captured only on the free-to-holding edge), FALSE frees it.
    void setAnimationKeepEnable(FLAG sw);
    // Runs after the frame's animation, so the held pose wins over the clip.
    void LateUpdate();
    // Animation event: the main rig hands the picture to the sub rig and the other way round; any other object
    // changes nothing.
    void relieveCamera();

    FLAG m_Enable = FLAG::FALSE;
    TavroEngine::Quaternion m_Rotation = TavroEngine::Quaternion::identity();
    TavroEngine::Vector3 m_Position;
};

class mbLatchRotation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbLatchRotation, TavroEngine::ScriptBehaviour)
public:
    void OnEnable();
    void LateUpdate();

    TavroEngine::Quaternion latchRotation = TavroEngine::Quaternion::identity();
    TavroEngine::Vector3 latchPosition;
};

} // namespace Tovrin1::Duel
