#pragma once

// The internal calls of the immediate-mode GUI's script classes (Event, GUIUtility, GUIClip, GUIText, GUILayer,
// Graphics.DrawTexture), registered under their script names.
// It also registers those of GUI's controls and colours and of GUILayoutUtility's windows, whose native halves live
// beside the code they serve (the two below). Those of GUIStyle, GUIStyleState and RectOffset are queued by the
// styles' own file for every program that links it (the canvas UI uses RectOffset without the GUI module).
void RegisterGUIBindings();
void RegisterGUIControlInternalCalls();
void RegisterGUILayoutInternalCalls();
void RegisterGUIStyleInternalCalls();
