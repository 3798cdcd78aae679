#pragma once
#include <QFont>
#include <QString>

class DBNavigator;
class QLabel;
class QWidget;
class Query;
class SkinFrame;

namespace tolvane {

// What the contact editor, the field view and the table view share: the record buttons that
// move through the shared contacts dataset, and how their windows are dressed.
//
// First, Last and Refresh are plain navigator actions. Prior and Next wrap around at the ends,
// telling the user so first.

inline const QString kFirstRecordWrapText = QStringLiteral("已经到了第一条记录,系统将自动转向最后一条记录!");
inline const QString kLastRecordWrapText = QStringLiteral("已经到了最后一条记录,系统将自动转向第一条记录!");

// "上一条": at the beginning (BOF read before anything moves) an information box, then Last
// straight on the dataset; otherwise the navigator's Prior, which on the first record only sets
// BOF, so that the next press wraps.
void priorWithWrap(DBNavigator& navigator, Query& records);

// "下一条": the same at the end, with EOF, First and the navigator's Next.
void nextWithWrap(DBNavigator& navigator, Query& records);

// The skinned frame of these windows, in their font (window_frame.h).
SkinFrame* makeRecordWindowFrame(QWidget* window, const QString& caption);

// A label in the control's row, ending gap pixels left of it, vertically centred on it.
QLabel* labelLeftOf(QWidget* control, const QString& caption, int gap = 4);

} // namespace tolvane
