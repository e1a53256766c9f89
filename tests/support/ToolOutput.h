#pragma once

#include <QString>
#include <QStringList>

// What a command-line tool (pdftotext, pdfinfo, unzip, a driver of the program) prints on its
// standard output. A tool that does not end within WaitBound is killed and fails the test, as
// does one that ends with an exit code other than 0; both name the tool.
QString runTool(const QString &program, const QStringList &arguments);
