// The software ASTC decoder against the GL driver's own decoder, on the GL ES 3 context: random blocks (valid and
// error blocks alike) are uploaded as a compressed texture, fetched texel by texel into an RGBA8 target and compared
// with what DecodeASTCBlock makes of them. Skipped when the driver lacks the LDR extension.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/AstcDecoder.h"
#include "tests/engine/gfx_es3/Gles3TestContext.h"

namespace {

GLuint CompileAstcTestShader(GLenum type, const char* text) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Every texel of the bound 2D texture, fetched without filtering into a width x height RGBA8 target.
std::vector<uint8_t> FetchTexels(GLuint texture, int width, int height) {
    static const char kVertex[] = "#version 300 es\n"
                                  "void main() {\n"
                                  "  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));\n"
                                  "  gl_Position = vec4(p, 0.0, 1.0);\n"
                                  "}\n";
    static const char kFragment[] = "#version 300 es\n"
                                    "precision highp float;\n"
                                    "uniform highp sampler2D tex;\n"
                                    "out vec4 color;\n"
                                    "void main() { color = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); }\n";
    GLuint program = glCreateProgram();
    GLuint vs = CompileAstcTestShader(GL_VERTEX_SHADER, kVertex), fs = CompileAstcTestShader(GL_FRAGMENT_SHADER, kFragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLuint target = 0, framebuffer = 0, vertexArray = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(program, "tex"), 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 3);
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glUseProgram(0);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return pixels;
}

void SetAstcTestBits(uint8_t* block, int pos, int count, int value) {
    for (int i = 0; i < count; ++i) {
        const int bit = pos + i;
        block[bit >> 3] = uint8_t((block[bit >> 3] & ~(1 << (bit & 7))) | (((value >> i) & 1) << (bit & 7)));
    }
}

} // namespace

TEST(AstcReferenceTest, RandomBlocksDecodeLikeTheDriver) {
    if (!MakeGles3TestContextCurrent())
        GTEST_SKIP() << "no surfaceless EGL with GL ES 3";
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || std::strstr(extensions, "GL_KHR_texture_compression_astc_ldr") == nullptr)
        GTEST_SKIP() << "the driver has no ASTC";
    const struct {
        int block;
        GLenum internalFormat;
    } footprints[] = {{4, 0x93B0}, {5, 0x93B2}, {6, 0x93B4}, {8, 0x93B7}, {10, 0x93BB}, {12, 0x93BD}};
    std::mt19937 random(1234);
    for (const auto& footprint : footprints) {
        const int blocksX = 16, blocksY = 16, b = footprint.block;
        const int width = blocksX * b, height = blocksY * b;
        std::vector<uint8_t> data(size_t(blocksX) * blocksY * 16);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(random());
        // Steer the blocks to the LDR endpoint modes (a driver may decode the HDR ones, which the LDR profile
        // shows as the error colour): one partition with an LDR mode, several partitions sharing one, and a share
        // of common small grids and of void extents; the rest keeps its random partition fields.
        static const int kLdrModes[] = {0, 1, 4, 5, 6, 8, 9, 10, 12, 13};
        for (int i = 0; i < blocksX * blocksY; ++i) {
            uint8_t* block = data.data() + size_t(i) * 16;
            const int mode = kLdrModes[random() % 10];
            if (i % 4 == 0) {
                SetAstcTestBits(block, 11, 2, 0);
                SetAstcTestBits(block, 13, 4, mode);
            } else if (i % 4 == 1) {
                SetAstcTestBits(block, 23, 6, mode << 2);
            }
            if (i % 8 < 3) {
                SetAstcTestBits(block, 0, 2, 2); // low mode bits 10 with bits 8:6 clear: 4 x 2..3 grids
                SetAstcTestBits(block, 6, 3, 0);
                SetAstcTestBits(block, 9, 2, 0); // low precision, one plane
            }
            if (i % 17 == 16) {
                block[0] = 0xFC;
                block[1] = 0xFD; // LDR void extent without extent coordinates
                std::memset(block + 2, 0xFF, 6);
            }
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, footprint.internalFormat, width, height, 0, GLsizei(data.size()),
                               data.data());
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << b;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const std::vector<uint8_t> driver = FetchTexels(texture, width, height);
        glDeleteTextures(1, &texture);

        std::vector<uint8_t> ours(size_t(width) * height * 4);
        ASSERT_TRUE(DecodeASTCImage(data.data(), int64_t(data.size()), width, height, b, b, ours.data()));
        int mismatchedBlocks = 0, valid = 0, ownModeBlocks = 0;
        for (int by = 0; by < blocksY; ++by)
            for (int bx = 0; bx < blocksX; ++bx) {
                bool same = true, error = true;
                size_t firstDiff = 0;
                for (int y = 0; y < b; ++y)
                    for (int x = 0; x < b; ++x) {
                        const size_t at = (size_t(by * b + y) * width + size_t(bx * b + x)) * 4;
                        for (int c = 0; c < 4; ++c)
                            if (std::abs(int(driver[at + c]) - int(ours[at + c])) > 1 && same) {
                                same = false;
                                firstDiff = at;
                            }
                        if (!(ours[at] == 255 && ours[at + 1] == 0 && ours[at + 2] == 255 && ours[at + 3] == 255))
                            error = false;
                    }
                // Blocks whose partitions choose their own endpoint modes may pick an HDR one, which a driver may
                // decode while the LDR profile gives the error colour: those only count when decoded here.
                const uint8_t* raw = data.data() + size_t(by * blocksX + bx) * 16;
                const bool ownModes = ((raw[1] >> 3) & 3) != 0 && ((raw[2] >> 7) | ((raw[3] & 1) << 1)) != 0;
                if (ownModes && error)
                    continue;
                mismatchedBlocks += same ? 0 : 1;
                valid += error ? 0 : 1;
                ownModeBlocks += ownModes ? 1 : 0;
                if (!same && mismatchedBlocks <= 3) {
                    const uint8_t* block = data.data() + size_t(by * blocksX + bx) * 16;
                    std::string hex;
                    for (int i = 0; i < 16; ++i)
                        hex += "0123456789abcdef"[block[i] >> 4], hex += "0123456789abcdef"[block[i] & 15];
                    const size_t at = firstDiff;
                    ADD_FAILURE() << b << "x" << b << " block " << hex << " texel " << (at / 4 % width - bx * b) << "," << (at / 4 / width - by * b) << ": driver " << int(driver[at]) << ","
                                  << int(driver[at + 1]) << "," << int(driver[at + 2]) << "," << int(driver[at + 3])
                                  << " ours " << int(ours[at]) << "," << int(ours[at + 1]) << "," << int(ours[at + 2])
                                  << "," << int(ours[at + 3]);
                }
            }
        EXPECT_EQ(mismatchedBlocks, 0) << b << "x" << b;
        EXPECT_GT(valid, blocksX * blocksY / 16) << "too few decodable blocks to say much";
        EXPECT_GT(ownModeBlocks, 4) << "too few blocks with endpoint modes per partition";
    }
}
