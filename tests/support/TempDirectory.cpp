/*
 * Creates a uniquely named directory and deletes it with its owner.
 */
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    m_Path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_Path, error);
}
