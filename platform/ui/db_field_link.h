#pragma once
#include "platform/data/data_source.h"

#include <functional>
#include <string>

class Field;
class QKeyEvent;

// The link between one data-aware control and one field of its data source's dataset.
//
// The control shows the field again (dataChange) when the dataset opens, closes or is re-read,
// when the current row moves, when an open row is posted or given up, and when the field is
// assigned from code. A change made in the control while a row is open stays in the control
// until the row is about to be posted; then the control writes it into the field (updateData).
// A change made while no row is open is only shown: it is dropped at the next of those events.
//
// Fields are looked up by name each time: the dataset rebuilds them when it opens again. A
// field that the open dataset lacks is an error when the control is bound and when the dataset
// opens.
class FieldDataLink : public DataLink {
public:
    struct Handlers {
        std::function<void()> dataChange; // show the field's value, or nothing without a field
        std::function<void()> updateData; // write the control's changed value into the field
    };

    explicit FieldDataLink(Handlers handlers);
    ~FieldDataLink() override;
    FieldDataLink(const FieldDataLink&) = delete;
    FieldDataLink& operator=(const FieldDataLink&) = delete;

    DataSource* source() const { return source_; }
    void setSource(DataSource* source);
    const std::string& fieldName() const { return fieldName_; }
    void setFieldName(const std::string& name);

    // The bound field of the open dataset; nullptr when unbound, closed or not in the result.
    Field* field() const;
    // The dataset holds a row open for edit or insert.
    bool editing() const;
    // A field is bound and its dataset can be written.
    bool canModify() const;
    // Whether typing may begin now without opening the row first: the source's autoEdit would open it.
    bool wouldAutoEdit() const;
    // Asks leave to change the value now: true while a row is open; with autoEdit on it opens
    // the current row for edit first. Errors of the dataset propagate.
    bool edit();

    // The control now holds a change for the open row; ignored while no row is open.
    void modified();
    bool isModified() const { return modified_; }
    // Drops the control's change and shows the field again.
    void reset();

private:
    void requireField() const;
    void dataSetChanged() override;
    void recordChanged(Field* field) override;
    void stateChanged() override;
    void updateRecord() override;
    void dataSourceDestroyed() override;

    Handlers handlers_;
    DataSource* source_ = nullptr;
    std::string fieldName_;
    bool modified_ = false;
};

// Whether a key press would change the text of an edit or a memo (a character, deleting,
// pasting, cutting, undoing): the keys that need an open row.
bool keyChangesText(const QKeyEvent* event, bool multiLine);
