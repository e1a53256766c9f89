#pragma once

#include <QString>

#include <functional>

struct LicitaconRun;
struct NamedStatement;

// The statement pieces the contract files share. A contract's tender comes from one of two
// sources: the purchasing module's tender (CADLIC, through CADLICITACAO) when there is one,
// else the tender header CADLICITACAO alone, whose number and year are read from a process code
// "nnnnnn/yy". Both sources name the tender's alias "z" and select the columns NR_LICITACAO,
// ANO_LICITACAO and CD_TIPO_MODALIDADE as texts, so that their branches unite.
namespace ContractSql {

struct TenderSource
{
    // The three tender columns, ending with ", ".
    QString columns;
    // The joins from the contract to its tender.
    QString joins;
    // The source's own condition, starting with " and " (or empty).
    QString condition;
    // The tender's process code column of this source (PROCLIC).
    QString processCode;
    // MULT_ENTIDADE of the tender ("N" when null); null for a tender without CADLIC.
    QString multEntidade;
    // Whether the tender has a CADLIC row (source 1).
    bool hasCadlic = false;
};

// Source 1: the contract's tender has a CADLIC row.
TenderSource withCadlic(const QString &contract);
// Source 2: it has none; the number and year come from processOwner's PROCLIC (the contract's
// own or the tender header's "z").
TenderSource withoutCadlic(const QString &contract, const QString &processOwner);

// The branches a build makes of each source, joined by `unionWord` ("union" or "union all").
QString bothSources(const QString &contract, const QString &processOwner,
                    const std::function<QString(const TenderSource &source)> &branch,
                    const QString &unionWord = QStringLiteral("union"));

// The contract columns: NR_CONTRATO (by the run's contract-number expression), ANO_CONTRATO
// and TP_INSTRUMENTO, each followed by ", ".
QString contractColumns(const LicitaconRun &run, const QString &contract);
// From the contract events ("a") with their documents ("b") and contracts ("e") to the tender
// of the source: the from clause of the event files.
QString contractEvents(const LicitaconRun &run, const TenderSource &source);
// The amendment an event is tied to by contract, term and launch date: the additive term
// (CONTRATOSADITAMENTO "cad") or the apostille (CONTRATOSAPOSTILAMENTO "cap").
QString amendmentJoin(const QString &joinKind, const QString &table, const QString &alias);
// The events of the exported contracts whose event code is in codes (an SQL list) and that
// meet conditions (starting with " and ") but are tied to no additive term nor apostille: the
// key columns of LicitaconLeftOutRecords::contractEventColumns, for both tender sources.
QString untiedAmendmentEvents(const LicitaconRun &run, const QString &codes,
                              const QString &conditions);
// The conditions of the event files, starting with " and ": contract events of the exported
// contracts (alias "e").
QString contractEventConditions(const LicitaconRun &run);

// The contract events ("a") of the run's contracts ("e") that meet condition (on "a"), one row
// an event with its contract's keys: the base of the event files, bound.
NamedStatement contractEventsBase(const LicitaconRun &run, const QString &condition);

// The tender items of the run's contracts whatever their contractor, one row a contract and
// the grain given: the base of LOTE_CON and ITEM_CON, bound.
NamedStatement contractItemsBase(const LicitaconRun &run, const QString &grain);
// The contract items with a batch ("c") of the exported contracts whose tender has a CADLIC row
// and whose validity starts after 2015: from clause and conditions of LOTE_CON and ITEM_CON.
QString contractItemsWithBatch(const LicitaconRun &run);

// The court event and document codes: the first three letters, "___" giving the empty text.
QString eventCode(const QString &event);
QString documentCode(const QString &event);
// The name of a contract event's document: "Contrato_" + contract code + "_" + event sequence
// with ".", "-" and "/" made "_", "." + the document's extension; null without an extension.
QString documentName(const QString &contract, const QString &event, const QString &document);

} // namespace ContractSql
