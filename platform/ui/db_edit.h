#pragma once
#include "platform/ui/db_field_link.h"

#include <QLineEdit>
#include <QString>

class CharacterLimit;
class DataSource;
class Field;
class QProxyStyle;

// A one-line data edit: shows the current row's value of one field as text and, while the
// dataset holds a row open for edit or insert, takes typing into it. Outside an open row the
// edit refuses input (it is read-only then); with the source's autoEdit on, the first key that changes the
// text opens the current row for edit. The text typed is written into the field just before
// the row is posted, and only when it was changed. The maximum length is the field's size in
// characters as the database counts them (a character beyond the Basic Multilingual Plane is
// one, not two); a stored value longer than that still shows whole.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    DataSource* dataSource() const { return link_.source(); }
    void setDataSource(DataSource* source) { link_.setSource(source); }
    QString dataField() const { return QString::fromStdString(link_.fieldName()); }
    void setDataField(const QString& name) { link_.setFieldName(name.toStdString()); }
    Field* field() const { return link_.field(); }

    // The characters the edit takes now; 0 when not limited.
    int characterLimit() const;

    // Read-only whatever the dataset's state; off unless set.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The character shown for each character of the text; a null character shows the text.
    QChar passwordChar() const { return passwordChar_; }
    void setPasswordChar(QChar character);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void writeField();
    void updateInputAllowed();
    void textChangedHere();

    FieldDataLink link_;
    bool readOnly_ = false;
    bool showing_ = false;
    QChar passwordChar_;
    QProxyStyle* passwordStyle_ = nullptr;
    CharacterLimit* limit_ = nullptr;
};
