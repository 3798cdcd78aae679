#include "fortune/fortune_file.h"

#include "fortune/gbk_text.h"
#include "fortune/record_file.h"
#include "platform/ui/message_box.h"

#include <algorithm>
#include <cstring>

namespace augurel {

bool TFortuneRec::hasCode(const QByteArray& code) const
{
    return code.size() <= static_cast<qsizetype>(sizeof Code) && CodeLength == code.size()
        && std::memcmp(Code, code.constData(), static_cast<size_t>(code.size())) == 0;
}

QByteArray TFortuneRec::code() const
{
    return QByteArray(Code, std::min<qsizetype>(CodeLength, sizeof Code));
}

QByteArray TFortuneRec::fortune() const
{
    return QByteArray(Fortune, std::min<qsizetype>(FortuneLength, sizeof Fortune));
}

void LookUpFortune(const QByteArray& code, const MatchSteps& onMatch)
{
    RecordFile file(QString::fromLatin1(DataFileName), sizeof(TFortuneRec));
    TFortuneRec record{};
    while (!file.eof()) {
        file.Read(&record);
        if (record.hasCode(code))
            onMatch(record);
    }
}

QString MatchMessage(const TFortuneRec& record)
{
    return QStringLiteral("你抽的是:") + fromGbk(record.code()) + QStringLiteral("------->") + fromGbk(record.fortune());
}

void ShowMatchMessage(const TFortuneRec& record)
{
    messageDlg(MatchMessage(record), mtInformation, {mbOK}, 0);
}

bool CheckDataFile()
{
    if (FileExists(QString::fromLatin1(DataFileName)))
        return true;
    messageDlg(QStringLiteral("对不起！本软件在你的电脑中缺少lib.dat文件，程序无法执行！"), mtError, {mbOK});
    return false;
}

} // namespace augurel
