#pragma once

// The sprite module: registers the Sprite and SpriteRenderer classes in the module table. Call once before the
// engine starts; further calls do nothing.
void InitializeSpriteModule();
