/*
 * Loads the previous year's three expenditure files for one owner into KOVAL_BRUB_ANT. The entry
 * point clears the stop request, builds an Import that ties the rules, the table and the file
 * source together, and reads the three stages in order. It stores the table only when every read
 * succeeded. The table keeps a reference to the rules, so m_rules must stay declared before
 * m_table. A stop requested during the run is raised only after the result is known.
 */
#include "BrubAntImport.h"

#include "BrubAntSource.h"
#include "PreviousYearHeader.h"
#include "PreviousYearMessages.h"

#include "pad/PadRunObserver.h"
#include "pad/PadRunStopped.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

namespace {

using Stage = BrubAntSource::Stage;
using Outcome = BrubAntSource::Outcome;

const QString title = QStringLiteral("Importando : 4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ");

// Each stage adds its suffix to the common title. The final return is reached only for a value
// outside the enum.
QString stageTitle(Stage stage)
{
    switch (stage) {
    case Stage::Empenho:
        return title + QStringLiteral("- EMPENHO");
    case Stage::Liquidac:
        return title + QStringLiteral("- LIQUIDAÇÃO");
    case Stage::Pagament:
        return title + QStringLiteral("- PAGAMENTO");
    }
    return title;
}

class Import
{
public:
    // m_source keeps a reference, so the Source must outlive the Import, as it does inside
    // BRUB_ANT_IMPORTAR. Passing &observer as the source's ExportRunObserver pointer requires
    // PadRunObserver to derive from it.
    Import(const BrubAntImport::Source &source, PadRunObserver &observer)
        : m_rules(source.parameters, source.accountingYear)
        , m_table(m_rules)
        , m_files(source.folder, &observer)
        , m_source(source)
        , m_observer(observer)
    { }

    PreviousYearResult readFiles();
    PreviousYearResult store(Connection &connection, const PadOwner &owner);

private:
    PreviousYearResult readStage(Stage stage);

    BrubAntRules m_rules;
    BrubAntTable m_table;
    BrubAntSource m_files;
    const BrubAntImport::Source &m_source;
    PadRunObserver &m_observer;
};

// Settlements and payments may be absent; the commitments may not.
PreviousYearResult Import::readFiles()
{
    // Only the commitment file is checked up front. A missing settlement or payment file comes
    // back from read() as Missing, which readStage counts as success.
    if (m_files.path(Stage::Empenho).isEmpty()) {
        return PreviousYearResult::failure(
                QStringLiteral("Arquivo ") + m_files.named(Stage::Empenho)
                + QStringLiteral(", não encontrado no caminho especificado"));
    }
    // The order matters because settlement and payment lines only add to rows that commitment
    // lines created.
    for (const Stage stage : {Stage::Empenho, Stage::Liquidac, Stage::Pagament}) {
        const PreviousYearResult result = readStage(stage);
        if (!result.ok)
            return result;
    }
    return PreviousYearResult::success();
}

PreviousYearResult Import::readStage(Stage stage)
{
    m_observer.setStatusTitle(stageTitle(stage));
    const BrubAntSource::HeaderCheck check = [this](const QString &header, const QString &named) {
        return PreviousYearHeader::ValidaArquivoAnt(header, named, m_source.cnpj,
                                                    m_source.accountingYear);
    };
    const Outcome outcome = m_files.read(stage, m_table, check);
    // A refused header passes its own message through. A bad line or a read error is wrapped by
    // loadError with the file's name.
    switch (outcome.kind) {
    case Outcome::Read:
    case Outcome::Missing:
        return PreviousYearResult::success();
    case Outcome::Refused:
        return PreviousYearResult::failure(outcome.message);
    case Outcome::BadLine:
    case Outcome::ReadError:
        break;
    }
    return PreviousYearResult::failure(loadError(m_files.named(stage), outcome.message));
}

PreviousYearResult Import::store(Connection &connection, const PadOwner &owner)
{
    try {
        // Only a DatabaseError becomes a failure, and its message names the commitment file for
        // the data of all three files.
        m_table.store(connection, owner);
    } catch (const DatabaseError &error) {
        return PreviousYearResult::failure(
                loadError(m_files.named(Stage::Empenho), QString::fromUtf8(error.what())));
    }
    return PreviousYearResult::success();
}

} // namespace

PreviousYearResult BrubAntImport::BRUB_ANT_IMPORTAR(Connection &connection, const PadOwner &owner,
                                                    const Source &source, PadRunObserver &observer)
{
    // Cleared first so that a stop left over from an earlier run does not end this one.
    observer.clearStopRequest();
    observer.setStatusTitle(title);
    Import load(source, observer);
    PreviousYearResult result = load.readFiles();
    if (result.ok)
        result = load.store(connection, owner);
    // The folder load counts the file done; a "Cancelar" pressed during the read stops it here.
    observer.processEvents();
    // A stop found here throws instead of returning, which discards even a successful store's
    // result.
    if (observer.stopRequested())
        throw PadRunStopped();
    return result;
}
