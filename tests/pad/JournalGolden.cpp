/*
 * Builds by hand the expected TCE_4111 journal lines and CADASTRO records of the journal fixture,
 * field by field at the layout's widths. Every journal line goes through tce4111, whose fifteen
 * fields add up to 260 characters. Entity 1's lines are shared by the plain and the VALDORA
 * expectations, which differ only in the commitment document and one extra commitment line. A
 * CADASTRO record is a head of six fields, 78 characters, followed by up to fourteen person fields
 * of 390 characters in all.
 */
#include "JournalGolden.h"

#include "GoldenLayout.h"

using GoldenLayout::blanks;
using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

namespace {

// The history's CR LF is removed: its two lines joined.
const QString commitmentHistory = QStringLiteral("EMPENHO 42 AQUISICAO DE MATERIALDE EXPEDIENTE");
const QString paymentHistory = QStringLiteral("PAGAMENTO PARCELA A");
// Account codes at the 20-character width of the first field: eleven zeros before the nine-digit
// account.
const QString bank = QStringLiteral("00000000000111111901");
const QString payroll = QStringLiteral("00000000000211110000");
const QString commitments = QStringLiteral("00000000000522920101");
const QString committedCredit = QStringLiteral("00000000000622130100");

// The lines of entity 1 around its commitment lines, which depend on the customer key.
QStringList entity1Lines(const QString &commitmentDocument)
{
    using JournalGolden::tce4111;
    // The commitment document is the only argument that changes between the plain and the VALDORA
    // runs; it appears in both commitment lines.
    return {tce4111(bank, "0201", "000000000002", "0000000001234", "20012019", "00000000000100000",
                    "C", paymentHistory, "2", "1", "P"),
            tce4111(bank, "0201", "000000000009", "0000000000005", "28022019", "00000000000001234",
                    "C", "ENCERRAMENTO", "0", "1", "F"),
            // A synthetic account: no unit; the history of its control number.
            tce4111(payroll, "0000", "000000000002", "0000000001234", "20012019",
                    "00000000000100000", "D", paymentHistory, "2", "2", "F"),
            tce4111(commitments, "0201", "000000000001", commitmentDocument, "15012019",
                    "00000000000150000", "D", commitmentHistory, "1", "5", " "),
            tce4111(committedCredit, "0201", "000000000001", commitmentDocument, "15012019",
                    "00000000000150000", "C", commitmentHistory, "1", "6", " "),
            tce4111(committedCredit, "0201", "000000000003", "0000000000077", "05022019",
                    "00000000000005000", "C", QString(), "3", "6", " ")};
}

QString cadastro(const QString &sequencia, const QStringList &persons)
{
    // One width per person field, taken by position: the sixth and eleventh fields are 15
    // characters, the rest 30.
    const int widths[] = {30, 30, 30, 30, 30, 15, 30, 30, 30, 30, 15, 30, 30, 30};
    // The head every record shares: sequence, the run's first and last day, the writing date, the
    // entity's CNPJ and its name padded to 30.
    GoldenLayout::Fields fields
            = {{sequencia, 10}, {"01022019", 8},        {"28022019", 8},
               {"10032019", 8}, {"87612826000190", 14}, {padded("PREFEITURA MUNICIPAL", 30), 30}};
    // Each person text is blank-padded to its width, so an empty text becomes a field of blanks
    // only.
    for (qsizetype field = 0; field < persons.size(); ++field)
        fields.push_back({padded(persons.at(field), widths[field]), widths[field]});
    return layout(fields);
}

} // namespace

QString JournalGolden::tce4111(const QString &balco, const QString &uniorcam,
                               const QString &seqSagres, const QString &documento,
                               const QString &data, const QString &valor, const QString &dC,
                               const QString &historico, const QString &tipoDoc,
                               const QString &grupo, const QString &isf)
{
    // The zero runs are the same in every expected line, so only the eleven arguments vary from
    // line to line.
    return layout({{balco, 20},
                   {uniorcam, 4},
                   {zeros(4), 4},
                   {seqSagres, 12},
                   {zeros(12), 12},
                   {documento, 13},
                   {data, 8},
                   {valor, 17},
                   {dC, 1},
                   {zeros(12), 12},
                   {padded(historico, 150), 150},
                   {tipoDoc, 1},
                   {grupo, 1},
                   {isf, 1},
                   {zeros(4), 4}});
}

QStringList JournalGolden::tce4111OfEntity1()
{
    // Without VALDORA the document is the year followed by the number, zero-filled to 13
    // characters: commitment 42 gives 0002019000042.
    return entity1Lines("0002019000042");
}

QStringList JournalGolden::tce4111OfEntity2()
{
    // Only entity 2's own lines; its control number 2 carries a different history from entity 1's.
    return {tce4111(bank, "0101", "000000000002", "0000000000055", "25012019", "00000000000009000",
                    "C", "CAMARA PAGAMENTO DE DIARIAS", "2", "1", "F"),
            // 15 digits: the last 13 stay.
            tce4111(bank, "0101", "000000000005", "3456789012345", "01022019", "00000000000001000",
                    "C", QString(), "2", "1", "F")};
}

QStringList JournalGolden::tce4111OfEntities1And12Valdora()
{
    // Under VALDORA the entity code follows the year: entity 1's commitment 42 gives
    // 0002019100042, and entity 12's in the inserted line gives 0002019120042.
    QStringList lines = entity1Lines("0002019100042");
    // The entity's commitment 42, with its first 150 characters of history.
    lines.insert(4,
                 tce4111(commitments, "0501", "000000000004", "0002019120042", "10022019",
                         "00000000000008000", "D", "FUNDO: " + QString(143, u'A'), "1", "5", " "));
    return lines;
}

QStringList JournalGolden::cadastroOfEntity1()
{
    // Record 2 swaps the two officials of record 1 and leaves the sixth and fourteenth fields
    // empty, passed as blanks(0) so cadastro pads them to 15 and 30 blanks.
    return {cadastro("0000000001",
                     {"ANTONIO CARLOS BORTOLINI", "PREFEITO MUNICIPAL", "BEATRIZ HELENA MOREIRA",
                      "PREFEITA MUNICIPAL", "VALE SISTEMAS DE GESTAO PUBLIC", "(54) 3999-4100",
                      "RICARDO PEZZI", "JULIANA ZANELLA", "AGENTE ADMINISTRATIVO",
                      "MARCIA REGINA FONTANA", "RS-045678/O", "PAULO ROBERTO DA SILVA",
                      "CONTROLADOR INTERNO", "SEM PENDENCIAS"}),
            cadastro("0000000002",
                     {"BEATRIZ HELENA MOREIRA", "PREFEITA MUNICIPAL", "ANTONIO CARLOS BORTOLINI",
                      "PREFEITO MUNICIPAL", "D'AVILA ASSESSORIA CONTABIL LT", blanks(0),
                      "RICARDO PEZZI", "MARCIA REGINA FONTANA", "CONTADORA",
                      "MARCIA REGINA FONTANA", "RS-045678/O", "PAULO ROBERTO DA SILVA",
                      "CONTROLADOR INTERNO", blanks(0)})};
}
