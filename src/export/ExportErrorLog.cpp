/*
 * Defines, fills and saves an export's error-log dataset. recreate must run first: it rebuilds the
 * field definitions, installs the calculated-field handler and saves the empty log. After that,
 * GravaErroXML appends findings and save writes the whole dataset again.
 */
#include "ExportErrorLog.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/InOutError.h"

namespace {

// Designated initialisers leave every other FieldDef member at its default.
FieldDef textField(const QString &name, FieldType type, int size)
{
    return FieldDef {.name = name, .type = type, .size = size};
}

} // namespace

void ExportErrorLog::recreate(ClientDataSet &log, const Widths &widths, const QString &path)
{
    // The dataset is closed before its definitions are replaced.
    log.Close();
    log.ClearFieldDefs();
    log.AddFieldDef(textField(QStringLiteral("SEQ"), FieldType::FixedChar, 10));
    log.AddFieldDef(textField(QStringLiteral("STATUS"), FieldType::FixedChar, 1));
    log.AddFieldDef(textField(QStringLiteral("TIPO"), FieldType::FixedChar, 60));
    log.AddFieldDef(textField(QStringLiteral("ID"), FieldType::FixedChar, widths.id));
    log.AddFieldDef(textField(QStringLiteral("ERRO"), FieldType::FixedChar, widths.erro));
    log.AddFieldDef(textField(QStringLiteral("SOLUCAO"), FieldType::Memo, 0));
    FieldDef corrigir = textField(QStringLiteral("CORRIGIR"), FieldType::String, widths.corrigir);
    // CORRIGIR is computed, not stored; cdsXML_ErrosCalcFields fills it.
    corrigir.kind = FieldKind::Calculated;
    log.AddFieldDef(corrigir);
    log.SetOnCalcFields(&ExportErrorLog::cdsXML_ErrosCalcFields);
    log.CreateDataSet();
    try {
        // Saving at once makes an unwritable path fail at the start of the run.
        save(log, path);
    } catch (const InOutError &) {
        // A run whose log could not be begun saves none at its end either.
        log.Close();
        throw;
    }
}

void ExportErrorLog::save(const ClientDataSet &log, const QString &path)
{
    QString reason;
    if (!AnsiTextWriter::writeWhole(WindowsPath::toLocal(path), log.SaveToBytes(), &reason))
        throw InOutError(
                QStringLiteral("Não foi possível gravar o log de erros %1: %2.").arg(path, reason));
}

bool ExportErrorLog::GravaErroXML(ClientDataSet &log, const QString &seq, const QString &tipo,
                                  const QString &id, const QString &erro, const QString &solucao)
{
    // "ABC" and "abc" count as the same ID. A duplicate leaves the log unchanged and returns
    // false.
    if (log.Locate(QStringLiteral("TIPO;ID"), {tipo, id}, LocateOption::CaseInsensitive))
        return false;
    log.Append();
    log.FieldByName(u"SEQ").SetAsString(seq);
    // Every appended finding has status "E".
    log.FieldByName(u"STATUS").SetAsString(QStringLiteral("E"));
    log.FieldByName(u"TIPO").SetAsString(tipo);
    log.FieldByName(u"ID").SetAsString(id);
    log.FieldByName(u"ERRO").SetAsString(erro);
    log.FieldByName(u"SOLUCAO").SetAsString(solucao);
    log.Post();
    return true;
}

void ExportErrorLog::cdsXML_ErrosCalcFields(ClientDataSet &log)
{
    // The field is written only while the dataset computes its calculated fields.
    if (log.DataSetState() != ClientDataSet::State::CalcFields)
        return;
    log.FieldByName(u"CORRIGIR")
            .SetAsString(log.FieldByName(u"SOLUCAO").AsString().left(SolutionShown));
}
