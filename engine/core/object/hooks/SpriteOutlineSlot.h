#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"

class GameObject;

// The sprite module lives above physics, so it installs the function that traces the outline of the sprite a game
// object's sprite renderer draws (local-space closed paths). The function answers false, leaving the paths alone,
// when the game object has no sprite renderer or its sprite is missing. Null (the default) when sprites are absent.
using SpriteOutlineFunction = bool (*)(GameObject& gameObject, float detail, int alphaTolerance, bool holeDetection,
                                       std::vector<std::vector<Vector2f>>& paths);
void SetSpriteOutlineFunction(SpriteOutlineFunction function);
SpriteOutlineFunction GetSpriteOutlineFunction();
