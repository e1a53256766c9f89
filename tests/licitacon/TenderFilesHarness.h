#pragma once

#include "LicitaconRunHarness.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The writers of the persons, commission and tender files on the fixture of licitacon.sql and
// licitacon_tenders.sql, run for entity 1 up to 31/07/2019.
class TenderFilesHarness
{
public:
    TenderFilesHarness();

    // Writes the file and gives its bytes.
    QByteArray write(LicitaconFile file);
    // The findings logged, each "CODE|TIPO|ID".
    QList<QString> findings();
    // The findings with their error and solution texts, each "CODE|ERRO|SOLUCAO".
    QList<QString> findingTexts();

    // A document saved beside the files, "(none)" when there is none.
    QByteArray savedDocument(const QString &name) const;

    static QByteArray header(int lineCount);
    // The fixture's LicitaCon tables.
    LicitaconRunHarness run {{QStringLiteral("licitacon_tenders.sql")}};
};
