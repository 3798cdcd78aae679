#include "fortune/gbk_text.h"

#include <gtest/gtest.h>

namespace augurel {
namespace {

TEST(GbkText, ByteCountCountsDoubleByteCharactersTwice)
{
    const std::pair<QString, int> cases[] = {
        {QStringLiteral(""), 0},      {QStringLiteral("abc"), 3},         {QStringLiteral("中"), 2},
        {QStringLiteral("中a文"), 5}, {QStringLiteral("！"), 2}, // full-width mark
        {QStringLiteral("é"), 2},                                // GBK has it as a double-byte character
        {QStringLiteral("€"), 1},                                // code page 936 keeps it in one byte
        {QStringLiteral("😀"), 2},                                // not in GBK: counted as a double-byte stand-in
        {QStringLiteral("a😀b"), 4},   {QString(300, QChar(0x4E2D)), 600}, // longer than one conversion buffer
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(gbkByteCount(text), bytes) << text.toStdString();
}

TEST(GbkText, DecodesGbkAndShowsBrokenBytesAsReplacementCharacters)
{
    EXPECT_EQ(fromGbk(QByteArray::fromHex("c9cfc7a9a3ba")), QStringLiteral("上签："));
    EXPECT_EQ(fromGbk("1213"), QStringLiteral("1213"));
    EXPECT_EQ(fromGbk(QByteArray::fromHex("d6d0d6")), QStringLiteral("中\uFFFD")); // a character cut in half
    EXPECT_EQ(fromGbk(QByteArray::fromHex("ff41")), QStringLiteral("\uFFFDA"));
    EXPECT_EQ(fromGbk({}), QStringLiteral(""));
}

} // namespace
} // namespace augurel
