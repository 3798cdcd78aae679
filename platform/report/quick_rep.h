#pragma once
#include <QWidget>

// A banded report laid out for A4 pages.
class QuickRep : public QWidget {
    Q_OBJECT
public:
    explicit QuickRep(QWidget* parent = nullptr);

    void Preview();
    void Print();
};
