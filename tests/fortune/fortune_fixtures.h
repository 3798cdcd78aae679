#pragma once
#include "fortune/random_numbers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <deque>

namespace augurel::test {

// One 36-byte record: code and text (GBK bytes) with their length bytes, which may say more
// than the bytes given; unused bytes are filled with fill.
inline QByteArray record(const QByteArray& code, const QByteArray& text, int codeLength = -1, int textLength = -1,
                         char fill = '\0')
{
    QByteArray bytes(36, fill);
    bytes[0] = static_cast<char>(codeLength < 0 ? code.size() : codeLength);
    bytes.replace(1, code.size(), code);
    bytes[5] = static_cast<char>(textLength < 0 ? text.size() : textLength);
    bytes.replace(6, text.size(), text);
    return bytes.left(36);
}

inline void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The data file that comes with the game (81 records).
inline QString shippedDataFile()
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../assets/lib.dat"));
}

inline void copyShippedDataFile()
{
    QFile::remove(QStringLiteral("lib.dat"));
    ASSERT_TRUE(QFile::copy(shippedDataFile(), QStringLiteral("lib.dat"))) << shippedDataFile().toStdString();
}

// Stands in for the random generator while it lives: below(3) answers the scripted values in
// order.
class ScriptedRandom : public RandomNumbers {
public:
    ScriptedRandom() : previous_(RandomNumbers::install(this)) {}
    ~ScriptedRandom() override { RandomNumbers::install(previous_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // The digits a draw is to produce (each 1 to 3).
    void draw(const char* digits)
    {
        for (const char* digit = digits; *digit; ++digit)
            values_.push_back(*digit - '1');
    }

    void reseed() override { ++reseeds; }
    int below(int range) override
    {
        EXPECT_EQ(range, 3);
        if (values_.empty()) {
            ADD_FAILURE() << "no scripted random value left";
            return 0;
        }
        const int value = values_.front();
        values_.pop_front();
        return value;
    }

    int reseeds = 0;

private:
    RandomNumbers* previous_;
    std::deque<int> values_;
};

} // namespace augurel::test
