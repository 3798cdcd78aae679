/*
 * Tests MediaPlayer against the real SDL_mixer output. Open, play, stop and close move the player
 * between NothingOpen, Silent and Playing, and Mix_PlayingMusic is checked to see whether music
 * really sounds. Songs come from the shipped assets, or are short WAV tones written to temporary
 * folders so that a song can end on its own during a test. A failed open must throw Error and
 * leave the player NothingOpen, so that stop and play refuse. All players share the one music
 * channel, so a play by one player leaves any other Silent.
 */
#include "platform/media/media_player.h"

#include "platform/error.h"
#include "support/fifo.h"
#include "support/scoped_env.h"
#include "support/tone_wav.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace {

using State = MediaPlayer::State;

// One of the songs that the contacts book ships, straight from the source tree.
std::string shippedSong(const char* name)
{
    // Resolves against this source file rather than the working directory, so the assets are found
    // wherever the test runs; lexically_normal folds the ".." steps without touching the disk.
    return (std::filesystem::path(__FILE__).parent_path() / "../../../assets/music" / name).lexically_normal().string();
}

// A short tone as a WAV file, for a song that ends within the test.
std::string writeTone(const QTemporaryDir& dir, const QString& name, double seconds)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed write is recorded but the path is still returned, so the later open fails visibly
    // instead of the helper ending the test.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toneWav(seconds));
    return path.toStdString();
}

// Runs the action and requires it to throw the nothing-open error with that class name; returning
// normally counts as a failure.
void expectNoDeviceOpen(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "No MCI device open");
        EXPECT_EQ(error.className(), "EMCIDeviceError");
    }
}

TEST(MediaPlayer, PlaysStopsAndRestartsAShippedSong)
{
    MediaPlayer player;
    EXPECT_EQ(player.state(), State::NothingOpen);
    player.fileName = shippedSong("abaw.mp3");
    player.open();
    EXPECT_EQ(player.state(), State::Silent);
    player.play();
    EXPECT_EQ(player.state(), State::Playing);

    player.stop();
    EXPECT_EQ(player.state(), State::Silent);
    player.stop(); // a silent song stays as it is
    EXPECT_EQ(player.state(), State::Silent);

    player.play();
    EXPECT_EQ(player.state(), State::Playing);
    player.close();
    EXPECT_EQ(player.state(), State::NothingOpen);
    // Asks the mixer itself, so close must really halt the music, not only change the state it
    // reports.
    EXPECT_FALSE(Mix_PlayingMusic());
    player.close(); // nothing open: nothing to do
}

TEST(MediaPlayer, PlayStartsFromTheBeginningAndStopKeepsThePlace)
{
    MediaPlayer player;
    // A new player reports position zero before any song is opened.
    EXPECT_EQ(player.position(), 0.0);
    player.fileName = shippedSong("abaw.mp3");
    player.open();
    player.play();
    // Polls for up to ten seconds until playback passes 0.3 seconds, so a slow audio start does
    // not fail the test; the ASSERT below ends it if the deadline came first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.position() < 0.3 && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    const double played = player.position();
    ASSERT_GE(played, 0.3);

    player.stop();
    QThread::msleep(200);
    // After stop the position holds: 200 ms later it is still within 0.25 seconds of where it
    // stopped, which a song still playing would exceed.
    EXPECT_NEAR(player.position(), played, 0.25);

    player.play();
    // Play after stop starts over instead of resuming, so the position is back under 0.2 seconds.
    EXPECT_LT(player.position(), 0.2);
}

TEST(MediaPlayer, OpeningAnotherSongSilencesTheOneThatPlays)
{
    MediaPlayer player;
    player.fileName = shippedSong("abaw.mp3");
    player.open();
    player.play();
    player.fileName = shippedSong("xxzj.mp3");
    // Reopening while a song plays must halt that song, leaving the new one open but not yet
    // playing.
    player.open();
    EXPECT_EQ(player.state(), State::Silent);
    EXPECT_FALSE(Mix_PlayingMusic());
    player.play();
    EXPECT_EQ(player.state(), State::Playing);
}

TEST(MediaPlayer, FailedOpenLeavesNothingOpenAndSilence)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.mp3")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a song at all, only words\n");
    text.close();

    // Each case first plays a good song, so the check covers a failed open tearing down what was
    // already open, not only a new player.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing file", dir.filePath(QStringLiteral("missing.mp3")).toStdString()},
        {"not a song", text.fileName().toStdString()},
        {"empty name", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaPlayer player;
        player.fileName = shippedSong("abaw.mp3");
        player.open();
        player.play();

        player.fileName = c.path;
        try {
            player.open();
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            // The media layer's own text.
            EXPECT_STRNE(error.what(), "");
            EXPECT_STRNE(error.what(), "No MCI device open");
        }
        EXPECT_EQ(player.state(), State::NothingOpen);
        EXPECT_FALSE(Mix_PlayingMusic());
        expectNoDeviceOpen([&] { player.stop(); });
        expectNoDeviceOpen([&] { player.play(); });

        // The next good song works as before.
        player.fileName = shippedSong("anmz.mp3");
        // A failed open leaves the player usable: the next good file opens and plays normally.
        player.open();
        player.play();
        EXPECT_EQ(player.state(), State::Playing);
    }
}

TEST(MediaPlayer, MissingFileErrorNamesTheFile)
{
    QTemporaryDir dir;
    MediaPlayer player;
    player.fileName = dir.filePath(QStringLiteral("nowhere.mp3")).toStdString();
    try {
        player.open();
        ADD_FAILURE() << "opened";
    } catch (const Error& error) {
        // Only looks for the file name inside the message, so the rest of its wording is free.
        EXPECT_NE(std::string(error.what()).find("nowhere.mp3"), std::string::npos) << error.what();
    }
}

// A FIFO or a device as a song would hang the media layer's open, or have it read without end.
TEST(MediaPlayer, ASpecialFileIsRefusedWithoutReadingIt)
{
    QTemporaryDir dir;
    const QString fifoPath = dir.filePath(QStringLiteral("pipe.mp3"));
    const QString devicePath = dir.filePath(QStringLiteral("zero.mp3"));
    Fifo fifo(fifoPath);
    // /dev/zero reached through a symbolic link acts as the device, so the player must judge the
    // file the link leads to, not the link itself.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(devicePath).constData()), 0);
    for (const QString& path : {fifoPath, devicePath}) {
        MediaPlayer player;
        player.fileName = path.toStdString();
        try {
            player.open();
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), "Couldn't open '" + path.toStdString() + "': it is not a regular file");
            EXPECT_EQ(error.className(), "EMCIDeviceError");
        }
        EXPECT_EQ(player.state(), State::NothingOpen);
    }
    EXPECT_FALSE(fifo.released()) << "the open waited on the FIFO";
}

TEST(MediaPlayer, NothingOpenRefusesStopAndPlay)
{
    MediaPlayer player;
    expectNoDeviceOpen([&] { player.stop(); });
    expectNoDeviceOpen([&] { player.play(); });
}

TEST(MediaPlayer, SongPlaysOnceAndEndsSilent)
{
    QTemporaryDir dir;
    MediaPlayer player;
    player.fileName = writeTone(dir, QStringLiteral("short.wav"), 0.2);
    player.open();
    player.play();
    EXPECT_EQ(player.state(), State::Playing);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits up to ten seconds for the 0.2-second tone to end on its own.
    while (player.state() == State::Playing && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    // Ended by itself, once: open but silent, and it does not come back.
    EXPECT_EQ(player.state(), State::Silent);
    // Still Silent 400 ms later, so the song neither loops nor restarts.
    QThread::msleep(400);
    EXPECT_EQ(player.state(), State::Silent);
    // Stop on a song that has ended is allowed and changes nothing.
    player.stop();
    EXPECT_EQ(player.state(), State::Silent);
}

TEST(MediaPlayer, AnotherPlayerTakingTheMusicLeavesThisOneSilent)
{
    MediaPlayer first;
    MediaPlayer second;
    first.fileName = shippedSong("abaw.mp3");
    first.open();
    first.play();
    second.fileName = shippedSong("zawd.mp3");
    second.open();
    second.play();
    // The second play takes the shared music, so the first reports Silent although it was never
    // stopped.
    EXPECT_EQ(first.state(), State::Silent);
    EXPECT_EQ(second.state(), State::Playing);
    // Stopping the silent one leaves the other playing.
    first.stop();
    EXPECT_EQ(second.state(), State::Playing);
}

TEST(MediaPlayer, DestroyingThePlayerEndsItsMusic)
{
    // Opened but never played, and alive past the inner player, so another player is still open
    // when the inner one is destroyed.
    MediaPlayer keepsDeviceOpen;
    keepsDeviceOpen.fileName = shippedSong("abhh.mp3");
    keepsDeviceOpen.open();
    {
        MediaPlayer player;
        player.fileName = shippedSong("abaw.mp3");
        player.open();
        player.play();
        ASSERT_TRUE(Mix_PlayingMusic());
    }
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST(MediaPlayer, NoAudioDeviceFailsTheOpen)
{
    // An SDL_AUDIODRIVER that names no real driver makes audio start-up fail, which open must
    // report as an Error.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    MediaPlayer player;
    player.fileName = shippedSong("abaw.mp3");
    try {
        player.open();
        ADD_FAILURE() << "opened";
    } catch (const Error& error) {
        EXPECT_STRNE(error.what(), "");
    }
    EXPECT_EQ(player.state(), State::NothingOpen);
    expectNoDeviceOpen([&] { player.stop(); });
}

} // namespace
