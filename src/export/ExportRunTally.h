#pragma once

#include "RunStopAccount.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an export run has put on the disk so far, as its observer follows it: the files the run
// is to write, each file as it begins and ends, and the documents saved beside them. The screens
// and the headless runs keep one each, so that a run that stops says what it left.
class ExportRunTally
{
public:
    // Forgets the run before.
    void clear();
    // The files the run is to write, in order.
    void plan(const QStringList &fileNames) { m_toWrite = fileNames; }
    // A file begins; its number is the order in which the files began.
    int begin(const QString &fileName);
    // complete: the file is on the disk under its name (with records or none).
    void end(int file, bool complete);
    void documentSaved() { ++m_documents; }

    // The files written completely, the one begun and not ended, whether a planned file was
    // not begun (without a plan: whenever the run was stopped in its files) and the documents.
    RunStopAccount::Progress progress() const;

private:
    struct File
    {
        QString name;
        bool ended = false;
        bool complete = false;
    };

    bool filesLeft() const;

    std::optional<QStringList> m_toWrite;
    QList<File> m_files;
    int m_documents = 0;
};
