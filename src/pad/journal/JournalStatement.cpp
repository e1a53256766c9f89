#include "JournalStatement.h"

#include "JournalLineGaps.h"

#include "pad/PadRun.h"

#include <QStringList>

namespace {

struct DocumentKind
{
    const char *code;
    QStringList events;
};

const QStringList commitmentEvents
        = {"2.R.001", "2.R.002", "2.R.005", "2.R.007", "2.R.009", "2.R.055.1", "2.R.055.2"};

const DocumentKind documentKinds[] = {
        {"1", commitmentEvents},
        {"2",
         {"3.R.040", "3.R.041", "3.R.044", "3.R.046", "3.R.047", "3.R.048", "3.R.049", "3.R.510",
          "3.R.0511", "3.R.052", "3.R.055", "4.R.27"}},
        {"3",
         {"3.R.004", "3.R.009", "3.R.013", "3.R.014", "3.R.016", "3.R.018", "3.R.020", "3.R.020.1",
          "3.R.021", "3.R.022", "3.R.023", "3.R.025", "3.R.030", "3.R.054"}},
};

// "a.EVENTO in ('...', ...)" of the fixed event codes. A line without event is of none of them:
// its document is of the other kind, "0", and keeps its own number.
QString eventIn(const QStringList &events)
{
    return QStringLiteral("coalesce(a.EVENTO, '') in ('") + events.join(QStringLiteral("', '"))
           + QStringLiteral("')");
}

const QString entries = QStringLiteral("from CONDIA_TCE a "
                                       "inner join TABEMPRESA b on b.EMPRESA = a.UG ");
const QString chart = QStringLiteral("inner join CONPLA_TCE c on c.BALCO = a.BALCO ");

// The control number finds a line's few rows; the entity ("+ 0") only filters them.
const QString historyEntity = QStringLiteral("h.UG + 0");

// The requested order, then the other grouped columns, so that a run is repeatable.
const QString order = QStringLiteral(" order by R.BALCO, R.SEQ_SAGRES, R.NDOC, R.D_C, R.UG, "
                                     "R.DATAE, R.TIPO_DOC, R.ISF");

} // namespace

NamedStatement JournalStatement::of(const PadRun &run)
{
    // The history is looked up for each row after the sort, so the sort stays narrow.
    const QString sql = QStringLiteral("select R.*, ") + historyColumn(run.entity)
                        + QStringLiteral(" from (") + sides(run.entity) + QStringLiteral(") R")
                        + order;
    return {sql, {{QStringLiteral("DTFIM"), Value(run.end)}}};
}

QString JournalStatement::documentKindExpression()
{
    QString expression = QStringLiteral("case ");
    for (const DocumentKind &kind : documentKinds) {
        expression += QStringLiteral("when ") + eventIn(kind.events) + QStringLiteral(" then '")
                      + QLatin1String(kind.code) + QStringLiteral("' ");
    }
    return expression + QStringLiteral("else '0' end");
}

// The journal is read once, summed per account, control number and document on both sides;
// each group then gives a debit line and a credit line, a line kept when its sum is positive.
QString JournalStatement::sides(const PadRunEntity &entity)
{
    const QString value = QStringLiteral("case S.D_C when 'D' then G.DEBITO else G.CREDITO end");
    return QStringLiteral("select G.UG, G.BALCO, S.D_C, G.SEQ_SAGRES, G.DATAE, G.UNIORCAM, "
                          "G.NDOC, G.TIPO_DOC, G.GRUPO, G.ISF, ")
           + value + QStringLiteral(" as VALOR from (") + groups(entity)
           + QStringLiteral(") G cross join (select 'D' as D_C from RDB$DATABASE "
                            "union all select 'C' from RDB$DATABASE) S where cast(")
           + value + QStringLiteral(" as numeric(14,2)) > 0");
}

// The document of a commitment is "000", its year and its number. The entities' lines are read
// through the entity index; the date ("+ 0") only filters them, as nearly every line is in range.
QString JournalStatement::groups(const PadRunEntity &entity)
{
    return QStringLiteral("select a.UG, a.BALCO, a.SEQ_SAGRES, a.DATAE, "
                          "case when c.TIPO = 'A' then b.TIPO_TCE4 else '0000' end as UNIORCAM, "
                          "case when ")
           + eventIn(commitmentEvents)
           + QStringLiteral(
                   " then '000'||a.ANO_DOC||lpad(a.NDOC, 6, '0') else a.NDOC end as NDOC, ")
           + documentKindExpression()
           + QStringLiteral(" as TIPO_DOC, c.GRUPO, "
                            "coalesce(a.ISF, c.IDENTIFICADOR_SUP_FINAN) as ISF, "
                            "sum(a.DEBIT) as DEBITO, sum(a.CREDI) as CREDITO ")
           + entries + entity.joinAs(QStringLiteral("b")) + chart
           + QStringLiteral("where a.SEQ_SAGRES is not null and (a.ie >= 2 and a.ie <= 34) "
                            "and (a.DATAE + 0 <= :DTFIM) and c.TIPO is not null and ")
           + JournalLineGaps::countable(QStringLiteral("a")) + entity.filterAs(QStringLiteral("b"))
           + QStringLiteral(" group by 1,2,3,4,5,6,7,8,9");
}

// Every line of the run's entities with the control number counts, whatever its date or kind.
QString JournalStatement::historyColumn(const PadRunEntity &entity)
{
    return QStringLiteral("(select min(h.DISCRI) from CONDIA_TCE h ") + entity.joinOn(historyEntity)
           + QStringLiteral("where h.SEQ_SAGRES = R.SEQ_SAGRES") + entity.filterOn(historyEntity)
           + QStringLiteral(") as HISTORICO");
}
