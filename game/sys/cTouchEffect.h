#pragma once

// The touch effect: a mark that grows and fades where the primary pointer goes down, drawn in front of the 2D layer
// (depth TOUCH_EFFECT). Start makes a pool of POOL_SIZE marks on an object kept across scenes (a second Start keeps
// the pool); Update, once per frame from the game manager, starts a mark at a new press (reusing the oldest when all
// are busy) and ages the marks on real time, so they also run while the game is paused; End destroys the pool. The
// calls do nothing outside Start..End. Main thread only.

#include "engine/script/Obj.h"

#include <array>
#include <cstdint>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {

class cTouchEffect {
public:
    static constexpr int32_t POOL_SIZE = 8;
    static constexpr float LIFE = 0.3f;                 // seconds of real time
    static constexpr float SIZE = 72, START_SCALE = 1.0f / 3, START_ALPHA = 0.6f;

    static void Start();
    static void Update();
    static void End();

    static bool IsStarted() { return s_root != nullptr; }
    static Obj<TavroEngine::GameObject> root() { return s_root; }
    // The mark of pool slot i (null outside Start..End).
    static Obj<TavroEngine::GameObject> mark(int32_t i) { return s_marks[size_t(i)].obj; }

private:
    struct Mark {
        Obj<TavroEngine::GameObject> obj;
        float startTime;
    };
    static void show(Mark& m, float age);

    static inline Obj<TavroEngine::GameObject> s_root;
    static inline std::array<Mark, POOL_SIZE> s_marks{};
};

} // namespace Tovrin1::Common
