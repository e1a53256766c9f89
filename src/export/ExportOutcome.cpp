/*
 * Combines a run's two results into one outcome and shows exactly one dialog for it, a warning or
 * an information message.
 */
#include "ExportOutcome.h"

#include "platform/ui/Messages.h"

ExportOutcome ExportOutcomeMessage::of(bool findingsLogged, bool exported)
{
    // Findings win over files written: of(true, true) gives FindingsLogged, so a run with findings
    // always shows the warning that points to the errors view.
    if (findingsLogged)
        return ExportOutcome::FindingsLogged;
    return exported ? ExportOutcome::Exported : ExportOutcome::NothingExported;
}

void ExportOutcomeMessage::show(ExportOutcome outcome)
{
    switch (outcome) {
    case ExportOutcome::FindingsLogged:
        Messages::dialog(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros "
                                        "para Conferir!"),
                         Message::Type::Warning);
        return;
    case ExportOutcome::Exported:
        Messages::dialog(QStringLiteral("Arquivos Gerados Com Sucesso!"),
                         Message::Type::Information);
        return;
    case ExportOutcome::NothingExported:
        Messages::dialog(QStringLiteral("Nenhum Arquivo para Ser Exportado!"),
                         Message::Type::Warning);
        return;
    }
}
