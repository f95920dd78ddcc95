#pragma once

#include <set>
#include <string>

// File-system tests and changes. Paths are resolved against the base directory,
// except where noted.

bool IsFileCreated(const std::string& path);      // exists (links followed) and is a regular file
bool IsDirectoryCreated(const std::string& path); // exists and is a directory

// False when a regular file of that name exists; true when the directory exists or
// was created (one level, 0755).
bool CreateDirectory(const std::string& path);

// Names a listing skips: empty, hidden (leading '.'), "cvs" in any case, editor
// backups ending in '~', and names of 4 or more characters ending in ".tmp" in any case.
bool IsIgnoredDirectoryEntry(const char* name);

// Inserts AppendPathName(path as given, entry) for every entry that is not ".",
// "..", ignored, or unfit to be a path component (control characters). The set
// orders byte-wise. False when the directory cannot be opened.
bool ListDirectoryEntries(const std::string& path, std::set<std::string>& entries);

// Deletes an absolute path and everything below it without following links; 0 on
// success, otherwise the first failing call's result.
int DeletePathRecursive(const std::string& absolutePath);
// Refuses the empty path, which would name the base directory itself.
bool DeleteFileOrDirectory(const std::string& path);

// True when some regular file at or below the path holds an advisory lock of
// another owner (or cannot be opened).
bool IsFileOrDirectoryInUse(const std::string& path);

// Renames with both paths exactly as given (not resolved against the base directory).
bool RenameFile(const std::string& from, const std::string& to);
