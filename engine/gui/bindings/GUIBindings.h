#pragma once

// The internal calls of the immediate-mode GUI's script classes (Event, GUIUtility, GUIClip, GUIText, GUILayer,
// Graphics.DrawTexture), registered under their script names.
// It also registers those of GUI's controls and colours, of GUILayoutUtility's windows and of GUIStyle and
// RectOffset, whose native halves live beside the code they serve (the three below).
void RegisterGUIBindings();
void RegisterGUIControlInternalCalls();
void RegisterGUILayoutInternalCalls();
void RegisterGUIStyleInternalCalls();
