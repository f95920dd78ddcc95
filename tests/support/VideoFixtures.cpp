/*
 * Encodes solid-colour pictures and silent audio into an mp4 file with FFmpeg's libraries. The
 * streams and their opened encoders come first, because the container header describes them; then
 * the video frames, the audio frames and the trailer. Video and audio share one helper that sends
 * a frame to an encoder and writes whatever packets come out. A single `ok` flag carries the first
 * failure past the remaining steps down to the common cleanup.
 */
#include "tests/support/VideoFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// A null frame tells the encoder that no more input follows, so that it hands out the packets it
// still holds.
bool WriteEncodedPackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    for (;;) {
        const int got = avcodec_receive_packet(codec, packet);
        // The encoder either wants another frame first or has been fully flushed; neither is an
        // error.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            break;
        if (got < 0) {
            ok = false;
            break;
        }
        // Every frame lasts one tick; a last packet without a duration falls outside the mp4 edit list.
        if (packet->duration == 0)
            packet->duration = 1;
        // Encoder ticks become stream ticks: at 10 frames per second, tick 3 is 300 in a stream
        // counting milliseconds.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the loop can reuse it.
        if (av_interleaved_write_frame(format, packet) < 0)
            ok = false;
    }
    av_packet_free(&packet);
    return ok;
}

} // namespace

bool WriteSolidColourMovie(const std::string& path, int width, int height, int framesPerSecond,
                           const std::vector<uint32_t>& frameColours, int audioTracks) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = encoder != nullptr ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* codec = stream != nullptr ? avcodec_alloc_context3(encoder) : nullptr;
    // Each allocation above is tried only if the one before it worked, so this one test covers all
    // three.
    bool ok = codec != nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    if (ok) {
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, framesPerSecond};
        codec->framerate = AVRational{framesPerSecond, 1};
        // Makes each frame a key frame that decodes without its neighbours.
        codec->gop_size = 1;
        codec->flags |= AV_CODEC_FLAG_QSCALE;
        codec->global_quality = FF_QP2LAMBDA * 2; // near-lossless: the tests read colours back
        // Must be set before the encoder opens, since the codec headers then go into the stream
        // parameters copied below instead of into the packets.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        // Only a hint: writing the header may choose another time base, which is why packets are
        // rescaled to the stream's value.
        stream->time_base = codec->time_base;
    }
    // Each audio track is one encoded frame of silence (a track without samples is not written).
    std::vector<AVCodecContext*> audioCodecs;
    std::vector<AVStream*> audioStreams;
    const AVCodec* audioEncoder = audioTracks > 0 ? avcodec_find_encoder(AV_CODEC_ID_MP2) : nullptr;
    for (int i = 0; ok && i < audioTracks; ++i) {
        AVStream* audio = audioEncoder != nullptr ? avformat_new_stream(format, nullptr) : nullptr;
        AVCodecContext* audioCodec = audio != nullptr ? avcodec_alloc_context3(audioEncoder) : nullptr;
        ok = audioCodec != nullptr;
        if (!ok)
            break;
        audioCodec->sample_fmt = AV_SAMPLE_FMT_S16;
        audioCodec->sample_rate = 44100;
        audioCodec->bit_rate = 64000;
        av_channel_layout_default(&audioCodec->ch_layout, 1);
        audioCodec->time_base = AVRational{1, 44100};
        ok = avcodec_open2(audioCodec, audioEncoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(audio->codecpar, audioCodec) >= 0;
        audio->time_base = audioCodec->time_base;
        // Stored even when opening failed, so that the cleanup below frees it.
        audioCodecs.push_back(audioCodec);
        audioStreams.push_back(audio);
    }
    if (ok)
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    if (ok) {
        frame = av_frame_alloc();
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        scaler = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
        ok = ok && scaler != nullptr;
    }
    // Rows are packed without padding, hence the stride of three bytes per pixel: a 4 by 2 picture
    // takes 24 bytes in rows of 12.
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    for (size_t i = 0; ok && i < frameColours.size(); ++i) {
        for (size_t p = 0; p < rgb.size(); p += 3) {
            // 0xFF8000 gives the bytes 255, 128 and 0.
            rgb[p] = uint8_t(frameColours[i] >> 16);
            rgb[p + 1] = uint8_t(frameColours[i] >> 8);
            rgb[p + 2] = uint8_t(frameColours[i]);
        }
        const uint8_t* source[1] = {rgb.data()};
        const int stride[1] = {width * 3};
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame its own copy before the scaler overwrites it.
        ok = av_frame_make_writable(frame) >= 0 &&
             sws_scale(scaler, source, stride, 0, height, frame->data, frame->linesize) == height;
        // Counted in frames: at 10 frames per second, frame 5 is shown at half a second.
        frame->pts = int64_t(i);
        ok = ok && WriteEncodedPackets(codec, format, stream, frame);
    }
    ok = ok && WriteEncodedPackets(codec, format, stream, nullptr);
    for (size_t i = 0; ok && i < audioCodecs.size(); ++i) {
        AVFrame* silence = av_frame_alloc();
        silence->format = audioCodecs[i]->sample_fmt;
        // The encoder sets its frame size when opened, so one full frame of silence can be sized
        // only now.
        silence->nb_samples = audioCodecs[i]->frame_size;
        silence->sample_rate = audioCodecs[i]->sample_rate;
        av_channel_layout_copy(&silence->ch_layout, &audioCodecs[i]->ch_layout);
        ok = av_frame_get_buffer(silence, 0) >= 0;
        if (ok) {
            av_samples_set_silence(silence->data, 0, silence->nb_samples, 1, AV_SAMPLE_FMT_S16);
            silence->pts = 0;
            ok = WriteEncodedPackets(audioCodecs[i], format, audioStreams[i], silence) &&
                 WriteEncodedPackets(audioCodecs[i], format, audioStreams[i], nullptr);
        }
        av_frame_free(&silence);
    }
    if (ok)
        ok = av_write_trailer(format) >= 0;
    sws_freeContext(scaler);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    for (AVCodecContext* audioCodec : audioCodecs)
        avcodec_free_context(&audioCodec);
    // Still null when the file was never opened. It must be closed before the format context that
    // holds it is freed.
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}
