#include "fortune/gbk_text.h"

#include <gtest/gtest.h>

namespace augurel {
namespace {

TEST(GbkText, ByteCountCountsDoubleByteCharactersTwice)
{
    const std::pair<QString, int> cases[] = {
        {"", 0},    {"abc", 3},
        {"中", 2},  {"中a文", 5},
        {"！", 2},                                      // full-width mark
        {"é", 2},                                       // GBK has it as a double-byte character
        {"€", 1},                                       // code page 936 keeps it in one byte
        {"😀", 2},                                       // not in GBK: counted as a double-byte stand-in
        {"a😀b", 4}, {QString(300, QChar(0x4E2D)), 600}, // longer than one conversion buffer
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(gbkByteCount(text), bytes) << text.toStdString();
}

TEST(GbkText, DecodesGbkAndShowsBrokenBytesAsReplacementCharacters)
{
    EXPECT_EQ(fromGbk(QByteArray::fromHex("c9cfc7a9a3ba")), "上签：");
    EXPECT_EQ(fromGbk("1213"), "1213");
    EXPECT_EQ(fromGbk(QByteArray::fromHex("d6d0d6")), "中\uFFFD"); // a character cut in half
    EXPECT_EQ(fromGbk(QByteArray::fromHex("ff41")), "\uFFFDA");
    EXPECT_EQ(fromGbk({}), "");
}

} // namespace
} // namespace augurel
