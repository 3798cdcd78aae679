#include "contacts/contacts_pictures.h"
#include "contacts/main_window.h"
#include "platform/data/contacts_database.h"
#include "platform/ui/application.h"
#include "support/fake_clock.h"
#include "support/scripted_messages.h"
#include "support/wait_for.h"
#include "support/work_dir.h"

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

using tolvane::Tmain;
using State = MediaPlayer::State;

namespace {

QString shippedSongs()
{
    return QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path() / "../../../assets/music").lexically_normal().string());
}

// A mono tone of a fraction of a second as a WAV file: a song that ends within the test.
void writeTone(const QString& path, double seconds)
{
    const int rate = 22050;
    QByteArray data;
    for (int i = 0; i < int(rate * seconds); ++i) {
        const qint16 value = qToLittleEndian(static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / rate)));
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    auto le32 = [](quint32 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + le32(36 + data.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate)
               + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data);
}

// The main window on a fresh database, its fixed songs in a folder of the test's own (a copy
// of the shipped ones), and the file dialog answered by the test.
class MusicMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerContactsPictures();
        createContactsDatabase("lib/user.mdb", "admin", "secret");
        for (const char* name : {"abaw.mp3", "xxzj.mp3", "anmz.mp3", "abhh.mp3", "zawd.mp3"})
            ASSERT_TRUE(QFile::copy(shippedSongs() + '/' + name, songs.filePath(name))) << name;
        window = std::make_unique<Tmain>();
        window->MusicFolder = songs.path() + '/';
        window->OpenDialog1 = [this] {
            ++dialogs;
            return chosen;
        };
    }

    State player() const { return window->MediaPlayer1.state(); }
    QString playing() const { return QString::fromStdString(window->MediaPlayer1.fileName); }

    // The default error box with the given text.
    MessageRequest errorBox(const QString& text) const
    {
        return {MessageKind::System, Application::instance().title(), text, MessageIcon::Error, {mbOK}};
    }

    WorkDir work;
    QTemporaryDir songs;
    FakeClock clock{QDateTime(QDate(2005, 3, 7), QTime(9, 5, 7)), 1000};
    ScriptedMessages messages;
    std::unique_ptr<Tmain> window;
    QString chosen;
    int dialogs = 0;
};

TEST_F(MusicMenu, DefaultSongPlaysAndStopSilencesIt)
{
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(window->N29->enabled());

    window->N28->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath("abaw.mp3"));
    EXPECT_TRUE(window->N28->checked());
    EXPECT_TRUE(window->N29->enabled());

    window->N29->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(window->N29->enabled());
    EXPECT_TRUE(window->N29->checked());
    EXPECT_FALSE(window->N28->checked());
    // Disabled now: choosing it does nothing.
    window->N29->click();
    EXPECT_TRUE(window->N29->checked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, FixedSongsOfBothGroups)
{
    const struct {
        MenuItem* Tmain::*item;
        const char* file;
    } songsOfItems[] = {
        {&Tmain::N28, "abaw.mp3"}, {&Tmain::N33, "xxzj.mp3"}, {&Tmain::N34, "anmz.mp3"},
        {&Tmain::N35, "abhh.mp3"}, {&Tmain::N36, "zawd.mp3"},
    };
    for (const auto& s : songsOfItems) {
        SCOPED_TRACE(s.file);
        (window.get()->*s.item)->click();
        EXPECT_EQ(player(), State::Playing);
        EXPECT_EQ(playing(), songs.filePath(s.file));
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, ChoosingTheDefaultSongAgainRestartsIt)
{
    window->N28->click();
    ASSERT_TRUE(waitFor([&] { return window->MediaPlayer1.position() >= 0.3; }));
    window->N28->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_LT(window->MediaPlayer1.position(), 0.2);
    // A marked AutoCheck radio item chosen again loses its mark; the song plays all the same.
    EXPECT_FALSE(window->N28->checked());
    EXPECT_TRUE(window->N29->enabled());
}

TEST_F(MusicMenu, SongsOfTheTwoGroupsReplaceEachOtherButKeepTheirMarks)
{
    window->N28->click();
    window->N33->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath("xxzj.mp3"));
    EXPECT_TRUE(window->N28->checked());
    EXPECT_TRUE(window->N33->checked());

    window->N34->click();
    EXPECT_TRUE(window->N28->checked());
    EXPECT_FALSE(window->N33->checked());
    EXPECT_TRUE(window->N34->checked());
}

TEST_F(MusicMenu, MissingSongAfterAPlayingOneSilencesAndStopThenReportsNoDevice)
{
    window->N33->click();
    ASSERT_EQ(player(), State::Playing);
    ASSERT_TRUE(QFile::remove(songs.filePath("abaw.mp3")));

    window->N28->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    const MessageRequest box = messages.shown()[0];
    EXPECT_EQ(box.kind, MessageKind::System);
    EXPECT_EQ(box.caption, Application::instance().title());
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_TRUE(box.text.contains(songs.filePath("abaw.mp3"))) << box.text.toStdString();
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(window->N29->enabled());
    EXPECT_TRUE(window->N28->checked()); // the menu's flip stays

    messages.clear();
    window->N29->click();
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>{errorBox("No MCI device open.")});
    EXPECT_TRUE(window->N29->enabled());

    // The next start works, and so does 停止音乐 after it.
    messages.clear();
    window->N34->click();
    EXPECT_EQ(player(), State::Playing);
    window->N29->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(window->N29->enabled());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, FailedFirstStartLeavesStopDisabled)
{
    ASSERT_TRUE(QFile::remove(songs.filePath("zawd.mp3")));
    window->N36->click();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(window->N29->enabled());
}

TEST_F(MusicMenu, FixedSongsLieBesideTheExecutableNotInTheWorkingDirectory)
{
    EXPECT_EQ(Tmain::songFolder(), QCoreApplication::applicationDirPath() + "/music/");
    EXPECT_NE(QDir::currentPath() + "/music/", Tmain::songFolder());

    // A song in the working directory's music folder is not the one that plays.
    const QString besideExecutable = Tmain::songFolder() + "abaw.mp3";
    if (QFile::exists(besideExecutable))
        GTEST_SKIP() << "a song lies beside the test program";
    ASSERT_TRUE(QDir().mkpath("music"));
    ASSERT_TRUE(QFile::copy(shippedSongs() + "/abaw.mp3", "music/abaw.mp3"));
    window->MusicFolder = Tmain::songFolder();
    window->N28->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(besideExecutable)) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(player(), State::NothingOpen);
}

TEST_F(MusicMenu, NewMusicPlaysTheChosenFile)
{
    chosen = songs.filePath("我的歌.mp3");
    ASSERT_TRUE(QFile::copy(songs.filePath("anmz.mp3"), chosen));
    window->N30->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), chosen);
    EXPECT_TRUE(window->N30->checked());
    EXPECT_TRUE(window->N29->enabled());
}

TEST_F(MusicMenu, CancellingNewMusicLeavesTheSongPlaying)
{
    window->N28->click();
    chosen.clear();
    window->N30->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(player(), State::Playing);
    EXPECT_EQ(playing(), songs.filePath("abaw.mp3"));
    EXPECT_TRUE(window->N29->enabled());
    EXPECT_TRUE(window->N30->checked());
    EXPECT_FALSE(window->N28->checked());
    EXPECT_FALSE(window->N29->checked());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MusicMenu, NewMusicWithANameThatDoesNotExistShowsTheError)
{
    chosen = songs.filePath("typed-but-missing.mp3");
    window->N30->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains("typed-but-missing.mp3"));
    EXPECT_EQ(player(), State::NothingOpen);
    EXPECT_FALSE(window->N29->enabled());
}

TEST_F(MusicMenu, LoopMarkOnlyFlipsAndASongEndsForGood)
{
    window->N17->click();
    EXPECT_TRUE(window->N17->checked());
    EXPECT_EQ(player(), State::NothingOpen);

    chosen = songs.filePath("short.wav");
    writeTone(chosen, 0.2);
    window->N30->click();
    EXPECT_EQ(player(), State::Playing);
    EXPECT_TRUE(waitFor([&] { return player() == State::Silent; }));
    QThread::msleep(400);
    EXPECT_EQ(player(), State::Silent);

    // 停止音乐 after the end changes nothing audible and disables itself.
    window->N29->click();
    EXPECT_EQ(player(), State::Silent);
    EXPECT_FALSE(window->N29->enabled());
    EXPECT_TRUE(messages.shown().empty());
    window->N17->click();
    EXPECT_FALSE(window->N17->checked());
}

TEST_F(MusicMenu, ClosingTheProgramEndsTheMusic)
{
    window->N28->click();
    ASSERT_TRUE(Mix_PlayingMusic());
    window.reset();
    EXPECT_FALSE(Mix_PlayingMusic());
}

} // namespace
