/*
 * Builds the SQL fragments shared by the contract files and two bound base statements. bothSources
 * hands a caller's branch builder each of the two TenderSource values and joins the results with a
 * union word. Both sources expose the tender as "z" and the same three text columns, so the
 * branches unite. The event fragments assume aliases "a" for the event, "b" for its document and
 * "e" for the contract.
 */
#include "ContractSql.h"

#include "licitacon/LicitaconLeftOutRecords.h"
#include "licitacon/LicitaconRun.h"
#include "licitacon/LicitaconSelection.h"
#include "licitacon/LicitaconValues.h"

#include "platform/db/NamedStatement.h"

namespace ContractSql {

// Here "z" is CADLIC, reached through CADLICITACAO "x". The inner joins drop contracts whose
// tender has no CADLIC row, so this source needs no condition of its own.
TenderSource withCadlic(const QString &contract)
{
    return {QStringLiteral("cast(z.NUMPRO as varchar(20)) as NR_LICITACAO, cast(z.ANO as "
                           "varchar(4)) as ANO_LICITACAO, ")
                    + LicitaconValues::modalityCodeSql(QStringLiteral("z.ESPECIETCE"))
                    + QStringLiteral(" as CD_TIPO_MODALIDADE, "),
            QStringLiteral(" inner join CADLICITACAO x on x.NLICITACAO = %1.NUMLIC inner join "
                           "CADLIC z on z.NUMLIC = x.NUMLIC ")
                    .arg(contract),
            QString(),
            QStringLiteral("z.PROCLIC"),
            QStringLiteral("coalesce(z.MULT_ENTIDADE, 'N')"),
            true};
}

// Here "z" is the tender header itself. Example: PROCLIC "000123/19" gives NR_LICITACAO "000123"
// and ANO_LICITACAO "2019". The not exists keeps tenders with a CADLIC row out, so no contract
// appears in both sources. A typed null stands in for MULT_ENTIDADE so the union's column types
// match.
TenderSource withoutCadlic(const QString &contract, const QString &processOwner)
{
    return {QStringLiteral("cast(substring(%1.PROCLIC from 1 for 6) as varchar(20)) as "
                           "NR_LICITACAO, cast('20' || substring(%1.PROCLIC from 8 for 2) as "
                           "varchar(4)) as ANO_LICITACAO, ")
                            .arg(processOwner)
                    + LicitaconValues::modalityCodeSql(QStringLiteral("z.ESPECIETCE"))
                    + QStringLiteral(" as CD_TIPO_MODALIDADE, "),
            QStringLiteral(" inner join CADLICITACAO z on z.NLICITACAO = %1.NUMLIC ").arg(contract),
            QStringLiteral(" and not exists (select x.NUMLIC from CADLIC x where x.NUMLIC = "
                           "z.NUMLIC) "),
            processOwner + QStringLiteral(".PROCLIC"),
            QStringLiteral("cast(null as char(1))"),
            false};
}

QString bothSources(const QString &contract, const QString &processOwner,
                    const std::function<QString(const TenderSource &source)> &branch,
                    const QString &unionWord)
{
    // The CADLIC branch comes first. With the default "union", rows repeated across the branches
    // appear once.
    return branch(withCadlic(contract)) + u' ' + unionWord + u' '
           + branch(withoutCadlic(contract, processOwner));
}

QString contractColumns(const LicitaconRun &run, const QString &contract)
{
    // The number expression comes from the run's parameters. The year and the instrument are read
    // from the contract alias directly.
    return QStringLiteral("cast(%1 as varchar(20)) as NR_CONTRATO, %2.ANO as ANO_CONTRATO, "
                          "%2.INSTRUMENTO as TP_INSTRUMENTO, ")
            .arg(run.parameters.contractNumberAs(contract), contract);
}

QString contractEvents(const LicitaconRun &run, const TenderSource &source)
{
    // The left join keeps events without a document, whose "b" columns are then null. The source's
    // joins are appended after the entity join.
    return QStringLiteral(" from KOVAL_EVENTO a left join KOVAL_DOCUMENTO b on b.CODEVENTO = "
                          "a.CODEVENTO inner join CONTRATOS e on e.CODIGO = a.CONTRATO")
           + run.entity.joinAs(QStringLiteral("e")) + source.joins;
}

namespace {

QString amendmentOfEvent(const QString &alias)
{
    // An event is tied to an amendment when the contract, the term and the launch date all match.
    return QStringLiteral("%1.CONTRATO = a.CONTRATO and %1.TERMO = a.TERMO and %1.DTLAN = a.DTLAN")
            .arg(alias);
}

} // namespace

QString amendmentJoin(const QString &joinKind, const QString &table, const QString &alias)
{
    return QStringLiteral(" %1 join %2 %3 on ").arg(joinKind, table, alias)
           + amendmentOfEvent(alias);
}

QString untiedAmendmentEvents(const LicitaconRun &run, const QString &codes,
                              const QString &conditions)
{
    // Each branch rejects an event tied to either amendment table. codes must be a parenthesized
    // SQL list such as "('APO', 'TAD')", and conditions must be empty or start with " and ".
    const auto branch = [&](const TenderSource &source) {
        QString select = QStringLiteral("select distinct ")
                         + LicitaconLeftOutRecords::contractEventColumns(run)
                         + contractEvents(run, source) + QStringLiteral(" where ")
                         + eventCode(QStringLiteral("a")) + QStringLiteral(" in ") + codes
                         + conditions;
        for (const auto &[table, alias] :
             {std::pair {QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("cad")},
              std::pair {QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("cap")}})
            select += QStringLiteral(" and not exists (select 1 from %1 %2 where ")
                              .arg(table, alias)
                      + amendmentOfEvent(alias) + u')';
        return select + source.condition + contractEventConditions(run);
    };
    return bothSources(QStringLiteral("e"), QStringLiteral("e"), branch);
}

QString contractEventConditions(const LicitaconRun &run)
{
    // a.TIPO = 'C' limits the rows to contract events before the run's contract selection is added
    // on "e".
    return QStringLiteral(" and a.TIPO = 'C'")
           + LicitaconSelection::contracts(run, QStringLiteral("e"));
}

QString contractItemsWithBatch(const LicitaconRun &run)
{
    // Only the CADLIC source's joins are used here. The where on c.LOTELIC keeps only contracts
    // that have an item with a batch, and the contract's VIGENI year must be after 2015.
    return QStringLiteral(" from CONTRATOS a") + run.entity.joinAs(QStringLiteral("a"))
           + withCadlic(QStringLiteral("a")).joins
           + QStringLiteral(" left join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO where "
                            "c.LOTELIC is not null and extract(year from a.VIGENI) > 2015")
           + LicitaconSelection::contracts(run, QStringLiteral("a"));
}

NamedStatement contractEventsBase(const LicitaconRun &run, const QString &condition)
{
    // condition goes straight after " where ", ahead of the run's contract base selection. The
    // event code column has no alias and falls between DT_EVENTO and SQ_EVENTO.
    NamedStatement statement {
            QStringLiteral("select distinct e.CODIGO as CODIGO_CONTRATO, ")
                    + contractColumns(run, QStringLiteral("e")) + QStringLiteral("a.DT_EVENTO, ")
                    + eventCode(QStringLiteral("a"))
                    + QStringLiteral(", a.SQ_EVENTO from KOVAL_EVENTO a inner join CONTRATOS e on "
                                     "e.CODIGO = a.CONTRATO")
                    + run.entity.joinAs(QStringLiteral("e")) + QStringLiteral(" where ") + condition
                    + LicitaconSelection::contractBase(run, QStringLiteral("e")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

NamedStatement contractItemsBase(const LicitaconRun &run, const QString &grain)
{
    // grain follows contractColumns, which ends with ", ", so grain must start directly with a
    // column. The inner join keeps one row for each contract and grain value.
    NamedStatement statement {
            QStringLiteral("select distinct a.CODIGO as CODIGO_CONTRATO, ")
                    + contractColumns(run, QStringLiteral("a")) + grain
                    + QStringLiteral(" from CONTRATOS a") + run.entity.joinAs(QStringLiteral("a"))
                    + withCadlic(QStringLiteral("a")).joins
                    + QStringLiteral(" inner join CONTRATOSITEMLICIT c on c.CONTRATO = a.CODIGO "
                                     "where c.LOTELIC is not null and extract(year from a.VIGENI) "
                                     "> 2015")
                    + LicitaconSelection::contractBase(run, QStringLiteral("a")),
            {}};
    LicitaconSelection::bind(statement, run);
    return statement;
}

QString eventCode(const QString &event)
{
    // Example: a TIPO_EVENTO of "TAD ..." gives "TAD", and one starting with "___" gives the empty
    // text.
    return QStringLiteral("replace(substring(%1.TIPO_EVENTO from 1 for 3), '___', '')").arg(event);
}

QString documentCode(const QString &event)
{
    return QStringLiteral("replace(substring(%1.TIPO_DOCUMENTO from 1 for 3), '___', '')")
            .arg(event);
}

QString documentName(const QString &contract, const QString &event, const QString &document)
{
    // Example: contract code "12-3", event sequence 4 and extension "pdf" give
    // "Contrato_12_3_4.pdf".
    return QStringLiteral("cast('Contrato_' || replace(replace(replace(%1.CODIGO || '_' || "
                          "%2.SQ_EVENTO, '.', '_'), '-', '_'), '/', '_') || '.' || "
                          "%3.TPARQDIGITAL as varchar(200))")
            .arg(contract, event, document);
}

} // namespace ContractSql
