#include "PadErrorLog.h"

#include "export/ExportErrorLog.h"

#include "platform/dataset/ClientDataSet.h"

namespace {

// The PAD log's ID, ERRO and CORRIGIR are narrower than the procurement export's.
constexpr ExportErrorLog::Widths padWidths {60, 256, 250};

} // namespace

void PadErrorLog::recreate(ClientDataSet &log, const QString &folder)
{
    ExportErrorLog::recreate(log, padWidths, folder + startFileName());
}

bool PadErrorLog::GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                               const QString &id, const QString &erro, const QString &solucao)
{
    return ExportErrorLog::GravaErroXML(log, seq, tipo, id, erro, solucao);
}

void PadErrorLog::cdsXML_ErrosCalcFields(ClientDataSet &log)
{
    ExportErrorLog::cdsXML_ErrosCalcFields(log);
}

void PadErrorLog::save(const ClientDataSet &log, const QString &folder)
{
    ExportErrorLog::save(log, folder + fileName());
}
