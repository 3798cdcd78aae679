#pragma once
#include "platform/ui/db_field_link.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>
#include <QString>

class DataSource;
class Field;

// The picture of a photo field, stretched to fill the control (proportions not kept).
//
// The photo is read from the row only when it has to be shown: at a record change while the
// control is visible, or when the control is painted; a hidden control that the row moves under
// reads nothing. A value that is not a readable bitmap shows no picture.
//
// While a row is open for edit or insert the control takes the clipboard keys: paste a bitmap,
// cut (copies and empties the photo); copy works always. Esc shows the stored photo again and
// drops the change. A changed picture is written into the field as a bitmap file just before
// the row is posted, an emptied one clears the field.
class DBImage : public QFrame {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    ~DBImage() override;

    DataSource* dataSource() const { return link_.source(); }
    void setDataSource(DataSource* source) { link_.setSource(source); }
    QString dataField() const { return QString::fromStdString(link_.fieldName()); }
    void setDataField(const QString& name) { link_.setFieldName(name.toStdString()); }
    Field* field() const { return link_.field(); }

    // The picture shown (read from the row first if it is not yet); null when there is none.
    QImage picture();
    // Shows picture and counts it as a change of the open row. With no row open it is only
    // shown: the next record change shows the stored photo again.
    void setPicture(const QImage& picture);

    void copyToClipboard();
    void cutToClipboard();     // needs an open row (or autoEdit); otherwise nothing happens
    void pasteFromClipboard(); // the same; a clipboard without a picture changes nothing

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showField();
    void writeField();
    void loadFromField();
    void setShown(const QImage& picture);

    FieldDataLink link_;
    QImage picture_;
    QPixmap scaled_;     // picture_ stretched to the contents rectangle, made when painted
    bool stale_ = false; // the row moved while hidden: read it when painted
    bool writing_ = false;
};
