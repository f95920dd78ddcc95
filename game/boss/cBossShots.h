#pragma once

// How a boss behaviour fires the projectile classes it does not define itself. A boss names the class
// ("Tovrin1.Chase.cChaseBullet0011"), fills the settings the class reads before its entry and asks Enter; the
// projectile family registers, once per class, the maker that builds its object with the stage's object, sets
// those settings, runs the class's own EntryDirect and answers the chase object (which the boss then hands to the
// stage's bullet list) and the game object the entry returned. Preload and Unload run the class's static preload
// and unload. A class nobody registered a maker for is reached by its name in the script registry instead: a
// chase-object class of that name, constructed with the stage's object, given the settings its fields of those names
// take, and entered by its registered EntryDirect of the form's parameter count. A class found neither way fires
// nothing (logged once), so a boss keeps fighting without it.
//
// Main thread only. Tests register projectiles of their own.

#include "engine/script/Obj.h"

#include <functional>
#include <string>

namespace TavroEngine {
class GameObject;
class Transform;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseEnemy;
}

// Where and how a projectile enters: its entry's position (lanes, height, course units), the angle or target of
// the entry forms that take one, and the fields the caller sets before the entry.
struct cBossShotArgs {
    // The entry form: (parent, x, y, z), with an angle after them, or with a target (tx, tz).
    enum class Form : int32_t { Plain, Angle, Target };
    Form form = Form::Plain;
    float x = 0, y = 0, z = 0;
    float angle = 0;
    float tx = 0, tz = 0;
    float TOP_Y = 0, LAST_Y = 0, LIFE_SPAN1 = 0, LIFE_SPAN2 = 0, LIFE_SPAN3 = 0, BULLET_SPEED = 0, BOMB_SPEED = 0;
};

class cBossShots {
public:
    using Enemy = Ref<Tovrin1::Chase::cChaseEnemy>;
    struct Maker {
        std::function<void()> preload;
        std::function<void()> unload;
        // Null when the object could not be made; `object` is what its entry returned (null: not placed).
        std::function<Enemy(const Obj<TavroEngine::GameObject>& stage, const Obj<TavroEngine::Transform>& parent,
                            const cBossShotArgs& args, Obj<TavroEngine::GameObject>& object)>
            enter;
        // The thunder ball's hold (m_Wait): while set the ball keeps its place. By name: the bool field m_Wait.
        std::function<void(const Enemy& shot, bool wait)> setWait;
    };

    static void Register(const std::string& className, Maker maker);
    // Registers only when the class has no maker yet (a test's own projectile keeps its place).
    static void RegisterIfAbsent(const std::string& className, Maker maker);
    static void Clear();
    static void Preload(const std::string& className);
    static void Unload(const std::string& className);
    static Enemy Enter(const std::string& className, const Obj<TavroEngine::GameObject>& stage,
                       const Obj<TavroEngine::Transform>& parent, const cBossShotArgs& args,
                       Obj<TavroEngine::GameObject>& object);
    static void SetWait(const std::string& className, const Enemy& shot, bool wait);
};
