#pragma once

#include "LicitaconEntity.h"
#include "LicitaconParameters.h"

#include <QDate>
#include <QString>

// A validated LicitaCon run: made once by the validation (TEM_ERRO) and read, never written, by
// the controller, the file frame and every writer.
struct LicitaconRun
{
    // The end date of the export; it lies in the accounting year.
    QDate end;
    // The date the check ran: the header's generation date.
    QDate today;
    LicitaconEntity entity;
    // The output folder, ending in its separator (CaminhoTXT).
    QString outputFolder;
    // "1.3", "1.4" or "1.4A".
    QString Layout;
    // The first five header values, each followed by "|".
    QString CabecalhoLicitaCon;
    LicitaconParameters parameters;

    // The year of the end date (ANO).
    int year() const { return end.year(); }
};
