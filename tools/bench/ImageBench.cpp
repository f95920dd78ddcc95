// Software image work against its plain baselines: blitting a 1024x1024 image (same format: a row copy; a format
// change; a bilinear halving) against memcpy of the same bytes, and PNG and JPEG decoding through the engine's
// decoders against the libraries' own direct calls on the same files.
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/gfx/image/Blitter.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"

namespace {

// Measures blits between pixel formats and sizes, then PNG and JPEG decoding, on generated
// 1024-pixel-square images. MakeNoise supplies the pixels for both halves, directly to the blits
// and through the engine's encoders to the decoders. The blit benchmarks differ just in what they
// hand to RunBlit, which owns the destination and the timed loop. PngFile and JpegFile each keep
// one encoded file for the life of the process, so the engine decoder and the library decoder work
// on the same bytes.
constexpr int kSide = 1024;

// Each byte is a ramp that climbs from 0 to 255 over 4096 bytes plus noise of 0 to 7 from the top
// three bits of the seed. The sum wraps at the end of the ramp: byte 4095 with noise 7 gives 262,
// stored as 6. The seed starts at the same value on each call, so a format always yields the same
// image.
Image MakeNoise(int format) {
    Image image(kSide, kSide, format);
    uint32_t seed = 7;
    // Uses the image's own row size, so formats with other pixel widths are filled completely as
    // well.
    const size_t bytes = size_t(image.GetRowBytes()) * kSide;
    for (size_t i = 0; i < bytes; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Smooth enough that the encoders behave as on pictures.
        image.GetImageData()[i] = uint8_t((i % 4096) / 16 + (seed >> 29));
    }
    return image;
}

// Gives a decoder somewhere to write: Prepare sizes the member image as asked and returns a
// reference to it. The target owns the pixels, so it has to outlive the decode call.
class BenchTarget : public ImageDecodeTarget {
public:
    ImageReference Prepare(int width, int height, int format) override {
        image.SetImage(width, height, format, false);
        return image.GetReference();
    }
    Image image;
};

void BM_Memcpy1024(benchmark::State& state) {
    // Both buffers are written here, which keeps first-touch page faults out of the loop. Each
    // copy moves 1024 * 1024 * 4 = 4,194,304 bytes.
    std::vector<uint8_t> a(size_t(kSide) * kSide * 4, 1), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(a.size()));
}
BENCHMARK(BM_Memcpy1024);

// Blits a 1024 x 1024 source into a destination of the given size and format, counting the source's bytes.
void RunBlit(benchmark::State& state, const Image& source, int side, int format, BlitMode mode) {
    Image destination(side, side, format);
    for (auto _ : state)
        destination.GetReference().BlitImage(source.GetReference(), mode);
    // The count is a fixed four bytes for each of the 1024 x 1024 pixels, whatever the formats or
    // the destination size, so the rates of the blit benchmarks compare by source pixel.
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}

void BM_BlitCopy1024(benchmark::State& state) {
    RunBlit(state, MakeNoise(kTexFormatRGBA32), kSide, kTexFormatRGBA32, kBlitCopy);
}
BENCHMARK(BM_BlitCopy1024);

void BM_BlitConvert1024(benchmark::State& state) {
    RunBlit(state, MakeNoise(kTexFormatARGB32), kSide, kTexFormatRGBA32, kBlitCopy);
}
BENCHMARK(BM_BlitConvert1024);

void BM_BlitBilinearHalf1024(benchmark::State& state) {
    // The destination is 512 x 512, a quarter of the pixels that the rate is based on.
    RunBlit(state, MakeNoise(kTexFormatRGBA32), kSide / 2, kTexFormatRGBA32, kBlitBilinear);
}
BENCHMARK(BM_BlitBilinearHalf1024);

// Bytes to floats and back, through the float blitter (ARGB32 is read and written in place).
void BM_BlitBytesToFloat1024(benchmark::State& state) {
    RunBlit(state, MakeNoise(kTexFormatARGB32), kSide, kTexFormatARGBFloat, kBlitCopy);
}
BENCHMARK(BM_BlitBytesToFloat1024);

void BM_BlitFloatToBytes1024(benchmark::State& state) {
    Image source(kSide, kSide, kTexFormatARGBFloat);
    // Prepares the float source before timing starts. The temporary noise image lives until the
    // end of this statement, which is long enough for the blit that reads it.
    source.GetReference().BlitImage(MakeNoise(kTexFormatARGB32).GetReference(), kBlitCopy);
    RunBlit(state, source, kSide, kTexFormatARGB32, kBlitCopy);
}
BENCHMARK(BM_BlitFloatToBytes1024);

const std::vector<uint8_t>& PngFile() {
    // The lambda runs on the first call alone; later calls return the stored bytes.
    static const std::vector<uint8_t> bytes = [] {
        DynamicArray<uint8_t> out;
        ConvertImageToPNGBuffer(MakeNoise(kTexFormatRGBA32).GetReference(), out);
        return std::vector<uint8_t>(out.begin(), out.end());
    }();
    return bytes;
}

const std::vector<uint8_t>& JpegFile() {
    static const std::vector<uint8_t> bytes = [] {
        DynamicArray<uint8_t> out;
        ConvertImageToJPGBuffer(MakeNoise(kTexFormatRGB24).GetReference(), out, 90);
        return std::vector<uint8_t>(out.begin(), out.end());
    }();
    return bytes;
}

void BM_DecodePNGEngine(benchmark::State& state) {
    BenchTarget target;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePNG(PngFile().data(), PngFile().size(), target));
}
BENCHMARK(BM_DecodePNGEngine)->Unit(benchmark::kMillisecond);

void BM_DecodePNGLibrary(benchmark::State& state) {
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (auto _ : state) {
        // The simplified libpng API needs the struct zeroed and its version set before the read
        // begins.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, PngFile().data(), PngFile().size());
        // Has to come between the two calls: beginning the read fills in the file's own format,
        // and finishing it converts to the one set here. ARGB takes four bytes a pixel, as the
        // buffer is sized.
        image.format = PNG_FORMAT_ARGB;
        // A row stride of 0 means tightly packed rows. This call also releases what the begin call
        // allocated.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodePNGLibrary)->Unit(benchmark::kMillisecond);

void BM_DecodeJPEGEngine(benchmark::State& state) {
    BenchTarget target;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJPEG(JpegFile().data(), JpegFile().size(), target));
}
BENCHMARK(BM_DecodeJPEGEngine)->Unit(benchmark::kMillisecond);

void BM_DecodeJPEGLibrary(benchmark::State& state) {
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr error;
        // The error manager has to be in place before the decompressor is created, since creation
        // itself reports through it.
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, JpegFile().data(), static_cast<unsigned long>(JpegFile().size()));
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the
        // next row: row 1 starts at byte 1024 * 3 = 3072. The output sizes are valid only after
        // jpeg_start_decompress.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + size_t(info.output_scanline) * info.output_width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        // Finishing is allowed only once all rows have been read; destroying then frees the
        // decompressor that this iteration created.
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_DecodeJPEGLibrary)->Unit(benchmark::kMillisecond);

} // namespace
