/*
 * Runs the on-disk store of linked GL program binaries against a real GL ES 2 driver. The fixture
 * points the cache at a temporary folder, and its helpers build one fixed program, work out which
 * file it maps to, and read or overwrite that file. Several tests let a compile produce the file,
 * then check whether the next program came from the file or from the compiler. The cache is
 * reached through static functions and so outlives a single test, which is why it is started in
 * SetUp and shut down in TearDown.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesProgramBinaryCache.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "tests/engine/gfx/GlesTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {

const char* const kProgram = "!!GLES\n"
                             "#ifdef VERTEX\n"
                             "attribute vec4 _glesVertex;\n"
                             "void main() { gl_Position = _glesVertex; }\n"
                             "#endif\n"
                             "#ifdef FRAGMENT\n"
                             "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n"
                             "#endif\n";

class ProgramBinaryCacheTest : public GlesDeviceTest {
protected:
    void SetUp() override {
        GlesDeviceTest::SetUp();
        // GTEST_SKIP in the base fixture returns only from the base's own SetUp, so the skip has
        // to be tested here; without it the extension query would run with no GL context.
        if (IsSkipped())
            return;
        if (!HasGLExtension("GL_OES_get_program_binary"))
            GTEST_SKIP() << "the driver keeps no program binaries";
        ASSERT_TRUE(GlesProgramBinaryCache::Initialize(m_Temp.Path()));
    }
    void TearDown() override {
        // Reverse order of SetUp: the cache goes first, while the device and the temporary folder
        // still exist.
        GlesProgramBinaryCache::Shutdown();
        GlesDeviceTest::TearDown();
    }

    std::unique_ptr<GlslGpuProgramGLES> Create() {
        GpuProgramCreateInfo output;
        return std::unique_ptr<GlslGpuProgramGLES>(
            static_cast<GlslGpuProgramGLES*>(m_Device->CreateGpuProgram(kProgram, output)));
    }
    // The path is rebuilt from the program's own stage texts. The folder is joined without a
    // separator, so GetFolder() has to end in one.
    std::string CacheFile(const GlslGpuProgramGLES& program) {
        return GlesProgramBinaryCache::GetFolder() +
               GlesProgramBinaryCache::FileNameFor(program.GetVertexText(), program.GetFragmentText());
    }
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A file that cannot be opened gives an empty vector, which the size checks in the tests then
    // catch.
    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    TempDirectory m_Temp;
};

// The zeroed struct makes a path that cannot be read report mode 0, so comparisons with 0700 or
// 0600 fail instead of reading stray memory.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

} // namespace

TEST_F(ProgramBinaryCacheTest, LinkedProgramIsStoredPrivatelyAndReloadedWithoutCompiling) {
    std::unique_ptr<GlslGpuProgramGLES> first = Create();
    ASSERT_TRUE(first->IsSupported());
    EXPECT_FALSE(first->IsLoadedFromCache());
    const std::string file = CacheFile(*first);
    EXPECT_EQ(ModeOf(GlesProgramBinaryCache::GetFolder()), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_GT(ReadFile(file).size(), 4u);

    std::unique_ptr<GlslGpuProgramGLES> second = Create();
    EXPECT_TRUE(second->IsSupported());
    EXPECT_TRUE(second->IsLoadedFromCache());
    // A loaded binary is not linked again, so the attribute location bound before the first link
    // must have come back with it. A missing attribute would give -1.
    EXPECT_EQ(glGetAttribLocation(second->GetGLProgram(), "_glesVertex"), 0);
}

TEST_F(ProgramBinaryCacheTest, RefusedOrUnlinkableFilesFallBackToCompilingAndAreRewritten) {
    // The temporary program is destroyed at the end of this statement; the file it stored stays
    // behind.
    const std::string file = CacheFile(*Create());
    const std::vector<uint8_t> good = ReadFile(file);
    ASSERT_GT(good.size(), 8u);
    std::vector<uint8_t> unknownFormat = good;
    // XOR with a non-zero value changes a byte whatever it held, so the four leading format bytes
    // are certain to differ from the driver's while the rest of the file stays intact.
    unknownFormat[0] ^= 0x5A;
    unknownFormat[3] ^= 0x5A;
    // Keeps the real format bytes and the real length, so only the bytes after the format are
    // wrong.
    std::vector<uint8_t> garbage(good.begin(), good.begin() + 4);
    garbage.resize(good.size(), 0xCD);
    // Four format bytes plus kMaxBinaryBytes + 1 bytes of binary: one byte over the limit.
    std::vector<uint8_t> oversized(good.begin(), good.begin() + 4);
    oversized.resize(GlesProgramBinaryCache::kMaxBinaryBytes + 5, 0);
    // The short cases are an empty file, one that ends inside the format, and one with a whole
    // format but no binary after it.
    const std::vector<std::vector<uint8_t>> bad = {{}, {1, 2, 3}, {1, 2, 3, 4}, unknownFormat, garbage, oversized};
    for (const std::vector<uint8_t>& contents : bad) {
        WriteFile(file, contents);
        LogCapture quiet;
        std::unique_ptr<GlslGpuProgramGLES> program = Create();
        EXPECT_TRUE(program->IsSupported()) << contents.size();
        EXPECT_FALSE(program->IsLoadedFromCache()) << contents.size();
        EXPECT_EQ(ReadFile(file).size(), good.size()) << contents.size();
    }
}

TEST_F(ProgramBinaryCacheTest, FileNamesDependOnTextsAndRenderer) {
    const std::string a = GlesProgramBinaryCache::FileNameFor("v", "f");
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a, GlesProgramBinaryCache::FileNameFor("v", "f"));
    // "v" + "f" and "vf" + "" join to the same characters, so the name must also depend on where
    // the vertex text ends.
    EXPECT_NE(a, GlesProgramBinaryCache::FileNameFor("vf", ""));
    EXPECT_NE(a, GlesProgramBinaryCache::FileNameFor("v", "g"));
    GetDeviceCaps().rendererName += " other";
    EXPECT_NE(a, GlesProgramBinaryCache::FileNameFor("v", "f"));
}

TEST_F(ProgramBinaryCacheTest, FolderBehindALinkOrMissingBaseIsRefused) {
    TempDirectory elsewhere;
    const std::string base = m_Temp.Path() + "/linked";
    ASSERT_EQ(mkdir(base.c_str(), 0755), 0);
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (base + "/TavroShaderCache").c_str()), 0);
    // The base folder is real and only the cache folder inside it is a link. The refusal must also
    // switch off the cache that SetUp had enabled.
    EXPECT_FALSE(GlesProgramBinaryCache::Initialize(base));
    EXPECT_FALSE(GlesProgramBinaryCache::IsEnabled());
    EXPECT_FALSE(GlesProgramBinaryCache::Initialize(""));
    // An existing folder with loose permissions is made private.
    const std::string loose = m_Temp.Path() + "/loose";
    ASSERT_EQ(mkdir(loose.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((loose + "/TavroShaderCache").c_str(), 0777), 0);
    EXPECT_TRUE(GlesProgramBinaryCache::Initialize(loose));
    EXPECT_EQ(ModeOf(loose + "/TavroShaderCache"), 0700u);
}

TEST_F(ProgramBinaryCacheTest, NamesThatAreNotHashesAreRefused) {
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    const uint8_t byte = 1;
    for (const char* name : {"../escape", "", "ABCDEF", "a/b"}) {
        EXPECT_FALSE(GlesProgramBinaryCache::Store(name, 0, &byte, 1)) << name;
        EXPECT_FALSE(GlesProgramBinaryCache::Load(name, format, binary)) << name;
    }
}

// Without a file yet the attributes are bound once, by the compile: an attribute past the device's limit is
// reported once.
TEST_F(ProgramBinaryCacheTest, WithoutAFileTheAttributesAreBoundOnlyByTheCompile) {
    // With a limit of 4, _glesVertex at location 0 still fits, while _glesMultiTexCoord1 does not.
    // TearDown restores the saved limit.
    GetDeviceCaps().maxVertexAttributes = 4;
    LogCapture log;
    GpuProgramCreateInfo output;
    std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(
        "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord1;\n"
        "void main() { gl_Position = _glesVertex + _glesMultiTexCoord1; }\n#endif\n"
        "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n",
        output));
    const std::string text = log.Text();
    const std::string message = "Shader uses too many vertex attributes for this platform";
    size_t count = 0;
    for (size_t at = text.find(message); at != std::string::npos; at = text.find(message, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << text;
}
