/*
 * Reads fortune records from a fixed-size record file and matches them by their code bytes.
 * lookUpFortune scans the whole file and calls the given steps for every match, not just the
 * first. The other functions turn a record into a message, show it, and check that the data file
 * exists before any lookup.
 */
#include "fortune/fortune_file.h"

#include "fortune/gbk_text.h"
#include "fortune/record_file.h"
#include "platform/ui/message_box.h"

#include <algorithm>
#include <cstring>

namespace augurel {

bool FortuneRecord::hasCode(const QByteArray& code) const
{
    // The size test comes first, so memcmp never reads past codeBytes; a code longer than the
    // buffer simply fails to match.
    return code.size() <= static_cast<qsizetype>(sizeof codeBytes) && codeLength == code.size() &&
           std::memcmp(codeBytes, code.constData(), static_cast<size_t>(code.size())) == 0;
}

QByteArray FortuneRecord::code() const
{
    // The stored length is clamped to the buffer, so a too-large length cannot read past the
    // record.
    return QByteArray(codeBytes, std::min<qsizetype>(codeLength, sizeof codeBytes));
}

QByteArray FortuneRecord::fortune() const
{
    return QByteArray(fortuneBytes, std::min<qsizetype>(fortuneLength, sizeof fortuneBytes));
}

void lookUpFortune(const QByteArray& code, const MatchSteps& onMatch)
{
    // The record size passed here is sizeof(FortuneRecord), so each read fills exactly one struct.
    RecordFile file(QString::fromLatin1(dataFileName), sizeof(FortuneRecord));
    FortuneRecord record{};
    while (!file.atEnd()) {
        file.read(&record);
        // Every matching record is handled as it is read; the scan goes on to the end of the file.
        if (record.hasCode(code)) {
            onMatch(record);
            // The file may have changed while the steps ran (a message waits for the player).
            file.catchUp();
        }
    }
}

QString matchMessage(const FortuneRecord& record)
{
    // The code and the fortune are stored as GBK bytes and are decoded before they are joined.
    return QStringLiteral("你抽的是:") + fromGbk(record.code()) + QStringLiteral("------->") +
           fromGbk(record.fortune());
}

void showMatchMessage(const FortuneRecord& record)
{
    messageDlg(matchMessage(record), MessageType::Information, {MessageButton::Ok});
}

bool checkDataFile()
{
    // Returns true without a message when the file exists; otherwise it shows the error and
    // returns false, so the caller can stop before any lookup.
    if (fileExists(QString::fromLatin1(dataFileName)))
        return true;
    messageDlg(QStringLiteral("对不起！本软件在你的电脑中缺少lib.dat文件，程序无法执行！"), MessageType::Error,
               {MessageButton::Ok});
    return false;
}

} // namespace augurel
