#include "CadastroFile.h"

#include "pad/PadRun.h"
#include "pad/expenditure/LineFields.h"
#include "shell/funcoes.h"

#include "pad/PadRow.h"

namespace {

struct TextField
{
    const char16_t *column;
    int width;
};

// The text fields after the entity's name, in line order.
const TextField textFields[] = {
        {u"NOME_RESPENTE", 30},        {u"CARGO_RESPENTE", 30},
        {u"NOME_RESPENTE_EPOCA", 30},  {u"CARGO_RESPENTE_EPOCA", 30},
        {u"NOME_EMPRESA_PREST", 30},   {u"TELEF_EMPRESA_PREST", 15},
        {u"NOME_RESPEMP_PREST", 30},   {u"NOME_RESPGERADADOS", 30},
        {u"CARGO_RESPGERADADOS", 30},  {u"NOME_CONTABILISTA", 30},
        {u"CRCINSC_CONTABILISTA", 15}, {u"NOME_CONTRINT", 30},
        {u"CARGO_CONTRINT", 30},       {u"OBS30", 30},
};

// Each person is a creditor of DESFOR; b to h join the seven person codes.
const QString columnsAndRecords
        = QStringLiteral("select   a.SEQUENCIA, a.OBS, a.OBS30, "
                         "b.NOME as NOME_RESPENTE, b.CARGO as CARGO_RESPENTE, "
                         "c.NOME as NOME_RESPENTE_EPOCA, c.CARGO as CARGO_RESPENTE_EPOCA, "
                         "d.NOME as NOME_EMPRESA_PREST, d.TELEF as TELEF_EMPRESA_PREST, "
                         "e.NOME as NOME_RESPEMP_PREST, "
                         "f.NOME as NOME_RESPGERADADOS, f.CARGO as CARGO_RESPGERADADOS, "
                         "g.NOME as NOME_CONTABILISTA, g.CRCINSC as CRCINSC_CONTABILISTA, "
                         "h.NOME as NOME_CONTRINT, h.CARGO as CARGO_CONTRINT "
                         "from KOVAL_CADASTRO a ");
const QString persons = QStringLiteral("left join DESFOR b on b.CODIF = a.CODIF_RESPENTE "
                                       "left join DESFOR c on c.CODIF = a.CODIF_RESPENTE_EPOCA "
                                       "left join DESFOR d on d.CODIF = a.CODIF_EMPRESA_PREST "
                                       "left join DESFOR e on e.CODIF = a.CODIF_RESPEMP_PREST "
                                       "left join DESFOR f on f.CODIF = a.CODIF_RESPGERADADOS "
                                       "left join DESFOR g on g.CODIF = a.CODIF_CONTABILISTA "
                                       "left join DESFOR h on h.CODIF = a.CODIF_CONTRINT "
                                       "where a.SEQUENCIA is not null ");

// In record order, so that the last record, whose notes the read-me file takes, is always the
// same.
const QString order = QStringLiteral(" order by a.SEQUENCIA");

} // namespace

CadastroFile::CadastroFile(const PadRun &run, const QDate &today, PadFindingSink findings)
    : m_run(run)
    , m_today(today)
    , m_findings(std::move(findings))
{ }

NamedStatement CadastroFile::statement()
{
    return {columnsAndRecords + m_run.entity.joinAs(QStringLiteral("a")) + persons
                    + m_run.entity.filterAs(QStringLiteral("a")) + order,
            {}};
}

void CadastroFile::prepare(const PadRow &cursor)
{
    m_sequencia = cursor.column(u"SEQUENCIA");
    m_obs = cursor.column(u"OBS");
    m_textColumns.clear();
    // A person the register does not name, and an empty note, leave their fields blank.
    for (const TextField &field : textFields)
        m_textColumns.push_back(cursor.optionalColumn(QStringView(field.column)));
}

void CadastroFile::format(const PadRow &row, QString &line)
{
    LineFields fields(line);
    fields.code(u"SEQUENCIA", row.text(m_sequencia), 10);
    fields.code(u"DtIni", FormataDataTXT(m_run.start), 8);
    fields.code(u"DtFim", FormataDataTXT(m_run.end), 8);
    fields.code(u"DATA", FormataDataTXT(m_today), 8);
    fields.text(m_run.entity.cnpj, 14);
    fields.text(m_run.entity.name, 30);
    for (std::size_t field = 0; field < m_textColumns.size(); ++field)
        fields.text(row.text(m_textColumns.at(field)), textFields[field].width);
    m_lastNotes = row.text(m_obs);
    if (fields.hasCuts() && m_findings) {
        m_findings(fields.cutFinding(QStringLiteral("CAD_01"), QStringLiteral("CADASTRO"),
                                     QStringLiteral("SEQUENCIA: ") + row.text(m_sequencia)));
    }
}
