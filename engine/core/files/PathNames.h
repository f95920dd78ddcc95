#pragma once

#include <string>

// Path names are 8-bit strings with '/' as the separator. These helpers are pure
// string operations except for the base directory, which relative paths are
// resolved against.

// Set during player start-up (the data folder) before other threads use files, and
// cleared at shut-down.
void SetBaseDirectory(const std::string& path);
void ClearBaseDirectory();
const std::string& GetBaseDirectory();

// A path beginning with '/' as it is; any other (the empty one included) appended
// to the base directory.
std::string PathToAbsolutePath(const std::string& path);

// Joins with exactly one '/' at the seam (a doubled slash inside either part stays).
std::string AppendPathName(const std::string& directory, const std::string& name);
// path + "." + extension; path unchanged for an empty extension.
std::string AppendPathExtension(const std::string& path, const std::string& extension);
// The text after the last '.' of the last component; empty when there is none.
std::string GetPathExtension(const std::string& path);
std::string RemovePathExtension(const std::string& path);
std::string GetLastPathComponent(const std::string& path);
std::string GetPathDirectory(const std::string& path);

// Whether a name read from outside (a download, a file, a directory entry) may be
// used as one path component: not empty, not "." or "..", no '/', no NUL and no
// control characters.
bool IsSafeFileName(const std::string& name);
