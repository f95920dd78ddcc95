#pragma once

#include <cstdint>
#include <string>

class Animator;

// Registers the native halves of TavroEngine.Animator, AnimationInfo and RuntimeAnimatorController.
void RegisterAnimatorBindings();

// The hash of parameter and state names: the CRC-32 of the UTF-8 bytes up to the first NUL.
int32_t AnimatorStringToHash(const std::string& utf8);

// Formats the text of a failed by-name parameter call (status 1, 2 or 4; empty for 3). Failed parameter calls are
// silent: the entry points format the text and drop it.
std::string FormatAnimatorParameterError(int status, const std::string& name);
