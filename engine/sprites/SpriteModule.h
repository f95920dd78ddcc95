#pragma once

// The sprite module: registers the Sprite class in the module table. Call once before the engine starts; further
// calls do nothing.
void InitializeSpriteModule();
