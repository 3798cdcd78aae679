#pragma once
#include <QDir>
#include <QTemporaryDir>
#include <string>

// A fresh temporary folder made the working directory for one test, and the old one restored
// afterwards: the programs resolve lib/user.mdb, backup/, files/ and lib.dat against it.
class WorkDir {
public:
    WorkDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkDir() { QDir::setCurrent(previous_); }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    QString path() const { return dir_.path(); }
    std::string file(const QString& relative) const { return (dir_.path() + u'/' + relative).toStdString(); }

private:
    QString previous_;
    QTemporaryDir dir_;
};
