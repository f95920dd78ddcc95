#pragma once

#include <cstdint>
#include <string>

// The engine's preference store over the application's user-defaults database. Keys have every '@' replaced by '_'
// before each access. Integers are written as 64-bit integers and floats as floats, and reads check the stored type:
// a value written as an integer does not read as a float, nor the other way round.
namespace PlayerPrefsIPhone {

// Makes this the store behind `PlayerPrefs`.
void Install();

bool SetInt(const char* key, int32_t value);
bool SetFloat(const char* key, float value);
bool SetString(const char* key, const char* value);
bool GetInt(const char* key, int32_t* value);
bool GetFloat(const char* key, float* value);
bool GetString(const char* key, std::string* value);
bool HasKey(const char* key);
void DeleteKey(const char* key);
// Removes every key the application wrote: the game's, native code's and the engine's own; the system's registered
// values are never removed.
void DeleteAll();
bool Sync();

} // namespace PlayerPrefsIPhone
