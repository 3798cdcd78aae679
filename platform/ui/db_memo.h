#pragma once
#include "platform/ui/db_field_link.h"

#include <QPlainTextEdit>
#include <QString>

#include <cstdint>
#include <optional>

class DataSource;
class Field;

// A multi-line data edit for a long-text field, with the rules of the one-line data edit:
// it shows the current row's text, takes typing only while a row is open for edit or insert
// (with autoEdit on, the first key that changes the text opens it), and writes its changed
// text into the field just before the row is posted. A hidden memo reads no text: it loads the
// field when it is shown, typed into or asked for its text, so a long remark is not copied into
// every window that could show it.
//
// The text goes back into the field exactly as it was read, plus the user's typing: every kind
// of line end keeps its bytes, and a line longer than the text layout can take at once (which
// costs it minutes and gigabytes for a line of millions of characters) is shown in pieces of
// its own, joined again when the text is read.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    ~DBMemo() override;

    DataSource* dataSource() const { return link_.source(); }
    void setDataSource(DataSource* source) { link_.setSource(source); }
    QString dataField() const { return QString::fromStdString(link_.fieldName()); }
    void setDataField(const QString& name) { link_.setFieldName(name.toStdString()); }
    Field* field() const { return link_.field(); }

    // Read-only whatever the dataset's state; off unless set.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void loadField();
    void showText(QString text);
    bool shows(const QString& text) const;
    std::string utf8Text() const;
    template <typename Piece> void forEachPiece(Piece&& piece) const;
    void stepOverPieceBreak(QKeyEvent* event);
    void catchUp();
    void writeField();
    void updateInputAllowed();

    FieldDataLink link_;
    bool readOnly_ = false;
    bool showing_ = false;
    bool behind_ = false;                 // the field changed while the memo was hidden
    bool writing_ = false;                // the memo writes its text into the field
    size_t loadedLength_ = 0;             // UTF-8 bytes of the field's text as last shown or written
    std::optional<uint64_t> shownDigest_; // of the long value shown, while the user has not changed it
};
