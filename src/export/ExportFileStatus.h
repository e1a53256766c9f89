#pragma once

#include <QDate>
#include <QString>

// The completed columns of a status row: "Linhas", "Data", "Tamanho", "Arquivo Gerado em...".
struct ExportFileStatus
{
    int lines = 0;
    QDate date;
    QString sizeText;
    QString path;

    // A file size as the status list shows it: kilobytes to two decimals without trailing
    // zeros, " Kb".
    static QString sizeTextOf(qint64 bytes);
    // The columns of a finished file of `lines` lines at `path` (as the run names it), dated
    // `date`; the size of a file that cannot be found shows as "1 Kb".
    static ExportFileStatus of(const QString &path, int lines, const QDate &date);
};
