#pragma once

class Font;

// The native halves of the script font and text generator (internal calls "TavroEngine.Font::..." and
// "TavroEngine.TextGenerator::..."), registered with the script runtime's start.
void RegisterTextBindings();
// Tells a font's script object that its texture was rebuilt (its texture-rebuilt callback); exceptions are logged.
void InvokeScriptTextureRebuilt(Font& font);
