// Builds the test world: the player's data folder and the asset server's folder with its manifest, from the
// project's readable sources.
//
//   contentbuilder <content folder> <output folder>
#include <cstdio>

#include "tools/contentbuilder/ContentBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
        return 2;
    }
    ContentBuilderStartEngine();
    ContentBuildReport report;
    std::string error;
    const bool ok = BuildContent(argv[1], argv[2], report, error);
    if (ok) {
        std::printf("wrote %zu files to %s\n", report.written.size(), argv[2]);
        for (const std::string& p : report.placeholders)
            std::printf("  placeholder: %s\n", p.c_str());
        for (const std::string& w : report.warnings)
            std::printf("  warning: %s\n", w.c_str());
    } else {
        std::fprintf(stderr, "contentbuilder: %s\n", error.c_str());
    }
    ContentBuilderStopEngine();
    return ok ? 0 : 1;
}
