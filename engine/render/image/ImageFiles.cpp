/*
 * Turns PNG and JPEG bytes into pixel rows and image views back into file bytes, with memory as
 * the library's source and destination. A public function checks its arguments, then hands over to
 * an inner function that owns the libpng or libjpeg object for one call. Library errors jump back
 * to a setjmp point in that inner function, which destroys the object and returns false. When
 * decoding, the header is read and checked before the target is asked for a view, and rows go in
 * from the last view row upwards. When encoding, the view is first blitted into a plain byte
 * format, encoded into a scratch array, and appended to the caller's array only on success.
 */
#include "engine/render/image/ImageFiles.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>

#include "engine/core/files/File.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"

namespace {

// ---- JPEG ----

struct JpegErrorManager {
    // Must stay the first member: the library holds a pointer to it, and JpegErrorExit casts that
    // pointer back to the whole struct to find the jump buffer.
    jpeg_error_mgr base;
    std::jmp_buf recovery;
};

void JpegErrorExit(j_common_ptr info) {
    // The message goes through the manager's output routine (silent here), then back to the recovery point of the
    // call that owns the decompressor; the library's exit would end the process.
    (*info->err->output_message)(info);
    // The jump makes setjmp return 1 in the function that armed it, so that function must still be
    // running. It skips everything between, so code after a failing library call does not run.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->recovery, 1);
}
void JpegSilentOutput(j_common_ptr) {}

// The memory source: the block itself, and the end-of-image marker handed out once the block is used up.
struct JpegMemorySource {
    // First for the same reason as in the error manager: info->src is cast back to
    // JpegMemorySource when the marker is needed.
    jpeg_source_mgr base;
    JOCTET endMarker[2];
};

// Serves as both the start and the end callback, since SetupJPEGMemorySource has already set the
// read position and there is nothing to release.
void JpegSourceNothing(j_decompress_ptr) {}

boolean JpegFillInput(j_decompress_ptr info) {
    // Only called when the data is exhausted: a truncated file ends as if its end marker had been read, so the
    // rows decoded so far stay.
    auto* source = reinterpret_cast<JpegMemorySource*>(info->src);
    WARNMS(info, JWRN_JPEG_EOF);
    source->endMarker[0] = 0xFF;
    source->endMarker[1] = JPEG_EOI;
    // The marker bytes live in the source struct, not on this stack, because the library reads
    // them after the callback has returned.
    source->base.next_input_byte = source->endMarker;
    source->base.bytes_in_buffer = 2;
    // TRUE means bytes are available, so the library carries on and does not suspend.
    return TRUE;
}

void JpegSkipInput(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // A skip may reach past the end of the block. With 4 bytes left and a count of 10, 6 remain
    // after the first refill; further refills give 2 marker bytes each, and the loop stops when 2
    // are wanted and 2 are there. The refill resets the read pointer, so it need not be advanced
    // here.
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        (*source->fill_input_buffer)(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

} // namespace

void SetupJPEGMemorySource(jpeg_decompress_struct* info, const uint8_t* data, size_t size) {
    // A null src marks a decompressor that has no source yet; a later call reuses the struct. Any
    // src already present must come from this function, because the callbacks cast it to
    // JpegMemorySource. The error manager must be in place beforehand, as the allocation can fail
    // through it.
    if (info->src == nullptr)
        info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegMemorySource)));
    jpeg_source_mgr* source = info->src;
    source->init_source = JpegSourceNothing;
    source->fill_input_buffer = JpegFillInput;
    source->skip_input_data = JpegSkipInput;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = JpegSourceNothing;
    // The bytes are read in place and not copied, so the block must outlive the decompression.
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}

namespace {

// Only trivially destructible state lives in the frames a longjmp crosses.
bool DecodeJPEGRows(const uint8_t* data, size_t size, ImageDecodeTarget& target) {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegSilentOutput;
    // Armed before the decompressor is created, because creation can already report an error.
    // Every later library error in this function lands here.
    if (setjmp(error.recovery)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    SetupJPEGMemorySource(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Checked straight after the header, before jpeg_start_decompress sets up its working buffers
    // for the image size.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > unsigned(kMaxDecodedImageSide) ||
        info.image_height > unsigned(kMaxDecodedImageSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    // The library's default output is one component for grey and three for colour. Four-component
    // CMYK output has no conversion here and is refused.
    if (components != 1 && components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int width = int(info.output_width), height = int(info.output_height);
    // The view must match the request exactly, because the row loop writes width * 3 bytes into
    // each of height rows without further checks.
    const ImageReference view = target.Prepare(width, height, kTexFormatRGB24);
    if (!view.data || view.width != width || view.height != height || view.format != kTexFormatRGB24) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // One decoded row, in the image pool, so the library frees it along with the decompressor's
    // other memory.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(width * components), 1);
    // The file's first row goes to the highest row index: for a height of 4 the rows are written
    // in the order 3, 2, 1, 0.
    int r = height - 1;
    while (info.output_scanline < info.output_height && r >= 0) {
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
        uint8_t* out = view.data + int64_t(r) * view.rowBytes;
        const uint8_t* in = row[0];
        if (components == 3) {
            std::memcpy(out, in, size_t(width) * 3);
        } else {
            // Grey is repeated into three bytes, since the target was promised RGB24: a sample of
            // 90 becomes 90, 90, 90.
            for (int x = 0; x < width; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
        }
        --r;
    }
    // The library raises an error here if rows are still unread, so leaving the loop early ends in
    // the recovery branch and returns false.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The destination manager and its chunk, made once per compressor in the library's permanent pool: full chunks are
// appended as they fill, and the terminate callback records how much of the last one is used (65535 minus the free
// bytes), which the encoder appends after finishing.
struct JpegDestination {
    // First member, so that the callbacks can cast info->dest back to the whole struct.
    jpeg_destination_mgr base;
    DynamicArray<uint8_t>* out;
    size_t finalCount;
    bool outOfMemory; // a chunk could not be appended: the encode fails once the library is done
    uint8_t chunk[65535];
};

void JpegInitDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<JpegDestination*>(info->dest);
    dest->base.next_output_byte = dest->chunk;
    dest->base.free_in_buffer = sizeof(dest->chunk);
}
boolean JpegEmptyOutput(j_compress_ptr info) {
    auto* dest = reinterpret_cast<JpegDestination*>(info->dest);
    // The library calls this when the chunk is full, so its whole size is appended whatever the
    // free count says. A failed append is only noted; the chunk is reused and encoding runs on to
    // its normal end.
    if (dest->out->insert(dest->out->end(), dest->chunk, dest->chunk + sizeof(dest->chunk)) == nullptr)
        dest->outOfMemory = true;
    dest->base.next_output_byte = dest->chunk;
    dest->base.free_in_buffer = sizeof(dest->chunk);
    return TRUE;
}
void JpegTermDestination(j_compress_ptr info) {
    auto* dest = reinterpret_cast<JpegDestination*>(info->dest);
    dest->finalCount = sizeof(dest->chunk) - dest->base.free_in_buffer;
}

bool EncodeJPEGRows(const ImageReference& rgb, DynamicArray<uint8_t>& out, int quality) {
    jpeg_compress_struct info;
    JpegErrorManager error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    error.base.output_message = JpegSilentOutput;
    // Chunks appended before an error stay in `out`, which is why the caller passes a scratch
    // array.
    if (setjmp(error.recovery)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    auto* dest = static_cast<JpegDestination*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(JpegDestination)));
    dest->out = &out;
    dest->finalCount = 0;
    dest->outOfMemory = false;
    dest->base.init_destination = JpegInitDestination;
    dest->base.empty_output_buffer = JpegEmptyOutput;
    dest->base.term_destination = JpegTermDestination;
    info.dest = &dest->base;
    info.image_width = JDIMENSION(rgb.width);
    info.image_height = JDIMENSION(rgb.height);
    info.input_components = 3;
    // The input colour space has to be set before jpeg_set_defaults, which derives the component
    // setup from it. The defaults also set a quality, so jpeg_set_quality comes after them.
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int r = rgb.height - 1; r >= 0; --r) {
        JSAMPROW row = rgb.data + int64_t(r) * rgb.rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The terminate callback runs inside jpeg_finish_compress, so finalCount is valid only from
    // here on. For 70000 encoded bytes, one full chunk of 65535 is already appended and finalCount
    // is 4465. The chunk lies in the compressor's pool, so this must precede the destroy call.
    const bool whole =
        !dest->outOfMemory && out.insert(out.end(), dest->chunk, dest->chunk + dest->finalCount) != nullptr;
    jpeg_destroy_compress(&info);
    return whole;
}

// ---- PNG ----

struct PngReadCursor {
    const uint8_t* data;
    size_t remaining;
};

// Supplies exactly the bytes libpng asks for or raises an error. png_error does not return, so a
// short block never reaches the copy, and a truncated PNG fails as a whole.
void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* cursor = static_cast<PngReadCursor*>(png_get_io_ptr(png));
    if (count > cursor->remaining)
        png_error(png, "Read past the end of the data");
    std::memcpy(out, cursor->data, count);
    cursor->data += count;
    cursor->remaining -= count;
}
void PngIgnoreWarning(png_structp, png_const_charp) {}

// `rows` lives in the caller's frame, so no destructor is skipped when libpng jumps back here; it is sized to the
// image's height once the header is read and freed when the caller returns.
bool DecodePNGRows(const uint8_t* data, size_t size, ImageDecodeTarget& target, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngIgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // Both a failed info allocation and any later png_error, including those raised in this
    // function, take this branch. The info pointer may be null here, hence the test in the destroy
    // call.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxDecodedImageSide, kMaxDecodedImageSide);
    PngReadCursor cursor{data, size};
    png_set_read_fn(png, &cursor, PngRead);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (height > png_uint_32(kMaxDecodedImageSide))
        png_error(png, "Too many rows");
    rows.resize(height);
    // From here the transforms bring any PNG layout to four bytes per pixel in ARGB order: 16-bit
    // samples are cut to 8, packed ones are spread to a byte each, palette and grey become RGB,
    // and a tRNS chunk becomes alpha.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    // Affects only images still without alpha and gives them an opaque first byte, so a grey
    // sample of 0x80 ends as FF 80 80 80.
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double gamma = 0;
    // Samples are corrected only when libpng reports a file gamma. A file gamma of 0.5 gives 2.0 *
    // 0.5 = 1 and leaves them unchanged.
    if (png_get_gAMA(png, info, &gamma))
        png_set_gamma(png, 2.0, gamma);
    // Has to come before png_read_update_info, like the transforms, so that the row size checked
    // below describes the final layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "Unexpected row size");
    const ImageReference view = target.Prepare(int(width), int(height), kTexFormatARGB32);
    if (!view.data || view.width != int(width) || view.height != int(height) || view.format != kTexFormatARGB32)
        png_error(png, "The target refused the image");
    // The row pointers lead straight into the target, bottom-up: with a height of 4, file row 0
    // goes to view row 3.
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = view.data + int64_t(height - 1 - i) * view.rowBytes;
    // An interlaced image takes several passes over the same rows, each adding pixels to what the
    // earlier ones left there.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows.data(), nullptr, height);
    // Reads on to the end chunk. Data that stops before it still fails the decode, although the
    // target already holds the pixels.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<DynamicArray<uint8_t>*>(png_get_io_ptr(png));
    // On failure png_error jumps to the recovery point in EncodePNGRows, which returns false.
    if (out->insert(out->end(), data, data + count) == nullptr)
        png_error(png, "Out of memory for the encoded bytes");
}
// An empty callback is passed instead of null, because libpng would otherwise use its default
// flush and treat the array pointer as a FILE.
void PngFlush(png_structp) {}

// Rows are written without conversion, so the view must be RGB24, BGR24 or RGBA32; a format other
// than the first two is declared as RGBA.
bool EncodePNGRows(const ImageReference& image, DynamicArray<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_compression_level(png, 1);
    const bool rgb = image.format == kTexFormatRGB24 || image.format == kTexFormatBGR24;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int r = image.height - 1; r >= 0; --r)
        png_write_row(png, image.data + int64_t(r) * image.rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool DecodeJPEG(const uint8_t* data, size_t size, ImageDecodeTarget& target) {
    // A JPEG starts with the start-of-image marker; anything else is left to the other decoders quietly.
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    return DecodeJPEGRows(data, size, target);
}

bool DecodePNG(const uint8_t* data, size_t size, ImageDecodeTarget& target) {
    // The signature is only looked at here. The read cursor still starts at byte 0, so libpng
    // reads these 8 bytes again itself.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    std::vector<png_bytep> rows;
    return DecodePNGRows(data, size, target, rows);
}

bool ConvertImageToPNGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out) {
    if (!image.data || image.width <= 0 || image.height <= 0)
        return false;
    // BGR24 is written as stored (three bytes, RGB colour type); everything else through RGB24 or RGBA32.
    const int format = image.format == kTexFormatBGR24                                   ? kTexFormatBGR24
                       : image.format == kTexFormatRGB24 || image.format == kTexFormatRGB565 ? kTexFormatRGB24
                                                                                          : kTexFormatRGBA32;
    Image converted(image.width, image.height, format);
    converted.GetReference().BlitImage(image, kBlitCopy);
    // Encoded apart and appended whole, so a failure leaves `out` as it was.
    DynamicArray<uint8_t> bytes(out.get_label());
    bytes.reserve(4096);
    if (!EncodePNGRows(converted.GetReference(), bytes) || bytes.empty())
        return false;
    return out.insert(out.end(), bytes.begin(), bytes.end()) != nullptr;
}

bool ConvertImageToJPGBuffer(const ImageReference& image, DynamicArray<uint8_t>& out, int quality) {
    if (!image.data || image.width <= 0 || image.height <= 0)
        return false;
    // JPEG carries no alpha, so the view is first brought to RGB24, the three-byte layout
    // EncodeJPEGRows declares to the library.
    Image rgb(image.width, image.height, kTexFormatRGB24);
    rgb.GetReference().BlitImage(image, kBlitCopy);
    DynamicArray<uint8_t> bytes(out.get_label());
    if (!EncodeJPEGRows(rgb.GetReference(), bytes, quality))
        return false;
    return bytes.empty() || out.insert(out.end(), bytes.begin(), bytes.end()) != nullptr;
}

bool ConvertImageToPNGFile(const ImageReference& image, const std::string& path) {
    DynamicArray<uint8_t> bytes;
    // Encoding finishes before the path is used, so a failed encode leaves an existing file alone.
    if (!ConvertImageToPNGBuffer(image, bytes))
        return false;
    return WriteBytesToFile(bytes.data(), bytes.size(), path);
}

const char* GetPNGLibraryVersion() {
    return png_get_libpng_ver(nullptr);
}
