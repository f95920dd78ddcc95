#include "Classes/Tavro/VideoPlayer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "platform/ios/GLContext.h"
#include "platform/ios/RunLoop.h"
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
    }
    void TearDown() override {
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

TEST_F(VideoPlayerTest, PlaysFramesIntoTexturesOnThePlayerClock) {
    VideoPlayer player;
    RecordingVideoDelegate delegate;
    player.delegate = &delegate;
    ASSERT_TRUE(player.loadVideo("file://" + m_Movie));
    EXPECT_FALSE(player.readyToPlay());
    ios::RunLoop::Main().RunOnce();
    ASSERT_EQ(delegate.ready, 1);
    EXPECT_NEAR(player.durationSeconds(), 0.4f, 0.01f);
    ASSERT_TRUE(player.playToTexture());
    EXPECT_TRUE(player.isPlaying());

    const uintptr_t first = player.curFrameTexture();
    ASSERT_NE(first, 0u);
    ExpectColourNear(TexelOf(first), 0xFF0000);
    EXPECT_EQ(player.videoWidth(), 32);
    // The same player time gives the same texture without reading a frame.
    EXPECT_EQ(player.curFrameTexture(), first);

    AdvanceClock(0.15);
    const uintptr_t second = player.curFrameTexture();
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first); // the sampler alternates between its two textures
    ExpectColourNear(TexelOf(second), 0x00FF00);

    // Paused, the clock moves on but the picture does not.
    player.pause();
    AdvanceClock(0.1);
    EXPECT_EQ(player.curFrameTexture(), second);
    player.resume();
    AdvanceClock(0.1); // movie time 0.25: the third frame
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0x0000FF);

    while (delegate.finished == 0)
        ios::RunLoop::Main().RunOnce();
    EXPECT_FALSE(player.isPlaying());
    // The last frame is shown once more; after it the reader and the sampler are gone.
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0xFFFFFF);
    EXPECT_EQ(player.curFrameTexture(), 0u);
    EXPECT_EQ(player.curFrameTexture(), 0u);
}

TEST_F(VideoPlayerTest, RemoteAndBrokenMoviesGiveNoTexture) {
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture(m_Movie));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.invalid/movie.mp4"));

    VideoPlayer remote;
    ASSERT_TRUE(remote.loadVideo("https://example.invalid/movie.mp4"));
    ios::RunLoop::Main().RunOnce();
    ASSERT_TRUE(remote.readyToPlay());
    testing::internal::CaptureStdout();
    remote.playToTexture();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[prepareReader]Error: non-file url. no video to texture."),
              std::string::npos);
    EXPECT_EQ(remote.curFrameTexture(), 0u);
    // A remote movie plays to a view: the view shows the player, and no reader is made.
    {
        VideoPlayer shown;
        ASSERT_TRUE(shown.loadVideo("https://example.invalid/movie.mp4"));
        ios::RunLoop::Main().RunOnce();
        VideoPlayerView view(ios::MakeRect(0, 0, 32, 16));
        EXPECT_FALSE(shown.playToView(nullptr));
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
        shortLived->loadVideo(m_Movie);
        ios::RunLoop::Main().RunOnce();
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
    broken.loadVideo(junk);
    ios::RunLoop::Main().RunOnce();
    const std::string out = testing::internal::GetCapturedStdout();
    // The error, then why on its own line (the decoder library's words).
    EXPECT_NE(out.find("[prepareAsset]Error: The file cannot be opened as a movie.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Invalid data found when processing input\n"), std::string::npos) << out;
    EXPECT_EQ(delegate.ready, 0);
    EXPECT_FALSE(broken.playToTexture());
}

TEST_F(VideoPlayerTest, AnAudioRouteChangeRestartsAStoppedPlayerOnce) {
    VideoPlayer player;
    player.loadVideo(m_Movie);
    ios::RunLoop::Main().RunOnce();
    ASSERT_TRUE(player.playToTexture());
    player.curFrameTexture();
    player.pause();
    VideoPlayer::audioRouteChanged();
    player.curFrameTexture();
    EXPECT_TRUE(player.isPlaying());
    // Paused again by the user: the old mark does not start it on every later frame.
    player.pause();
    player.curFrameTexture();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.durationSeconds() > 0.0f, true);
    player.seekTo(2.7f); // whole seconds
    player.resume();
    EXPECT_TRUE(player.isPlaying());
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
    player.loadVideo(m_Movie);
    ios::RunLoop::Main().RunOnce();
    ASSERT_TRUE(player.playToTexture());
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0xFF0000);
    AdvanceClock(0.22);
    ASSERT_TRUE(player.playToTexture());
    ExpectColourNear(TexelOf(player.curFrameTexture()), 0x0000FF); // the third frame, not the first again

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
