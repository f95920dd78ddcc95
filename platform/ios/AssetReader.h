#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ios {

// One decoded video frame (an image buffer): 32-bit BGRA pixels, top row first unless `flipped`.
struct VideoSample {
    double presentationTime = 0.0; // seconds from the start of the movie
    int width = 0;
    int height = 0;
    // Bytes from one row to the next; 0 = packed (width × 4). A camera's rows may carry padding at their end.
    int bytesPerRow = 0;
    // The rows run bottom-up (some cameras deliver them so).
    bool flipped = false;
    std::vector<uint8_t> pixels;

    size_t RowBytes() const { return bytesPerRow > 0 ? size_t(bytesPerRow) : size_t(width) * 4; }
};

// The asset reader of the phone's media framework, for a local movie file's first video track: samples come out in
// presentation order as BGRA. Decoding uses libavformat/libavcodec and libswscale. Main thread only (the video
// player reads one sample at a time as the player's clock passes it).
class VideoAssetReader {
public:
    // Null, with what failed in `error` and why (the decoder library's words) in `failureReason`, when the file
    // cannot be opened or has no decodable video track. `tracksRead` tells which: true when the file and its tracks
    // were read and the movie cannot be played (no video track that can be decoded), false when they were not.
    static std::unique_ptr<VideoAssetReader> Open(const std::string& path, std::string* error = nullptr,
                                                  std::string* failureReason = nullptr, bool* tracksRead = nullptr);
    ~VideoAssetReader();
    VideoAssetReader(const VideoAssetReader&) = delete;
    VideoAssetReader& operator=(const VideoAssetReader&) = delete;

    // The natural size of the video track and the movie's length in seconds (0 when the file does not say).
    int Width() const;
    int Height() const;
    double Duration() const;
    // The track identifiers of the movie's audio tracks, in file order.
    std::vector<int> AudioTrackIDs() const;

    // True until the last sample was read, a read failed or Cancel was called: a failed reader stops for good.
    bool IsReading() const { return m_Reading; }
    // The next sample into `sample` (its pixel buffer is reused); false at the end or on failure (reading stops).
    bool CopyNextSample(VideoSample& sample);
    void Cancel() { m_Reading = false; }

private:
    struct Impl;
    explicit VideoAssetReader(std::unique_ptr<Impl> impl);
    bool DecodeInto(VideoSample& sample);

    std::unique_ptr<Impl> m_Impl;
    bool m_Reading = true;
};

} // namespace ios
