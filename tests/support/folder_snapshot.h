#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

// Whole-file reads and writes and folder listings for the tests of the programs that copy the
// contacts database between lib/ and backup/.

// The file's bytes; empty when it cannot be read.
inline QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The permission bits of a file or folder (links followed); -1 when it does not exist.
inline int permissionsOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The folder's entries, hidden ones included.
inline QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Everything in the working folder, lib and backup, hidden files included, with their contents.
inline std::map<QString, QByteArray> folderSnapshot()
{
    std::map<QString, QByteArray> files;
    for (const QString& folder : {QStringLiteral("."), QStringLiteral("lib"), QStringLiteral("backup")})
        for (const QString& name : folderEntries(folder))
            files[folder + u'/' + name] = fileContents(folder + u'/' + name);
    return files;
}
