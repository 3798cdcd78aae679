#pragma once
#include <QString>

// Starts a program by its path (relative to the working directory when it holds a folder, else
// looked up on PATH), without arguments and without waiting; it inherits the working directory
// and runs on after ours ends. Whether it could be started is not reported.
void startProgram(const QString& path);

// Opens what the desktop associates with target: a web address ("http://..."), a mail address
// ("mailto:..."), or a file by its name relative to the working directory. The result is not
// reported.
void shellOpen(const QString& target);
