#pragma once

// The tutorial's pointing finger: a prefab ("Prefabs/UI/UI_TutorialIconFingerItem") with one image per direction
// and animated finger images whose position tween makes them tap. Main thread only.

#include <cstdint>

#include "engine/script/api/GameObject.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/List.h"

class UI_TutorialIconFingerItem : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_TutorialIconFingerItem, MyScriptBehaviour)
public:
    enum class Direction : int32_t { Right = 0, Left = 1, Upper = 2, Lower = 3 };
    using ObjectList = System::Collections::Generic::List<Obj<TavroEngine::GameObject>>;

    static constexpr const char* PrefabPath = "Prefabs/UI/UI_TutorialIconFingerItem";

    Ref<ObjectList> iconFingers;      // the animated images
    Ref<ObjectList> directionObjects; // one per Direction, in value order

    // A finger under `parent` at its origin, tapping when `isTween`, pointing to `direction`.
    static Obj<TavroEngine::GameObject> create(const Obj<TavroEngine::GameObject>& parent, bool isTween,
                                               Direction direction);
    void initialize(bool isTween, Direction direction);
};
