#pragma once

#include "LicitaconRunHarness.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

// The registered writers on the fixture of licitacon.sql and another data script (by default
// licitacon_tenders.sql), run for entity 1 up to 31/07/2019.
class TenderFilesHarness
{
public:
    explicit TenderFilesHarness(const QString &fixture = QStringLiteral("licitacon_tenders.sql"));

    // Writes the file and gives its bytes.
    QByteArray write(LicitaconFile file);
    // The findings logged, each "CODE|TIPO|ID".
    QList<QString> findings();
    // The findings with their error and solution texts, each "CODE|ERRO|SOLUCAO".
    QList<QString> findingTexts();

    // A document saved beside the files, "(none)" when there is none.
    QByteArray savedDocument(const QString &name) const;

    static QByteArray header(int lineCount);
    // A record line of fieldCount fields, empty but for the values given by field number.
    static QByteArray lineOf(int fieldCount, const std::map<int, QByteArray> &values);

    LicitaconRunHarness run;
};
