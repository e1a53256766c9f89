#pragma once

#include <QString>

class ClientDataSet;

// The XML error log of a PAD run (cdsXML_Erros): one record per finding, at most one per pair
// TIPO and ID compared without regard to case. The dataset belongs to the data module; these
// routines define, fill and save it.
class PadErrorLog
{
public:
    // The empty log written at the start of every run, and the log with the run's records.
    static QString startFileName() { return QStringLiteral("LOG_ERROS_KROVAL.XML"); }
    static QString fileName() { return QStringLiteral("LOG_ERROS_KOVAL.XML"); }

    // Defines SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO and the computed CORRIGIR, opens the
    // dataset empty and saves it to startFileName() in folder (which ends with "/").
    static void recreate(ClientDataSet &log, const QString &folder);
    // Appends a finding unless one with the same TIPO and ID stands; true when it appended.
    static bool GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                             const QString &id, const QString &erro, const QString &solucao);
    // CORRIGIR: the first 250 characters of SOLUCAO, while the record's fields are computed.
    static void cdsXML_ErrosCalcFields(ClientDataSet &log);
    // Saves the records to fileName() in folder.
    static void save(const ClientDataSet &log, const QString &folder);
};
