/*
 * Decodes the video track of a movie file into packed BGRA frames, one per call. Open builds the
 * whole decoder chain or returns null, so a reader that exists has an open file, a chosen track
 * and a working decoder. CopyNextSample then pulls frames through DecodeInto, which feeds packets
 * to the decoder until a picture comes out and converts it. The first end or failure turns reading
 * off, and later calls return without touching the decoder.
 */
#include "platform/ios/AssetReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "engine/core/log/Log.h"

namespace ios {

// Owns the library objects behind one reader, which keeps the FFmpeg headers out of the class's
// own header.
struct VideoAssetReader::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Index into format->streams, not the track's identifier.
    int stream = -1;
    // Set once the file has no more packets and the decoder was told to give out what it still
    // holds.
    bool draining = false;

    // Each of these calls accepts a pointer that is still null, so Open can drop a half-built Impl
    // at any step and whatever was made so far is released.
    ~Impl() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

bool ReaderFail(std::string* error, const std::string& text) {
    if (error != nullptr)
        *error = text;
    return false;
}

// The decoder library's own words for a failure code: why the step failed.
std::string ReasonOf(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

} // namespace

std::unique_ptr<VideoAssetReader> VideoAssetReader::Open(const std::string& path, std::string* error,
                                                         std::string* failureReason, bool* tracksRead) {
    if (tracksRead != nullptr)
        *tracksRead = false;
    // Fills whichever output strings the caller passed and yields the null result, so each failing
    // step is a single return.
    auto fail = [&](const std::string& text, const std::string& reason) {
        ReaderFail(error, text);
        if (failureReason != nullptr)
            *failureReason = reason;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    if (const int code = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr); code < 0)
        return fail("The file cannot be opened as a movie.", ReasonOf(code));
    if (const int code = avformat_find_stream_info(impl->format, nullptr); code < 0)
        return fail("The movie's tracks cannot be read.", ReasonOf(code));
    // From here on a failure means that the file was readable but cannot be played.
    if (tracksRead != nullptr)
        *tracksRead = true;
    const AVCodec* decoder = nullptr;
    // Picks the track and its decoder together; a negative result is an error code, which ReasonOf
    // can put into words.
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || decoder == nullptr)
        return fail("The movie has no video track that can be decoded.",
                    impl->stream < 0 ? ReasonOf(impl->stream) : "No decoder is known for the video track.");
    impl->codec = avcodec_alloc_context3(decoder);
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    if (impl->codec == nullptr || impl->frame == nullptr || impl->packet == nullptr)
        return fail("The video track's decoder cannot be opened.", ReasonOf(AVERROR(ENOMEM)));
    // The track's parameters, such as size and codec data, must be in the context before
    // avcodec_open2 runs.
    if (const int code = avcodec_parameters_to_context(impl->codec, impl->format->streams[impl->stream]->codecpar);
        code < 0)
        return fail("The video track's decoder cannot be opened.", ReasonOf(code));
    if (const int code = avcodec_open2(impl->codec, decoder, nullptr); code < 0)
        return fail("The video track's decoder cannot be opened.", ReasonOf(code));
    if (impl->codec->width <= 0 || impl->codec->height <= 0)
        return fail("The video track has no picture size.", "The track gives no width or height.");
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<VideoAssetReader>(new VideoAssetReader(std::move(impl)));
}

VideoAssetReader::VideoAssetReader(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
VideoAssetReader::~VideoAssetReader() = default;

int VideoAssetReader::Width() const { return m_Impl->codec->width; }
int VideoAssetReader::Height() const { return m_Impl->codec->height; }

// Prefers the track's own length, counted in its time base: 90000 ticks of 1/30000 s give 3 s. The
// fallback is the container's length in AV_TIME_BASE units, so 2500000 gives 2.5 s. An unknown
// length is negative in FFmpeg and fails both tests.
double VideoAssetReader::Duration() const {
    const AVStream* stream = m_Impl->format->streams[m_Impl->stream];
    if (stream->duration > 0)
        return double(stream->duration) * av_q2d(stream->time_base);
    if (m_Impl->format->duration > 0)
        return double(m_Impl->format->duration) / AV_TIME_BASE;
    return 0.0;
}

std::vector<int> VideoAssetReader::AudioTrackIDs() const {
    std::vector<int> ids;
    for (unsigned i = 0; i < m_Impl->format->nb_streams; ++i) {
        const AVStream* stream = m_Impl->format->streams[i];
        // A container without track identifiers reports 0; the position counted from 1 stands in,
        // so the stream at index 1 gets 2.
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            ids.push_back(stream->id != 0 ? stream->id : int(i) + 1);
    }
    return ids;
}

bool VideoAssetReader::CopyNextSample(VideoSample& sample) {
    if (!m_Reading)
        return false;
    if (!DecodeInto(sample)) {
        m_Reading = false;
        return false;
    }
    return true;
}

// Asks the decoder for a frame first and reads the file only when it wants input, since one packet
// may yield no frame or several. On false, the sample may already be partly overwritten.
bool VideoAssetReader::DecodeInto(VideoSample& sample) {
    Impl& d = *m_Impl;
    for (;;) {
        const int received = avcodec_receive_frame(d.codec, d.frame);
        if (received == 0)
            break;
        if (received == AVERROR_EOF)
            return false;
        if (received != AVERROR(EAGAIN)) {
            ErrorString("Video asset reader: a frame cannot be decoded; reading stops");
            return false;
        }
        // A draining decoder takes no more input, so asking again would never end.
        if (d.draining)
            return false;
        // Feed the decoder the next packet of the video track; the end of the file drains it.
        for (;;) {
            const int read = av_read_frame(d.format, d.packet);
            if (read < 0) {
                d.draining = true;
                // A null packet starts draining: frames held back for reordering still come out
                // before AVERROR_EOF.
                avcodec_send_packet(d.codec, nullptr);
                break;
            }
            const bool ours = d.packet->stream_index == d.stream;
            // Packets of other tracks count as sent, so the loop passes over them. The decoder has
            // just asked for input, so it will not refuse this packet as one too many.
            const int sent = ours ? avcodec_send_packet(d.codec, d.packet) : 0;
            // Released before the result is checked, so the failing path does not keep the
            // packet's data.
            av_packet_unref(d.packet);
            if (sent < 0) {
                ErrorString("Video asset reader: the movie's data cannot be decoded; reading stops");
                return false;
            }
            if (ours)
                break;
        }
    }
    const AVFrame* frame = d.frame;
    if (frame->width <= 0 || frame->height <= 0)
        return false;
    // Reuses the scaler while size and format stay the same and replaces it when they change
    // mid-movie. Source and target sizes are equal, so only the pixel format is converted.
    d.scaler = sws_getCachedContext(d.scaler, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                    frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (d.scaler == nullptr) {
        ErrorString("Video asset reader: the frame's pixel format cannot be converted; reading stops");
        return false;
    }
    sample.width = frame->width;
    sample.height = frame->height;
    // Rows are packed: a 640 x 360 frame has strides of 2560 bytes and needs 921600 bytes.
    sample.pixels.resize(size_t(frame->width) * size_t(frame->height) * 4);
    uint8_t* planes[4] = {sample.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frame->width * 4, 0, 0, 0};
    if (sws_scale(d.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) != frame->height) {
        ErrorString("Video asset reader: a frame was converted short; reading stops");
        return false;
    }
    const AVStream* stream = d.format->streams[d.stream];
    const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // Measured from the track's start time: a timestamp of 9000 with a start of 3000 and a time
    // base of 1/3000 s gives 2 s. A frame without any timestamp gets 0.
    sample.presentationTime = pts != AV_NOPTS_VALUE ? double(pts - start) * av_q2d(stream->time_base) : 0.0;
    av_frame_unref(d.frame);
    return true;
}

} // namespace ios
