#pragma once
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>

class DataSource;
class DBEdit;
class DBNavigator;
class QLabel;
class QRect;
class QWidget;
class Query;
class SkinButton;
class SkinFrame;
struct TableColumn;

namespace tolvane {

// What the contact editor, the field view and the table view share: the record buttons that
// move through the shared contacts dataset, and how their windows are dressed.

inline const QString kFirstRecordWrapText = QStringLiteral("已经到了第一条记录,系统将自动转向最后一条记录!");
inline const QString kLastRecordWrapText = QStringLiteral("已经到了最后一条记录,系统将自动转向第一条记录!");

// The four record buttons 首 条, 上一条, 下一条, 未 条 of a window, in one row, moving through
// the dataset behind the window's navigator. Each button runs under the guard.
//
// First and Last are plain navigator actions. Prior and Next wrap around at the ends, telling
// the user so first.
class RecordBar : public QObject {
    Q_OBJECT
public:
    // The buttons on parent: 首 条 with its top left corner at first, each next one's left edge
    // spacing pixels right of the one before. records is the dataset navigator moves through.
    RecordBar(QWidget* parent, QPoint first, int spacing, DBNavigator& navigator, Query& records);

    // The buttons in their tab order, for the window's tab chain.
    std::array<QWidget*, 4> tabOrder() const;

    void goToFirst();
    // 上一条: at the beginning (BOF read before anything moves) an information box, then Last
    // straight on the dataset; otherwise the navigator's Prior, which on the first record only
    // sets BOF, so that the next press wraps.
    void goToPrior();
    // 下一条: the same at the end, with EOF, First and the navigator's Next.
    void goToNext();
    void goToLast();

private:
    DBNavigator& navigator_;
    Query& records_;

    SkinButton* firstButton_ = nullptr; // 首 条
    SkinButton* priorButton_ = nullptr; // 上一条
    SkinButton* nextButton_ = nullptr;  // 下一条
    SkinButton* lastButton_ = nullptr;  // 未 条
};

// The skinned frame of these windows, in their font (window_frame.h), named "frame".
SkinFrame* makeRecordWindowFrame(QWidget* window, const QString& caption);

// An edit of the current contact on parent, bound to column of source (whose size is its maximum
// length), read-only as asked, with its label left of it and the object name of its member.
DBEdit* makeContactEdit(QWidget* parent, const QString& name, const QString& label, DataSource* source,
                        const TableColumn& column, const QRect& place, bool readOnly);

// A label in the control's row, ending gap pixels left of it, vertically centred on it.
QLabel* labelLeftOf(QWidget* control, const QString& caption, int gap = 4);

} // namespace tolvane
