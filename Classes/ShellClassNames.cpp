/*
 * Sets three class-name pointers to literals before any dynamic initialiser runs.
 */
#include "Classes/ShellClassNames.h"

const char* DelegateClassName = "TavroAppController";
const char* WWWDelegateClassName = "TavroWWWConnectionDelegate";
const char* WWWRequestProviderClassName = "TavroWWWRequestDefaultProvider";
