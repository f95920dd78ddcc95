#pragma once

// The internal calls of the immediate-mode GUI's script classes (Event, GUIUtility, GUIClip, GUIText, GUILayer,
// Graphics.DrawTexture), registered under their script names.
void RegisterGUIBindings();
