/*
 * Checks the music menu: the fixed song items, stopping, choosing a new song through the file
 * dialog, the loop mark, and the player state they leave. SetUp copies the five shipped mp3 files
 * into a temporary folder and points the main window there with setMusicFolder, so a test can
 * remove or replace a song without touching the shipped ones. The RecordingDesktop answers the
 * file dialog with whatever answerChoice set last. The tests read the player's state and file
 * name, the items' enabled and checked marks, the recorded messages and, for sound itself,
 * SDL_mixer's Mix_PlayingMusic.
 */
#include "contacts/contacts_book_fixture.h"
#include "contacts/main_window.h"
#include "platform/ui/application.h"
#include "support/fifo.h"
#include "support/find_control.h"
#include "support/recording_desktop.h"
#include "support/tone_wav.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

using tolvane::MainWindow;
using State = MediaPlayer::State;

namespace {

QString shippedSongs()
{
    // The path is built from this source file's location, not the working directory, so the songs
    // are found wherever the test runs from.
    return QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path() / "../../../assets/music").lexically_normal().string());
}

// A tone of a fraction of a second as a WAV file: a song that ends within the test.
void writeTone(const QString& path, double seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // If the file cannot be opened, the ASSERT returns from this helper only, so the calling test
    // goes on and fails later.
    file.write(toneWav(seconds));
}

// The main window on a fresh database, its fixed songs in a folder of the test's own (a copy
// of the shipped ones), and the file dialog answered by the test's desktop.
class MusicMenu : public ContactsBookTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"abaw.mp3", "xxzj.mp3", "anmz.mp3", "abhh.mp3", "zawd.mp3"})
            ASSERT_TRUE(QFile::copy(shippedSongs() + QLatin1Char('/') + QString::fromUtf8(name),
                                    songs.filePath(QString::fromUtf8(name))))
                << name;
        openWindows();
        // The folder is given with a trailing slash, the same form that songFolder returns.
        mainWindow->setMusicFolder(songs.path() + QLatin1Char('/'));
    }

    State player() const { return mainWindow->player().state(); }
    QString playing() const { return QString::fromStdString(mainWindow->player().fileName); }
    // The main menu's item of that name.
    MenuItem* itemNamed(const char* name) const { return menuItem(mainWindow->mainMenu(), name); }

    // The default error box with the given text.
    MessageRequest errorBox(const QString& text) const
    {
        // A whole request is built so that a test can compare the kind, caption, icon and buttons
        // of a box along with its text.
        return {MessageKind::System, Application::instance().title(), text, MessageIcon::Error, {MessageButton::Ok}};
    }

    QTemporaryDir songs;
    RecordingDesktop desktop;
};

TEST_F(MusicMenu, DefaultSongPlaysAndStopSilencesIt)
{
    // Before any song is chosen nothing is open, and the stop item is disabled.
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());

    itemNamed("defaultSongItem")->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath(QStringLiteral("abaw.mp3")));
    EXPECT_TRUE(itemNamed("defaultSongItem")->checked());
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());

    // Stopping leaves the player Silent, not NothingOpen. The stop item takes the mark from the
    // default song item, so the two share one group of marks, and it then disables itself.
    itemNamed("stopMusicItem")->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
    EXPECT_TRUE(itemNamed("stopMusicItem")->checked());
    EXPECT_FALSE(itemNamed("defaultSongItem")->checked());
    // Disabled now: choosing it does nothing.
    itemNamed("stopMusicItem")->click();
    EXPECT_TRUE(itemNamed("stopMusicItem")->checked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, EachFixedSongItemPlaysItsOwnFile)
{
    const struct {
        const char* item;
        const char* file;
    } songsOfItems[] = {
        {"defaultSongItem", "abaw.mp3"},       {"believeInYourselfItem", "xxzj.mp3"}, {"loveSoHeavyItem", "anmz.mp3"},
        {"loveWithoutRegretItem", "abhh.mp3"}, {"trueLoveItem", "zawd.mp3"},
    };
    for (const auto& s : songsOfItems) {
        SCOPED_TRACE(s.file);
        itemNamed(s.item)->click();
        EXPECT_EQ(player(), State::Playing);
        EXPECT_EQ(playing(), songs.filePath(QString::fromUtf8(s.file)));
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, ChoosingTheDefaultSongAgainRestartsIt)
{
    itemNamed("defaultSongItem")->click();
    // The test waits until at least 0.3 s have played. Choosing the same song again starts it
    // over, bringing the position back under 0.2 s.
    ASSERT_TRUE(waitFor([&] { return mainWindow->player().position() >= 0.3; }));
    itemNamed("defaultSongItem")->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_LT(mainWindow->player().position(), 0.2);
    // A marked AutoCheck radio item chosen again loses its mark; the song plays all the same.
    EXPECT_FALSE(itemNamed("defaultSongItem")->checked());
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());
}

TEST_F(MusicMenu, SongsOfTheTwoGroupsReplaceEachOtherButKeepTheirMarks)
{
    // The default song item and the stop item are marked in one group, while believeInYourself and
    // loveSoHeavy are marked in another. A song from one group therefore replaces the sound but
    // not the other group's mark.
    itemNamed("defaultSongItem")->click();
    itemNamed("believeInYourselfItem")->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath(QStringLiteral("xxzj.mp3")));
    EXPECT_TRUE(itemNamed("defaultSongItem")->checked());
    EXPECT_TRUE(itemNamed("believeInYourselfItem")->checked());

    itemNamed("loveSoHeavyItem")->click();
    EXPECT_TRUE(itemNamed("defaultSongItem")->checked());
    EXPECT_FALSE(itemNamed("believeInYourselfItem")->checked());
    EXPECT_TRUE(itemNamed("loveSoHeavyItem")->checked());
}

TEST_F(MusicMenu, MissingSongAfterAPlayingOneSilencesAndStopThenReportsNoDevice)
{
    itemNamed("believeInYourselfItem")->click();
    ASSERT_EQ(player(), State::Playing);
    // The default song file is removed while another song plays. Choosing it then fails, closes
    // the playing song and leaves nothing open, yet the stop item stays enabled.
    ASSERT_TRUE(QFile::remove(songs.filePath(QStringLiteral("abaw.mp3"))));

    itemNamed("defaultSongItem")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    const MessageRequest box = messages.shown()[0];
    EXPECT_EQ(box.kind, MessageKind::System);
    EXPECT_EQ(box.caption, Application::instance().title());
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_TRUE(box.text.contains(songs.filePath(QStringLiteral("abaw.mp3")))) << box.text.toStdString();
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());
    EXPECT_TRUE(itemNamed("defaultSongItem")->checked()); // the menu's flip stays

    messages.clear();
    // Stopping with nothing open gives the player's "No MCI device open." error, and the item
    // stays enabled.
    itemNamed("stopMusicItem")->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox(QStringLiteral("No MCI device open."))});
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());

    // The next start works, and so does 停止音乐 after it.
    messages.clear();
    // A later successful start recovers fully: stop works again and disables itself afterwards.
    itemNamed("loveSoHeavyItem")->click();
    EXPECT_EQ(player(), State::Playing);
    itemNamed("stopMusicItem")->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, FailedFirstStartLeavesStopDisabled)
{
    // Unlike a failure after a song has played, a failed first start leaves the stop item
    // disabled.
    ASSERT_TRUE(QFile::remove(songs.filePath(QStringLiteral("zawd.mp3"))));
    itemNamed("trueLoveItem")->click();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
}

TEST_F(MusicMenu, FixedSongsLieBesideTheExecutableNotInTheWorkingDirectory)
{
    // songFolder is the executable's folder plus /music/, not the working directory's music
    // folder.
    EXPECT_EQ(MainWindow::songFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/music/"));
    EXPECT_NE(QDir::currentPath() + QStringLiteral("/music/"), MainWindow::songFolder());

    // A song in the working directory's music folder is not the one that plays.
    const QString besideExecutable = MainWindow::songFolder() + QStringLiteral("abaw.mp3");
    // With a song already beside the test program, choosing the default song would succeed, so the
    // test cannot show where the song is looked for and is skipped.
    if (QFile::exists(besideExecutable))
        GTEST_SKIP() << "a song lies beside the test program";
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("music")));
    ASSERT_TRUE(QFile::copy(shippedSongs() + QStringLiteral("/abaw.mp3"), QStringLiteral("music/abaw.mp3")));
    // The copy lies only in the working directory's music folder. The error naming the path beside
    // the executable shows that this copy is never used.
    mainWindow->setMusicFolder(MainWindow::songFolder());
    itemNamed("defaultSongItem")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(besideExecutable)) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(player(), State::NothingOpen);
}

TEST_F(MusicMenu, NewMusicPlaysTheChosenFile)
{
    const QString chosen = songs.filePath(QStringLiteral("我的歌.mp3"));
    ASSERT_TRUE(QFile::copy(songs.filePath(QStringLiteral("anmz.mp3")), chosen));
    desktop.answerChoice(chosen);
    itemNamed("newSongItem")->click();
    // The dialog is asked for one file with the Mp3(*.mp3) filter; the other fields are empty or
    // false.
    const FileChoice songChoice{QString(), QStringLiteral("Mp3(*.mp3)"), QString(), false};
    EXPECT_EQ(desktop.choices, std::vector<FileChoice>{songChoice});
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), chosen);
    EXPECT_TRUE(itemNamed("newSongItem")->checked());
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());
}

TEST_F(MusicMenu, CancellingNewMusicLeavesTheSongPlaying)
{
    itemNamed("defaultSongItem")->click();
    // An empty answer means the dialog was cancelled. The old song plays on, but the marks have
    // already moved to the new-song item, which shares its group with the default song and stop
    // items.
    desktop.answerChoice(QString());
    itemNamed("newSongItem")->click();
    EXPECT_EQ(desktop.choices.size(), 1u);
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath(QStringLiteral("abaw.mp3")));
    EXPECT_TRUE(itemNamed("stopMusicItem")->enabled());
    EXPECT_TRUE(itemNamed("newSongItem")->checked());
    EXPECT_FALSE(itemNamed("defaultSongItem")->checked());
    EXPECT_FALSE(itemNamed("stopMusicItem")->checked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, NewMusicWithANameThatDoesNotExistShowsTheError)
{
    // A chosen name that does not exist gives one error naming the file, and nothing is open
    // afterwards.
    desktop.answerChoice(songs.filePath(QStringLiteral("typed-but-missing.mp3")));
    itemNamed("newSongItem")->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("typed-but-missing.mp3")));
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
}

// A FIFO as a song used to hang the book in the media layer's open, Alt+F4 ignored.
TEST_F(MusicMenu, ASpecialFileAsASongIsAnErrorAtOnce)
{
    // The default song file is replaced by a FIFO, and a second FIFO is chosen as a new song. Both
    // must be refused before any open blocks on them: neither FIFO is released, and each gets its
    // own "not a regular file" box, in click order.
    ASSERT_TRUE(QFile::remove(songs.filePath(QStringLiteral("abaw.mp3"))));
    Fifo defaultSong(songs.filePath(QStringLiteral("abaw.mp3")));
    Fifo typedSong(songs.filePath(QStringLiteral("typed.mp3")));
    itemNamed("defaultSongItem")->click();
    desktop.answerChoice(songs.filePath(QStringLiteral("typed.mp3")));
    itemNamed("newSongItem")->click();

    EXPECT_FALSE(defaultSong.released() || typedSong.released()) << "the open waited on the FIFO";
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0],
              errorBox(QStringLiteral("Couldn't open '") + songs.filePath(QStringLiteral("abaw.mp3")) +
                       QStringLiteral("': it is not a regular file.")));
    EXPECT_EQ(messages.shown()[1],
              errorBox(QStringLiteral("Couldn't open '") + songs.filePath(QStringLiteral("typed.mp3")) +
                       QStringLiteral("': it is not a regular file.")));
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
}

TEST_F(MusicMenu, LoopMarkOnlyFlipsAndASongEndsForGood)
{
    // Before any song plays, the loop item only flips its own mark and opens nothing.
    itemNamed("loopItem")->click();
    EXPECT_TRUE(itemNamed("loopItem")->checked());
    EXPECT_EQ(player(), State::NothingOpen);

    const QString tone = songs.filePath(QStringLiteral("short.wav"));
    // The tone lasts 0.2 s, so it ends within the wait. Checking again 400 ms later shows it did
    // not start over, even with the loop item marked.
    writeTone(tone, 0.2);
    desktop.answerChoice(tone);
    itemNamed("newSongItem")->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_TRUE(waitFor([&] { return player() == State::Silent; }));
    QThread::msleep(400);
    EXPECT_EQ(player(), State::Silent);

    // 停止音乐 after the end changes nothing audible and disables itself.
    itemNamed("stopMusicItem")->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(itemNamed("stopMusicItem")->enabled());
    EXPECT_TRUE(messages.shown().empty());
    itemNamed("loopItem")->click();
    EXPECT_FALSE(itemNamed("loopItem")->checked());
}

TEST_F(MusicMenu, ClosingTheProgramEndsTheMusic)
{
    itemNamed("defaultSongItem")->click();
    ASSERT_TRUE(Mix_PlayingMusic());
    // Closing the windows must end the sound itself, as Mix_PlayingMusic reports.
    closeWindows();
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace
