// Writes the game's generated models into a folder (content/models in the tree):
//
//   modelgen <output folder>
//
// The same program gives the same bytes every run; the tools tests check the committed files against it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/modelgen/ModelGen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    for (const modelgen::GeneratedFile& file : modelgen::GenerateAll()) {
        const fs::path path = fs::path(argv[1]) / file.path;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "modelgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
