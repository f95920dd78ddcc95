#include "Classes/Tavro/VideoPlayer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "platform/ios/GLContext.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceEvents.h"
#include "tests/Classes/ShellTestFixture.h"
#include "tests/support/TextureTexel.h"
#include "tests/support/VideoFixtures.h"

namespace {

struct RecordingVideoDelegate : VideoPlayerDelegate {
    int ready = 0;
    int finished = 0;
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
};

class VideoPlayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_Context = ios::GLContext::Create(ios::kGLApiGLES3);
        ASSERT_NE(m_Context, nullptr);
        ios::GLContext::SetCurrent(m_Context.get());
        m_Movie = m_Temp.Path() + "/colours.mp4";
        ASSERT_TRUE(WriteSolidColourMovie(m_Movie, 32, 16, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
        VideoPlayer::ResetAudioRouteMark();
    }
    void TearDown() override {
        VideoPlayer::ResetAudioRouteMark();
        ios::GLContext::SetCurrent(nullptr);
        m_Context.reset();
        ShellTest::TearDown();
    }
    // Runs the main loop with a timer at `seconds` from now, so the virtual clock stops there.
    static void AdvanceClock(double seconds) {
        const double target = ios::Platform::Get().Now() + seconds - 1e-9;
        ios::RunLoop::Main().PerformAfterDelay(seconds, [] {});
        while (ios::Platform::Get().Now() < target)
            ios::RunLoop::Main().RunOnce();
    }
    // Loads and runs the main loop's turns (keys, then the item) until nothing more is pending.
    static bool Load(VideoPlayer& player, const std::string& url) {
        if (!player.loadVideo(url))
            return false;
        for (int turn = 0; turn < 10 && ios::RunLoop::Main().PendingBlockCount() > 0; ++turn)
            ios::RunLoop::Main().RunOnce();
        return player.readyToPlay();
    }
    // The RGB of a texel of `texture`.
    static uint32_t TexelOf(uintptr_t texture) { return ReadTextureTexelRGB(texture, 3, 4); }
    static void ExpectColourNear(uint32_t actual, uint32_t expected) {
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((actual >> shift) & 0xFF), int((expected >> shift) & 0xFF), 12)
                << std::hex << actual << " against " << expected;
    }

    std::unique_ptr<ios::GLContext> m_Context;
    std::string m_Movie;
};

// Each request reads until the sample it holds is the first one later than the player's time, and shows that one.
TEST_F(VideoPlayerTest, PlaysFramesIntoTexturesOnThePlayerClock) {
    VideoPlayer player;
    RecordingVideoDelegate delegate;
    player.delegate = &delegate;
    ASSERT_TRUE(player.loadVideo("file://" + m_Movie));
    EXPECT_FALSE(player.readyToPlay());
    ios::RunLoop::Main().RunOnce(); // the keys: item and player made, the item not loaded yet
    EXPECT_FALSE(player.readyToPlay());
    ios::RunLoop::Main().RunOnce();
    ASSERT_EQ(delegate.ready, 1);
    EXPECT_NEAR(player.durationSeconds(), 0.4f, 0.01f);
    ASSERT_TRUE(player.playToTexture());
    EXPECT_TRUE(player.isPlaying());
    // Time zero is the time of the last request already: nothing is read yet.
    EXPECT_EQ(player.curFrameTexture(), 0u);

    AdvanceClock(0.05);
    const uint64_t first = player.curFrameTexture();
    ASSERT_NE(first, 0u);
    ExpectColourNear(TexelOf(first), 0x00FF00); // the frame at 0.1, read ahead of 0.05
    EXPECT_EQ(player.videoWidth(), 32);
    // The same player time gives the same texture without reading a frame.
    EXPECT_EQ(player.curFrameTexture(), first);

    AdvanceClock(0.1);
    const uintptr_t second = player.curFrameTexture();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first); // the sampler alternates between its two textures
    ExpectColourNear(TexelOf(second), 0x0000FF);

    // Paused, the clock moves on but the picture does not.
    player.pause();
    AdvanceClock(0.1);
    EXPECT_EQ(player.curFrameTexture(), second);
    player.resume();
    AdvanceClock(0.1); // movie time 0.25: the last frame, at 0.3
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0xFFFFFF);

    while (delegate.finished == 0)
        ios::RunLoop::Main().RunOnce();
    EXPECT_FALSE(player.isPlaying());
    // Past the last sample the sampler goes: no texture from then on.
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_EQ(player.curFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, RemoteAndBrokenMoviesGiveNoTexture) {
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(m_Movie));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.invalid/movie.mp4"));

    VideoPlayer remote;
    ASSERT_TRUE(Load(remote, "https://example.invalid/movie.mp4"));
    testing::internal::CaptureStdout();
    remote.playToTexture();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[prepareReader]Error: non-file url. no video to texture."),
              std::string::npos);
    EXPECT_EQ(remote.curFrameTexture(), 0u);
    // A remote movie plays to a view: the view shows the player, and no reader is made.
    {
        VideoPlayer shown;
        ASSERT_TRUE(Load(shown, "https://example.invalid/movie.mp4"));
        VideoPlayerView view(ios::MakeRect(0, 0, 32, 16));
        // No view: the player plays to a texture, which a remote movie cannot.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(shown.playToView(nullptr));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareReader]Error: non-file url. no video to texture.\n");
        shown.pause();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(shown.playToView(&view));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(view.player(), &shown);
        EXPECT_TRUE(shown.isPlaying());
        EXPECT_EQ(shown.curFrameTexture(), 0u);
        VideoPlayerView other(ios::MakeRect(0, 0, 32, 16));
        ASSERT_TRUE(shown.playToView(&other)); // one view at a time
        EXPECT_EQ(view.player(), nullptr);
        EXPECT_EQ(other.player(), &shown);
        std::optional<VideoPlayer> shortLived;
        shortLived.emplace();
        ASSERT_TRUE(Load(*shortLived, m_Movie));
        ASSERT_TRUE(shortLived->playToView(&view));
        shortLived.reset();
        EXPECT_EQ(view.player(), nullptr); // the player went: the view shows none
    }

    const std::string junk = m_Temp.Path() + "/junk.mp4";
    FILE* file = std::fopen(junk.c_str(), "w");
    std::fputs("not a movie", file);
    std::fclose(file);
    VideoPlayer broken;
    RecordingVideoDelegate delegate;
    broken.delegate = &delegate;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Load(broken, junk));
    std::string out = testing::internal::GetCapturedStdout();
    // The error, then why on its own line (the decoder library's words).
    EXPECT_EQ(out,
              "[prepareAsset]Error: The file cannot be opened as a movie.\nInvalid data found when processing input\n");
    EXPECT_EQ(delegate.ready, 0);
    EXPECT_FALSE(broken.playToTexture());
    EXPECT_FALSE(broken.setAudioVolume(0.5f));

    // A file whose tracks are read but that has no video to play: the asset is not playable.
    const std::string sound = m_Temp.Path() + "/sound.wav";
    file = std::fopen(sound.c_str(), "wb");
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W', 'A', 'V',  'E',  'f', 'm', 't', ' ', 16, 0,
                                 0,   0,   1,   0,   1,  0, 0x44, 0xAC, 0,   0,   0x88, 0x58, 1,   0,   2,   0,   16, 0,
                                 'd', 'a', 't', 'a', 8,  0, 0,    0,    0,   0,   0,    0,    0,   0,   0,   0};
    std::fwrite(wav, 1, sizeof(wav), file);
    std::fclose(file);
    VideoPlayer unplayable;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Load(unplayable, sound));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[prepareAsset]Error: Item cannot be played\n");

    // The item fails to load after the keys did (the file went meanwhile): its error is reported.
    const std::string gone = m_Temp.Path() + "/gone.mp4";
    ASSERT_TRUE(WriteSolidColourMovie(gone, 32, 16, 10, {0xFF0000}));
    VideoPlayer failed;
    failed.delegate = &delegate;
    ASSERT_TRUE(failed.loadVideo(gone));
    ios::RunLoop::Main().RunOnce();
    ASSERT_EQ(std::remove(gone.c_str()), 0);
    testing::internal::CaptureStdout();
    ios::RunLoop::Main().RunOnce();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("[prepareAsset]Error: The file cannot be opened as a movie.\n", 0), 0u) << out;
    EXPECT_FALSE(failed.readyToPlay());
    EXPECT_EQ(delegate.ready, 0);
}

// A second movie on the same player replaces its item: the player is ready again only once the new item is.
TEST_F(VideoPlayerTest, ASecondMovieReplacesTheItemAndIsReadyWhenItsItemIs) {
    const std::string other = m_Temp.Path() + "/wide.mp4";
    ASSERT_TRUE(WriteSolidColourMovie(other, 64, 16, 10, {0x00FF00, 0x00FF00}, 2));
    VideoPlayer player;
    RecordingVideoDelegate delegate;
    player.delegate = &delegate;
    ASSERT_TRUE(Load(player, m_Movie));
    EXPECT_TRUE(player.setAudioVolume(0.5f));
    EXPECT_TRUE(player.audioMix().empty()); // no audio tracks
    ASSERT_TRUE(player.loadVideo(other));
    ios::RunLoop::Main().RunOnce();
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(delegate.ready, 1);
    ios::RunLoop::Main().RunOnce();
    EXPECT_TRUE(player.readyToPlay());
    EXPECT_EQ(delegate.ready, 2);
    EXPECT_EQ(player.videoWidth(), 64);
    EXPECT_NEAR(player.durationSeconds(), 0.2f, 0.01f);
    // Every audio track takes the volume from time zero.
    ASSERT_TRUE(player.setAudioVolume(0.25f));
    const std::vector<VideoPlayer::AudioMixInput> mix = player.audioMix();
    ASSERT_EQ(mix.size(), 2u);
    EXPECT_NE(mix[0].trackID, mix[1].trackID);
    for (const VideoPlayer::AudioMixInput& input : mix) {
        EXPECT_FLOAT_EQ(input.volume, 0.25f);
        EXPECT_EQ(input.time, 0.0);
    }
}

// The audio session's route changes reach every player (from system 6.0 on) and leave a mark that nothing clears:
// from then on each frame request of a stopped player starts it again.
TEST_F(VideoPlayerTest, AnAudioRouteChangeRestartsAStoppedPlayerOnEveryRequest) {
    VideoPlayer player;
    ASSERT_TRUE(Load(player, m_Movie));
    ASSERT_TRUE(player.playToTexture());
    player.curFrameTexture();
    player.pause();
    player.curFrameTexture();
    EXPECT_FALSE(player.isPlaying()); // no change yet
    ios::InputEvent route;
    route.type = ios::InputEvent::Type::kService;
    route.control = "audioRoute";
    ios::DispatchServiceEvent(route); // headphones unplugged
    EXPECT_TRUE(VideoPlayer::AudioRouteChangedMark());
    player.curFrameTexture();
    EXPECT_TRUE(player.isPlaying());
    player.pause();
    player.curFrameTexture();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.durationSeconds() > 0.0f, true);
    player.seekTo(2.7f); // whole seconds
    player.resume();
    EXPECT_TRUE(player.isPlaying());

    // Below 6.0 a player does not observe the route.
    VideoPlayer::ResetAudioRouteMark();
    player.unloadPlayer();
    ios::PlatformOptions options = DefaultOptions();
    options.systemVersion = "5.1";
    Restart(options);
    VideoPlayer older;
    ASSERT_TRUE(Load(older, m_Movie));
    ios::DispatchServiceEvent(route);
    EXPECT_FALSE(VideoPlayer::AudioRouteChangedMark());
}

// An error's failure reason always has its own line, also when the error gives none; a text has no second line.
TEST_F(VideoPlayerTest, ErrorReportsPrintTheFailureReasonOnItsOwnLine) {
    testing::internal::CaptureStdout();
    VideoPlayer::reportError("The operation could not be completed.", "", "prepareAsset");
    VideoPlayer::reportError("The file cannot be opened as a movie.", "Invalid data", "prepareReader");
    VideoPlayer::reportErrorWithString("Item cannot be played", "prepareAsset");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[prepareAsset]Error: The operation could not be completed.\n(null)\n"
              "[prepareReader]Error: The file cannot be opened as a movie.\nInvalid data\n"
              "[prepareAsset]Error: Item cannot be played\n");
}

// The sampler's GL checks are the shell's: the error in hex with the sampler's source and line, and it carries on.
TEST_F(VideoPlayerTest, TheSamplerReportsGLErrorsAsTheShellDoesAndKeepsTheImage) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    CMVideoSampling sampling;
    CMVideoSampling_Initialize(&sampling);
    auto tooWide = std::make_shared<ios::VideoSample>();
    tooWide->width = maxSize + 1;
    tooWide->height = 1;
    tooWide->flipped = true;
    tooWide->pixels.assign(size_t(tooWide->width) * 4, 0x7F);
    int width = 0, height = 0;
    testing::internal::CaptureStdout();
    CMVideoSampling_SampleBuffer(&sampling, tooWide, &width, &height);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("OpenGLES error 0x0501 in Classes/Tavro/CMVideoSampling:76\n"), std::string::npos) << out;
    EXPECT_EQ(width, maxSize + 1);
    EXPECT_EQ(sampling.cvImageBuffer, tooWide); // the image is kept as the frame's
    EXPECT_TRUE(CMVideoSampling_IsFlipped(&sampling));
    CMVideoSampling_Uninitialize(&sampling);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
    EXPECT_FALSE(tooWide.use_count() > 1);
}

// Playing to a texture again goes on from where the player is; a seek takes whole seconds towards zero; a reader
// that cannot be made has no output to add.
TEST_F(VideoPlayerTest, PlayingToATextureAgainGoesOnFromThePlayersTime) {
    VideoPlayer player;
    RecordingVideoDelegate delegate;
    player.delegate = &delegate;
    ASSERT_TRUE(Load(player, m_Movie));
    ASSERT_TRUE(player.playToTexture());
    AdvanceClock(0.05);
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0x00FF00);
    AdvanceClock(0.17);
    ASSERT_TRUE(player.playToTexture());
    // The new reader reads up to the player's time (0.22): the frame ahead of it, not the first again.
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0xFFFFFF);

    player.pause();
    player.seekTo(-0.5f); // 0, not -1
    const double start = ios::Platform::Get().Now();
    player.resume();
    while (delegate.finished == 0)
        ios::RunLoop::Main().RunOnce();
    EXPECT_NEAR(ios::Platform::Get().Now() - start, 0.4, 0.02);

    ASSERT_EQ(std::remove(m_Movie.c_str()), 0);
    testing::internal::CaptureStdout();
    player.playToTexture();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[prepareReader]Error: "), std::string::npos) << out;
    EXPECT_NE(out.find("[prepareReader]Error: canAddOutput returned false\n"), std::string::npos) << out;
    EXPECT_EQ(player.curFrameTexture(), 0u);
}

} // namespace

// A player destroyed while its end and its loads wait on the main run loop is not called back by them.
TEST_F(VideoPlayerTest, APlayerGoneBeforeItsQueuedWorkIsNotCalledBack) {
    RecordingVideoDelegate delegate;
    {
        auto player = std::make_unique<VideoPlayer>();
        player->delegate = &delegate;
        ASSERT_TRUE(Load(*player, "file://" + m_Movie));
        ASSERT_TRUE(player->playToTexture()); // the end is scheduled 0.4 s on
        ASSERT_TRUE(player->loadVideo("file://" + m_Movie)); // and a load is queued
    }
    AdvanceClock(1.0);
    EXPECT_EQ(delegate.finished, 0) << "the gone player's end did not run";
}
