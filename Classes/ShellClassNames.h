#pragma once

// The names of the classes the shell looks up at run time, kept together in one table: the application controller
// the program entry hands to the application loop (the game's controller writes its own name here as it loads,
// before the entry reads it), the HTTP transport's request delegate (looked up when a request starts) and the
// provider that builds its requests (looked up at the first request and kept). Process-wide, writable before they
// are read; nothing else changes them.
extern const char* DelegateClassName;           // "TavroAppController"
extern const char* WWWDelegateClassName;        // "TavroWWWConnectionDelegate"
extern const char* WWWRequestProviderClassName; // "TavroWWWRequestDefaultProvider"
