#pragma once

// Hands the device facts, the received notifications and the on-screen keyboard to the graphics script API's
// device classes (SystemInfo, iPhoneSettings, NotificationServices, TouchScreenKeyboard). Installed with the other
// device services; removing them leaves those classes answering "nothing known".
void InstallGraphicsScriptServices();
void RemoveGraphicsScriptServices();
