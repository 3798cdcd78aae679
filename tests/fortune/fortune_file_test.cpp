/*
 * Checks how fortunes are looked up in lib.dat, a file of 36-byte records, and how the start-up
 * check treats that file. The tests build lib.dat from record() inside a WorkDir and call
 * lookUpFortune, which calls back once for each matching record in file order. lookUp turns those
 * calls into the texts of matchMessage. The cases cover record layout limits, a callback that
 * changes the code or the file in the middle of a pass, reading in blocks, failures thrown as
 * EInOutError with fixed texts, RecordFile after the file shrinks, random bytes, and
 * checkDataFile.
 */
#include "fortune/fortune_file.h"
#include "fortune/record_file.h"
#include "fortune_fixtures.h"
#include "platform/error.h"
#include "support/fifo.h"
#include "support/scripted_messages.h"
#include "support/work_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <random>
#include <unistd.h>

namespace augurel::test {
namespace {

const QByteArray kLuck = QByteArray::fromHex("bac3d4cb");              // 好运
const QByteArray kGreatLuck = QByteArray::fromHex("b4f3bcaab4f3c0fb"); // 大吉大利
// 一二三四五六七八九十一二三四五六: 32 bytes, of which a record holds the first 30.
const QByteArray kLong = QByteArray::fromHex("d2bbb6fec8fdcbc4cee5c1f9c6dfb0cbbec5caaed2bbb6fec8fdcbc4cee5c1f9");

// Takes the code by value, so nothing the callback does can change the code that lookUpFortune
// compares against.
QStringList lookUp(QByteArray code)
{
    QStringList messages;
    lookUpFortune(code, [&](const FortuneRecord& found) { messages << matchMessage(found); });
    return messages;
}

struct LookUpCase {
    const char* name;
    QByteArray file;
    QByteArray code;
    QStringList expected;
};

// Layout as record() writes it: byte 0 is the code length, bytes 1 to 4 the code, byte 5 the text
// length, then the text. record("1213", kLuck) therefore gives 4, "1213", 4, the four text bytes
// and zero fill, 36 bytes in all. With a code length of 3 over "1213" the stored code reads as
// "121", so it does not match "1213". kLong is 32 bytes but only bytes 6 to 35 fit, so a length
// byte of 200 yields 30 bytes, which is 15 characters.
TEST(FortuneLookUp, FindsTheRecordsOfACodeInFileOrder)
{
    const QByteArray one = record("1213", kLuck);
    const LookUpCase cases[] = {
        {"empty file", {}, "1213", {}},
        {"35 bytes hold no record", one.left(35), "1213", {}},
        {"36 bytes hold one", one, "1213", {QStringLiteral("你抽的是:1213------->好运")}},
        {"37 bytes: the stray byte is never read", one + "X", "1213", {QStringLiteral("你抽的是:1213------->好运")}},
        {"other code", one, "1212", {}},
        {"code of three characters, fourth byte set", record("1213", kLuck, 3), "1213", {}},
        {"code of three characters against three",
         record("123", kLuck),
         "123",
         {QStringLiteral("你抽的是:123------->好运")}},
        {"code length byte over 4", record("1213", kLuck, 7), "1213", {}},
        {"text length byte over 30 counts 30",
         record("3333", kLong, -1, 200),
         "3333",
         {QStringLiteral("你抽的是:3333------->一二三四五六七八九十一二三四五")}},
        {"bytes past the lengths do not count",
         record("11", "ab", -1, -1, 'Z'),
         "11",
         {QStringLiteral("你抽的是:11------->ab")}},
        {"empty code matches empty code", record("", kLuck), "", {QStringLiteral("你抽的是:------->好运")}},
        {"two records with one code, in file order",
         record("2213", kLuck) + record("1111", kLuck) + record("2213", kGreatLuck),
         "2213",
         {QStringLiteral("你抽的是:2213------->好运"), QStringLiteral("你抽的是:2213------->大吉大利")}},
    };
    for (const auto& c : cases) {
        // A new WorkDir for every case, so one case's lib.dat never remains for the next.
        WorkDir work;
        writeFile(QStringLiteral("lib.dat"), c.file);
        EXPECT_EQ(lookUp(c.code), c.expected) << c.name;
    }
}

// The callback clears the code after the first match, so later records are compared against "".
// The second 2213 record is skipped, the empty-code record matches, and the last 2213 record is
// skipped again. This shows that each record is compared against the code as it is at that moment,
// not against a copy taken at the start.
TEST(FortuneLookUp, ComparesWithTheCodeAsItIsWhenEachRecordComes)
{
    WorkDir work;
    writeFile(QStringLiteral("lib.dat"),
              record("2213", kLuck) + record("2213", kGreatLuck) + record("", kLuck) + record("2213", kLuck));
    QByteArray code = "2213";
    QStringList messages;
    lookUpFortune(code, [&](const FortuneRecord& found) {
        messages << matchMessage(found);
        code.clear(); // as the manual draw does after a match
    });
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("你抽的是:2213------->好运"), QStringLiteral("你抽的是:------->好运")}));
}

// 81 is 3 to the fourth power: every four-digit code made of the digits 1 to 3, one 36-byte record
// each. The loops check that each of these codes finds exactly one record.
TEST(FortuneLookUp, ShippedFileHoldsOneFortuneForEachOfThe81Codes)
{
    WorkDir work;
    copyShippedDataFile();
    EXPECT_EQ(QFileInfo(QStringLiteral("lib.dat")).size(), 81 * 36);
    EXPECT_EQ(lookUp("2213"), QStringList({QStringLiteral("你抽的是:2213------->中签：风平浪静，稳中求进")}));
    for (const char a : {'1', '2', '3'})
        for (const char b : {'1', '2', '3'})
            for (const char c : {'1', '2', '3'})
                for (const char d : {'1', '2', '3'}) {
                    const char digits[] = {a, b, c, d};
                    EXPECT_EQ(lookUp(QByteArray(digits, 4)).size(), 1) << QByteArray(digits, 4).constData();
                }
}

// Passes showMatchMessage directly as the callback, so the single record yields exactly one
// Information box with an Ok button.
TEST(FortuneLookUp, MatchMessageIsAnInformationBoxWithOk)
{
    WorkDir work;
    writeFile(QStringLiteral("lib.dat"), record("1213", kLuck));
    ScriptedMessages messages;
    lookUpFortune("1213", showMatchMessage);
    const std::vector<MessageRequest> expected{{MessageKind::Dialog,
                                                QStringLiteral("Information"),
                                                QStringLiteral("你抽的是:1213------->好运"),
                                                MessageIcon::Information,
                                                {MessageButton::Ok}}};
    EXPECT_EQ(messages.shown(), expected);
}

// Leaves only read permission on the file, so looking up a fortune must not need write access.
TEST(FortuneLookUp, ReadOnlyFileIsReadLikeAnyOther)
{
    WorkDir work;
    writeFile(QStringLiteral("lib.dat"), record("1213", kLuck));
    ASSERT_TRUE(
        QFile::setPermissions(QStringLiteral("lib.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(lookUp("1213").size(), 1);
}

// Fails the test if the action throws nothing. An exception that is not an Error is not caught
// here, so it escapes to gtest.
void expectInOutError(const std::function<void()>& action, const std::string& text)
{
    try {
        action();
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), text);
        EXPECT_EQ(error.className(), "EInOutError");
    }
}

// Failures are checked in this order: no file gives "File not found", and a folder, a FIFO and a
// link to a character device each give "File access denied". Each item is removed before the next
// one is put in the file's place.
TEST(FortuneLookUp, FailuresAreInputOutputErrorsWithThePlatformTexts)
{
    WorkDir work;
    expectInOutError([] { lookUp("1213"); }, "File not found");

    ASSERT_TRUE(QDir().mkdir(QStringLiteral("lib.dat")));
    expectInOutError([] { lookUp("1213"); }, "File access denied");
    ASSERT_TRUE(QDir().rmdir(QStringLiteral("lib.dat")));

    // Put in the file's place after the start-up: no file of records either, and never waited on.
    {
        Fifo fifo(QStringLiteral("lib.dat"));
        expectInOutError([] { lookUp("1213"); }, "File access denied");
        EXPECT_FALSE(fifo.released());
    }
    ASSERT_TRUE(QFile::remove(QStringLiteral("lib.dat")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("lib.dat")));
    expectInOutError([] { lookUp("1213"); }, "File access denied");
    ASSERT_TRUE(QFile::remove(QStringLiteral("lib.dat")));

    // Root bypasses the permission check, so a write-only file would still be readable and no
    // error would come.
    if (geteuid() != 0) { // the superuser reads whatever the permissions say
        writeFile(QStringLiteral("lib.dat"), record("1213", kLuck));
        ASSERT_TRUE(QFile::setPermissions(QStringLiteral("lib.dat"), QFile::WriteOwner));
        expectInOutError([] { lookUp("1213"); }, "File access denied");
    }
}

// 72 bytes hold two whole records. After the first read the file is cut to 40 bytes, so only 4
// bytes of the second record are left. Once catchUp has run, reading that record must throw
// instead of returning a partial buffer.
TEST(RecordFile, ARecordCutShortSinceTheSizeWasTakenIsReadBeyondEndOfFile)
{
    WorkDir work;
    writeFile(QStringLiteral("records"), QByteArray(72, 'r'));
    RecordFile file(QStringLiteral("records"), 36);
    char buffer[36];
    ASSERT_FALSE(file.atEnd());
    file.read(buffer);
    ASSERT_FALSE(file.atEnd());
    ASSERT_TRUE(QFile::resize(QStringLiteral("records"), 40));
    file.catchUp();
    expectInOutError([&] { file.read(buffer); }, "Read beyond end of file");
}

// While a match message is up the file may change: the records after it are read from the file
// as it is when the player has closed the box.
TEST(FortuneLookUp, RecordsAfterAMatchAreReadAsTheFileIsThen)
{
    // Each case starts from the same three records and looks for 1111. At the first match the
    // callback rewrites the file and changes the code. In "records added" the code becomes 3333,
    // so the old 2222 records no longer match and only the appended record does. A file cut to 36
    // bytes has nothing after the match.
    WorkDir work;
    const QByteArray start = record("1111", kLuck) + record("2222", kLuck) + record("2222", kLuck);
    struct Case {
        const char* name;
        QByteArray changed;
        QStringList expected;
    };
    const Case cases[] = {
        {"record changed",
         record("1111", kLuck) + record("2222", kGreatLuck) + record("2222", kLuck),
         {QStringLiteral("你抽的是:1111------->好运"), QStringLiteral("你抽的是:2222------->大吉大利"),
          QStringLiteral("你抽的是:2222------->好运")}},
        {"records added",
         start + record("3333", kGreatLuck),
         {QStringLiteral("你抽的是:1111------->好运"), QStringLiteral("你抽的是:3333------->大吉大利")}},
        {"file cut after the match", start.left(36), {QStringLiteral("你抽的是:1111------->好运")}},
    };
    for (const Case& c : cases) {
        writeFile(QStringLiteral("lib.dat"), start);
        QByteArray code = "1111";
        QStringList messages;
        lookUpFortune(code, [&](const FortuneRecord& found) {
            messages << matchMessage(found);
            if (messages.size() == 1) {
                writeFile(QStringLiteral("lib.dat"), c.changed);
                // Compares the case name as text, so only the "records added" case switches to the
                // appended code.
                code = c.name == std::string("records added") ? "3333" : "2222";
            }
        });
        EXPECT_EQ(messages, c.expected) << c.name;
    }
}

// Read syscalls of this process so far.
long long readCalls()
{
    // /proc/self/io exists only on Linux. -1 stands for "unavailable", which the caller rejects
    // with ASSERT_GE.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// One read a record made a large file freeze the game for minutes: the pass reads in blocks.
TEST(FortuneLookUp, APassOverManyRecordsReadsTheFileInBlocks)
{
    // 100000 records are 3.6 million bytes. Fewer than 100 read calls means that, on average, each
    // call reads more than 1000 records.
    WorkDir work;
    const int records = 100000;
    writeFile(QStringLiteral("lib.dat"), record("1111", kLuck).repeated(records - 1) + record("2222", kGreatLuck));
    const long long before = readCalls();
    ASSERT_GE(before, 0);
    EXPECT_EQ(lookUp("2222"), QStringList{QStringLiteral("你抽的是:2222------->大吉大利")});
    EXPECT_LT(readCalls() - before, 100);
}

TEST(FortuneLookUp, AnyBytesAreReadWithoutFault)
{
    WorkDir work;
    // A fixed seed makes every run produce the same 300 files.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        const int size = std::uniform_int_distribution<int>(0, 40 * 36)(random);
        QByteArray bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        // Plant some matches: code length 4 and the code, or the length alone.
        int expected = 0;
        // Size runs from 0 to 1440 and need not be a multiple of 36. The loop stops before a
        // trailing part record, which the lookup must also ignore.
        for (int at = 0; at + 36 <= size; at += 36) {
            const int plant = std::uniform_int_distribution<int>(0, 3)(random);
            if (plant >= 1)
                bytes[at] = 4;
            if (plant >= 2)
                bytes.replace(at + 1, 4, "3121");
            // The expected count comes from the final bytes, not from plant, because unplanted
            // random bytes can form a match by chance.
            if (bytes[at] == 4 && bytes.mid(at + 1, 4) == "3121")
                ++expected;
        }
        writeFile(QStringLiteral("lib.dat"), bytes);
        QStringList found;
        ASSERT_NO_THROW(found = lookUp("3121")) << "round " << round;
        EXPECT_EQ(found.size(), expected) << "round " << round;
        for (const QString& message : found) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("你抽的是:3121------->")));
            EXPECT_LE(message.size(), 9 + 4 + 8 + 30);
        }
    }
}

// A missing file and a folder named lib.dat each show the same error box and each fail the check,
// so the list holds the box twice.
TEST(StartUpCheck, MissingFileOrFolderOfThatNameIsToldAndEndsTheProgram)
{
    ScriptedMessages messages;
    const MessageRequest missing{MessageKind::Dialog,
                                 QStringLiteral("Error"),
                                 QStringLiteral("对不起！本软件在你的电脑中缺少lib.dat文件，程序无法执行！"),
                                 MessageIcon::Error,
                                 {MessageButton::Ok}};
    {
        WorkDir work;
        EXPECT_FALSE(checkDataFile());
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("lib.dat")));
        EXPECT_FALSE(checkDataFile());
    }
    EXPECT_EQ(messages.shown(), std::vector<MessageRequest>({missing, missing}));

    // Clears the recorded boxes so that the empty-file case can show it adds none.
    messages.clear();
    WorkDir work;
    writeFile(QStringLiteral("lib.dat"), {}); // an empty file passes: its content is not looked at
    EXPECT_TRUE(checkDataFile());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
} // namespace augurel::test
