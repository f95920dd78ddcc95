#pragma once

// The internal calls of the immediate-mode GUI's script classes (Event, GUIUtility, GUIClip, GUIText, GUILayer,
// Graphics.DrawTexture), registered under their script names.
// It also registers those of GUI's controls and colours and of GUIStyle and RectOffset, whose native halves live
// beside the controls and styles they serve (the two below).
void RegisterGUIBindings();
void RegisterGUIControlInternalCalls();
void RegisterGUIStyleInternalCalls();
