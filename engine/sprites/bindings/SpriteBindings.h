#pragma once

// The native halves of the script sprite ("TavroEngine.Sprite::...") and of "TavroEngine.Sprites.DataUtility",
// registered with the script runtime's start.
void RegisterSpriteBindings();
