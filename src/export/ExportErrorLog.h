#pragma once

#include <QString>

class ClientDataSet;

// The XML error log of an export run (cdsXML_Erros): one record per finding, at most one per
// pair TIPO and ID compared without regard to case. The dataset belongs to the data module;
// these routines define and fill it. The exports differ only in the widths of ID, ERRO and the
// computed CORRIGIR.
class ExportErrorLog
{
public:
    struct Widths
    {
        int id;
        int erro;
        int corrigir;
    };

    // CORRIGIR shows this much of SOLUCAO.
    static constexpr int SolutionShown = 250;

    // Defines SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO and the computed CORRIGIR, opens the
    // dataset empty and saves it to path; a log that cannot be saved is closed again, and
    // InOutError says so.
    static void recreate(ClientDataSet &log, const Widths &widths, const QString &path);
    // Saves the log's records to path, complete or not at all (an older log then stays). Raises
    // InOutError naming the file and the reason in Portuguese when it cannot.
    static void save(const ClientDataSet &log, const QString &path);
    // Appends a finding unless one with the same TIPO and ID stands; true when it appended.
    static bool GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                             const QString &id, const QString &erro, const QString &solucao);
    // CORRIGIR: the first 250 characters of SOLUCAO, while the record's fields are computed.
    static void cdsXML_ErrosCalcFields(ClientDataSet &log);
};
