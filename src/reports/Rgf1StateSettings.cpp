#include "Rgf1StateSettings.h"

#include "reports/AccountCondition.h"
#include "reports/ParamStn.h"
#include "reports/ReportFileStore.h"
#include "reports/TDmMontaAnexoRgf1.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <optional>
#include <utility>

namespace {

// The parenthesised account condition of a stored list over campo, or nothing when the
// database has no such file. An empty list matches nothing.
std::optional<QString> accountCondition(const Rgf1StateSettings::Databases &databases,
                                        const QString &campo, const QString &nome, bool anoAnterior)
{
    ReportFileStore store(databases.atual, databases.anterior, QString());
    ClientDataSet arquivo(QStringLiteral("cdsArquivo"));
    store.CarregaArquivoXML(arquivo, nome, anoAnterior);
    // An inactive data set means the file is missing, which is the nullopt case; a file found with
    // no accounts still yields a condition.
    if (!arquivo.Active())
        return std::nullopt;
    // build prefixes the condition with " AND "; the return drops those five characters and keeps
    // one leading space in their place.
    const QString condition = AccountCondition::build(campo, AccountCondition::contas(arquivo));
    // The rows' statements write their own " AND (…)" around it.
    return u' ' + condition.mid(QStringLiteral(" AND ").size());
}

// Without the previous year's database the lines whose court parameter is not "S" are not
// printed: lines 16 (IRRF), 17 (PACS) and 18 (VERBAS).
void excluiLinhasSemParametro(AnexoRgf1Settings &settings)
{
    // The pairs hold references into settings, so they see the values preparaRO has just copied
    // from ParamStn.
    const std::pair<int, const QString &> linhas[] {
            {16, settings.IRRF}, {17, settings.PACS}, {18, settings.VERBAS}};
    for (const auto &[codigo, parametro] : linhas) {
        if (parametro == u"S")
            continue;
        // Each excluded line adds its own clause, e.g. IRRF "N" adds " AND CODIGO <> '16' ", and
        // its code is kept in linhasForaRO.
        settings.FILTRO_LINHA_RO += QStringLiteral(" AND CODIGO <> '%1' ").arg(codigo);
        settings.linhasForaRO.append(codigo);
    }
}

QString preparaRO(const Rgf1StateSettings::Databases &databases, AnexoRgf1Settings &settings)
{
    const ParamStn param = ParamStn::read(databases.atual);
    settings.IRRF = param.IRRF;
    settings.PACS = param.PACS;
    settings.VERBAS = param.VERBAS;
    settings.PACS_RE_DESP = param.PACS_RE_DESP;
    // Cleared first so this run's clauses are not appended to an earlier run's.
    settings.FILTRO_LINHA_RO.clear();
    settings.linhasForaRO.clear();
    // Without the previous database the lines are excluded whatever the year; with it, outside
    // 2019 or with PACS not "S", nothing more is set.
    if (settings.PACS == u"S" && databases.temAnoAnterior && settings.vAno == 2019) {
        const std::optional<QString> contas
                = accountCondition(databases, QStringLiteral("(C.VINGRUPO||C.VINCODIGO)  "),
                                   ReportFileStore::ArquivoRO, true);
        // The message names the previous year, e.g. vAno 2019 gives 2018.
        if (!contas)
            return QStringLiteral("O arquivo %1 não foi encontrado na base de %2. Por favor, "
                                  "informar os vínculos (Grupo e Código) do PAC/PSF do exercício "
                                  "anterior.")
                    .arg(ReportFileStore::ArquivoRO)
                    .arg(settings.vAno - 1);
        settings.FILTRO_PACS_2018 = *contas;
    } else if (!databases.temAnoAnterior) {
        excluiLinhasSemParametro(settings);
    }
    return QString();
}

QString preparaPI(const Rgf1StateSettings::Databases &databases, AnexoRgf1Settings &settings)
{
    const QString vinculo = QStringLiteral("(B.VINGRUPO||B.VINCODIGO)  ");
    const std::optional<QString> novo
            = accountCondition(databases, vinculo, ReportFileStore::ArquivoPI, false);
    // This year's list is required; without it the calculation does not run.
    if (!novo)
        return QStringLiteral("Por favor, informar os vinculos (Grupo e Código) do PAC/PSF para "
                              "a geração do layout do Piauí no ANEXO III - RREO e ANEXO I - RGF");
    settings.FILTRO_PI_NOVO = *novo;
    if (!databases.temAnoAnterior)
        return QString();
    const std::optional<QString> antigo
            = accountCondition(databases, vinculo, ReportFileStore::ArquivoPI, true);
    // A missing previous-year list only warns, and the current list stands in for it.
    if (!antigo)
        AccountCondition::avisaListaPiAusente(settings.vAno - 1);
    settings.FILTRO_PI_ANTIGO = antigo.value_or(*novo);
    return QString();
}

} // namespace

namespace Rgf1StateSettings {

QString prepara(const Databases &databases, AnexoRgf1Settings &settings)
{
    // Other layout flags and states need none of these settings, so the calculation may run.
    if (settings.vLayoutStn != u"N")
        return QString();
    if (settings.vUF == u"RO")
        return preparaRO(databases, settings);
    if (settings.vUF == u"PI")
        return preparaPI(databases, settings);
    return QString();
}

} // namespace Rgf1StateSettings
