/*
 * Fills the state-specific fields of an Anexo3Settings from the current and previous year's
 * databases, and returns a refusal message when a needed account list is absent. prepara does the
 * RO and PI work only for the state layout (vLayoutStn "N"). For RO it first reads the court
 * parameters and, in 2019 with PACS enabled, the previous year's stored RO list. A non-empty
 * result there stops prepara before the contributions filter is set; otherwise the contributions
 * filter is always set. For PI it builds the account conditions of both years, each loaded by
 * accountCondition through ReportFileStore and turned into a condition over the link expression
 * vinculo.
 */
#include "Anexo3StateSettings.h"

#include "reports/AccountCondition.h"
#include "reports/ParamStn.h"
#include "reports/ReportFileStore.h"
#include "reports/TDmMontaAnexo3.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace {

// The group followed by the code of the Y alias; every account condition built here compares
// against this expression.
const QString vinculo = QStringLiteral("(Y.VINGRUPO||Y.VINCODIGO)  ");

// The account condition of a stored list, or nothing when the database has no such file.
std::optional<QString> accountCondition(const Anexo3StateSettings::Databases &databases,
                                        const QString &nome, bool anoAnterior)
{
    ReportFileStore store(databases.atual, databases.anterior, QString());
    ClientDataSet arquivo(QStringLiteral("cdsArquivo"));
    // anoAnterior picks which year's copy of the stored list is loaded; a dataset left inactive
    // after loading is taken as "no such file".
    store.CarregaArquivoXML(arquivo, nome, anoAnterior);
    if (!arquivo.Active())
        return std::nullopt;
    return AccountCondition::build(vinculo, AccountCondition::contas(arquivo));
}

QString preparaRO(const Anexo3StateSettings::Databases &databases, Anexo3Settings &settings)
{
    // The parameters are always read from the current database, so vIRRF, vPACS and vPacsReDesp
    // are set for RO whatever the year.
    const ParamStn param = ParamStn::read(databases.atual);
    settings.vIRRF = param.IRRF;
    settings.vPACS = param.PACS;
    settings.vPacsReDesp = param.PACS_RE_DESP;
    // The previous year's RO list is needed only in 2019, with PACS "S" and a readable previous
    // database; for vAno 2020, for example, this returns empty and vFiltroPacs2018 is left as it
    // was.
    if (settings.vPACS != u"S" || !databases.temAnoAnterior || settings.vAno != 2019)
        return QString();
    const std::optional<QString> contas
            = accountCondition(databases, ReportFileStore::ArquivoRO, true);
    if (!contas)
        return QStringLiteral("O arquivo %1 não foi encontrado na base de %2. Por favor, informar "
                              "os vínculos (Grupo e Código) do PAC/PSF do exercício anterior.")
                .arg(ReportFileStore::ArquivoRO)
                .arg(settings.vAno - 1);
    settings.vFiltroPacs2018 = *contas;
    return QString();
}

// From 2020 the previous year's parameter decides, when that database can be read.
void preparaContribuicoes(const Anexo3StateSettings::Databases &databases, Anexo3Settings &settings)
{
    // By default, revenue codes starting 1218.03 and 1218.04 are excluded; only RO with CONTR "S"
    // clears the exclusion.
    settings.vFiltroContr = QStringLiteral(
            " AND (Y.CODRE NOT LIKE '1218.03%') AND (Y.CODRE NOT LIKE '1218.04%') ");
    if (settings.vUF != u"RO")
        return;
    // For example, vAno 2020 with temAnoAnterior reads the 2019 parameter, while vAno 2019 or a
    // missing previous database reads the current one.
    const bool anterior = settings.vAno >= 2020 && databases.temAnoAnterior;
    if (ParamStn::read(anterior ? databases.anterior : databases.atual).CONTR == u"S")
        settings.vFiltroContr.clear();
}

QString preparaPI(const Anexo3StateSettings::Databases &databases, Anexo3Settings &settings)
{
    const std::optional<QString> novo
            = accountCondition(databases, ReportFileStore::ArquivoPI, false);
    // Without the current year's list the refusal is returned at once, and vFiltroPiNovo and
    // vFiltroPiAntigo keep their previous values.
    if (!novo)
        return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para "
                              "a geração do layout do Piauí no ANEXO III - RREO e ANEXO I - "
                              "RGF.");
    settings.vFiltroPiNovo = *novo;
    if (!databases.temAnoAnterior)
        return QString();
    const std::optional<QString> antigo
            = accountCondition(databases, ReportFileStore::ArquivoPI, true);
    // From 2020 both years are filtered by the current list.
    if (!antigo && settings.vAno < 2020)
        AccountCondition::avisaListaPiAusente(settings.vAno - 1);
    // A missing previous-year list falls back to the current condition; before 2020 the warning
    // for vAno - 1 is issued first, for example for 2018 when vAno is 2019.
    settings.vFiltroPiAntigo = antigo.value_or(*novo);
    return QString();
}

} // namespace

namespace Anexo3StateSettings {

QString prepara(const Databases &databases, Anexo3Settings &settings)
{
    // "N" marks the state layout; any other value skips the RO and PI work but still sets the
    // contributions filter.
    const bool estadual = settings.vLayoutStn == u"N";
    if (estadual && settings.vUF == u"RO") {
        const QString recusa = preparaRO(databases, settings);
        if (!recusa.isEmpty())
            return recusa;
    }
    preparaContribuicoes(databases, settings);
    if (estadual && settings.vUF == u"PI")
        return preparaPI(databases, settings);
    return QString();
}

} // namespace Anexo3StateSettings
