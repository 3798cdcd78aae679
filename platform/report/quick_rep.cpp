/*
 * Gives the A4 report widget its constructor, which passes parent on to QWidget.
 */
#include "platform/report/quick_rep.h"

QuickRep::QuickRep(QWidget* parent) : QWidget(parent) {}
void QuickRep::Preview() {}
void QuickRep::Print() {}
