/*
 * Writes and reads 8-bit RGBA pictures through libpng. The public functions check their input, own
 * the file and the buffers, and log failures; the inner ones make the libpng calls and return
 * false when libpng jumps out with an error. The message travels in a std::string owned by the
 * public function, which libpng hands back to the error handler. Pixels stay in one packed block,
 * and libpng gets a table of pointers to its rows.
 */
#include "platform/ios/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>

#include "engine/core/log/Log.h"

namespace ios {
namespace {

// Bounds both directions: a row is at most 16384 * 4 = 65536 bytes and a whole picture at most 1
// GiB, and the sides fit an int.
constexpr int kMaxSide = 16384;

void ReportPngError(const std::string& path, const char* what) {
    std::string message = "PNG " + path + ": " + what;
    ErrorString(message.c_str());
}

// libpng reports through these; the error handler must not return, so it jumps back.
void PngError(png_structp png, png_const_charp message) {
    // The error pointer is the string given when the png struct was created. It must outlive the
    // struct, so it belongs to the caller of the function that calls setjmp.
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text != nullptr)
        *text = message != nullptr ? message : "unknown error";
    // Control comes back at the setjmp test with the value 1, which sends the function into its
    // clean-up branch.
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// The libpng calls live in functions that own no C++ object with a destructor, so the jump
// skips nothing that must be destroyed.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, PngError, PngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // The info test comes first, so a failed allocation skips setjmp and shares the clean-up. On
    // the first pass setjmp gives 0 and the work goes on; any later libpng error lands here again.
    // The png and info pointers are not changed after this line, so their values still hold after
    // the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Captures are written by the hundred in a test run and read back once or twice: the fastest deflate with one
    // fixed row filter (each row less the one above, which suits rendered screens) writes a screen in a quarter of the
    // time libpng's defaults take (every filter tried per row, deflate level 6) and reads back in half, for files
    // about 1.8 times as large. The pixels are the same either way.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the header into width/height; then (when `rows` is set) the converted pixels.
bool ReadImage(FILE* file, png_uint_32* width, png_uint_32* height,
               png_bytep* (*rowsFor)(void*, png_uint_32, png_uint_32), void* target, std::string* error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, PngError, PngWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // Must come before the header is read: a larger picture then fails inside png_read_info,
    // before memory for its pixels is requested.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // From here each source format is brought to four 8-bit channels. The conversions are only
    // registered now; libpng applies them while it decodes the rows. The tests use the colour type
    // and depth of the file, not the converted ones.
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Transparency given as a colour key or palette table becomes a real alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // A picture with neither alpha nor a transparency chunk gets an opaque fourth byte. With such
    // a chunk the step above already supplies it.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Brings the info struct up to date with the registered conversions; without it the row size
    // tested next would be that of the file's own format.
    png_read_update_info(png, info);
    // PrepareRows lays out four bytes per pixel, so a row of another length would not fit its
    // buffer. A picture 100 pixels wide must give 400 here.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4u) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error != nullptr)
            *error = "unexpected row layout";
        return false;
    }
    *width = w;
    *height = h;
    // The buffers are made through a callback once the size is known. They live in the caller's
    // vectors, so an error jump during decoding leaves them to be freed there.
    png_bytep* rows = rowsFor(target, w, h);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct ReadTarget {
    std::vector<uint8_t>* pixels;
    std::vector<png_bytep>* rows;
};

// Sizes the pixel block first and then points each row into it; resizing the block afterwards
// would leave the row pointers dangling. For a width of 100, row 2 starts at byte 800.
png_bytep* PrepareRows(void* target, png_uint_32 width, png_uint_32 height) {
    auto* read = static_cast<ReadTarget*>(target);
    read->pixels->assign(static_cast<size_t>(width) * height * 4u, 0);
    read->rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*read->rows)[y] = read->pixels->data() + static_cast<size_t>(y) * width * 4u;
    return read->rows->data();
}

} // namespace

uint32_t PngImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Widened to size_t before multiplying, so the offset is not computed in int. In a picture 4
    // wide, (2, 1) is pixel 6 and starts at byte 24.
    const uint8_t* p =
        rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
    // Packed by shifts, so the result does not depend on the machine's byte order: bytes 11 22 33
    // 44 (hex) give 0x11223344.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Checks size and data before opening the file, so a refused call leaves an existing file at
// `path` untouched. Extra bytes after the last row are accepted and ignored.
bool WritePngRGBA(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool bottomUp) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        ReportPngError(path, "bad picture size");
        return false;
    }
    size_t rowBytes = static_cast<size_t>(width) * 4u;
    if (rgba.size() < rowBytes * static_cast<size_t>(height)) {
        ReportPngError(path, "fewer pixels than the picture size needs");
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The flip only reorders the pointers, no pixels are copied: with height 3 and `bottomUp`,
        // file rows 0, 1, 2 come from source rows 2, 1, 0.
        int source = bottomUp ? height - 1 - y : y;
        // libpng's row table wants non-const pointers, though writing does not change the pixels.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba.data() + rowBytes * static_cast<size_t>(source));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ReportPngError(path, "cannot be created");
        return false;
    }
    std::string error;
    bool written = WriteRows(file, width, height, rows.data(), &error);
    // Closing flushes what stdio still buffers, so a full disk may show up only here. The file is
    // closed even when writing failed.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        ReportPngError(path, !written ? ("write failed: " + error).c_str() : "write failed when closing");
        return false;
    }
    return true;
}

// Clears `out` first and fills it only at the end, so after a failure it is an empty picture and
// not a partial one.
bool ReadPngRGBA(const std::string& path, PngImage& out) {
    out = PngImage{};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        ReportPngError(path, "cannot be opened");
        return false;
    }
    unsigned char signature[8] = {};
    // Tests the eight signature bytes before libpng is involved, so a file of another kind or a
    // shorter one gets its own message.
    if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        std::fclose(file);
        ReportPngError(path, "not a PNG file");
        return false;
    }
    // libpng has not been told that the signature was consumed, so it expects to read it again
    // from the start.
    std::rewind(file);
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    ReadTarget target{&pixels, &rows};
    png_uint_32 width = 0, height = 0;
    std::string error;
    bool ok = ReadImage(file, &width, &height, PrepareRows, &target, &error);
    std::fclose(file);
    if (!ok) {
        ReportPngError(path, ("corrupt or unreadable: " + error).c_str());
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    // The block is moved, not copied; the row table that points into it is not used after this.
    out.rgba = std::move(pixels);
    return true;
}

} // namespace ios
