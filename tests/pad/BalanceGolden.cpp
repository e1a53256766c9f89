#include "BalanceGolden.h"

#include "GoldenLayout.h"

namespace {

using GoldenLayout::Fields;
using GoldenLayout::layout;
using GoldenLayout::padded;
using GoldenLayout::zeros;

// Fields 1-9 of BAL_DESP: the allocation key, three zeros between programme and action.
struct Key
{
    QString orgao, unidade, funcao, subfuncao, programa, projativ, catec, fonte;
};

// Fields 10-20 of BAL_DESP, 13 digits each; a movement the key does not have is zeros.
struct Amounts
{
    QString dotac = zeros(13);
    QString suplPositivo = zeros(13);
    QString suplEspecial = zeros(13);
    QString suplExtra = zeros(13);
    QString suplNegativo = zeros(13);
    QString remanejaPositivo = zeros(13);
    QString remanejaNegativo = zeros(13);
    QString empenhado = zeros(13);
    QString liquidado = zeros(13);
    QString pago = zeros(13);
};

QString balDesp(const Key &key, const Amounts &a)
{
    return layout({{key.orgao, 2},           {key.unidade, 2},
                   {key.funcao, 2},          {key.subfuncao, 3},
                   {key.programa, 4},        {"000", 3},
                   {key.projativ, 5},        {key.catec, 6},
                   {key.fonte, 4},           {a.dotac, 13},
                   {zeros(13), 13},          {a.suplPositivo, 13},
                   {a.suplEspecial, 13},     {a.suplExtra, 13},
                   {a.suplNegativo, 13},     {a.remanejaPositivo, 13},
                   {a.remanejaNegativo, 13}, {a.empenhado, 13},
                   {a.liquidado, 13},        {a.pago, 13},
                   {zeros(13), 13},          {zeros(13), 13},
                   {zeros(13), 13}});
}

// The key of fichas 1, 2 and 4 (and of entity 2's ficha 3) with the given resource.
Key administration(const QString &fonte)
{
    return {"02", "01", "04", "122", "0001", "02001", "339039", fonte};
}

// Fichas 5 (special credit, 0 appropriation), 8 (no appropriation), 6 (no movement) and 9
// (extraordinary credit), in key order.
QStringList otherKeys(const QString &special, const QString &noAppropriation,
                      const QString &noMovement, const QString &extraordinary)
{
    return {
            // Special credit: a positive IE 2 in the special-credit column only.
            balDesp({"04", "01", "15", "451", "0003", "01003", "449051", special},
                    {.suplEspecial = "0000000250000"}),
            // A null appropriation is zeros; one commitment.
            balDesp({"05", "01", "10", "301", "0004", "02010", "339030", noAppropriation},
                    {.empenhado = "0000000008000"}),
            balDesp({"06", "01", "12", "361", "0005", "02020", "339030", noMovement},
                    {.dotac = "0000000030000"}),
            // Extraordinary credit: an IE 4 counts as an ordinary supplement.
            balDesp({"07", "01", "06", "182", "0006", "02030", "339039", extraordinary},
                    {.suplPositivo = "0000000070000"}),
    };
}

QString decree(const Fields &decreeFields, const QString &credito, const QString &debito,
               const QString &tipo, const QString &recurso)
{
    Fields fields = decreeFields;
    fields.insert(fields.end(), {{credito, 13}, {debito, 13}, {tipo, 1}, {recurso, 1}});
    return layout(fields);
}

} // namespace

// Fichas 1 and 2 share resource 1040 and make one line. Supplements 1000 + 10 + 100 (IE 1, IE 1
// of an origin that is no resource, IE 2); the extra-budgetary ficha 4's 250 as SUPLEXTRA, its
// commitment left out; annulments 400 (IE 1) + 200 (IE 3) + 50 (IE 2); reallocations +300 and
// -150; commitments 1500 + 250,25 (the reinforcement, the zero one, April's and entity 2's left
// out); settlements 1000 + 250,25; payments 600 + 400.
QStringList BalanceGolden::balDespWithResourceCodes()
{
    QStringList lines = {balDesp(administration("1040"), {.dotac = "0000001500050",
                                                          .suplPositivo = "0000000111000",
                                                          .suplExtra = "0000000025000",
                                                          .suplNegativo = "0000000065000",
                                                          .remanejaPositivo = "0000000030000",
                                                          .remanejaNegativo = "0000000015000",
                                                          .empenhado = "0000000175025",
                                                          .liquidado = "0000000125025",
                                                          .pago = "0000000100000"})};
    lines += otherKeys("1001", "1040", "1020", "1050");
    return lines;
}

// Ficha 1 (and the extra-budgetary ficha 4) have source 0001, ficha 2 source 0002: two lines.
QStringList BalanceGolden::balDespWithSourceCodes()
{
    QStringList lines = {
            balDesp(administration("0001"), {.dotac = "0000001000000",
                                             .suplPositivo = "0000000111000",
                                             .suplExtra = "0000000025000",
                                             .suplNegativo = "0000000020000",
                                             .remanejaPositivo = "0000000030000",
                                             .empenhado = "0000000150000",
                                             .liquidado = "0000000100000",
                                             .pago = "0000000100000"}),
            // April's payment of ficha 2's commitment is left out.
            balDesp(administration("0002"), {.dotac = "0000000500050",
                                             .suplNegativo = "0000000045000",
                                             .remanejaNegativo = "0000000015000",
                                             .empenhado = "0000000025025",
                                             .liquidado = "0000000025025"}),
    };
    lines += otherKeys("0001", "0001", "0001", "0001");
    return lines;
}

QStringList BalanceGolden::balDespOfEntityTwo()
{
    return {balDesp(administration("1040"), {.dotac = "0000000099900",
                                             .suplPositivo = "0000000008800",
                                             .empenhado = "0000000099999",
                                             .liquidado = "0000000099999",
                                             .pago = "0000000050000"})};
}

QStringList BalanceGolden::decreto()
{
    const Fields decree10 = {{padded("1.234/2018", 20), 20},
                             {"10122018", 8},
                             {padded("010/2019", 20), 20},
                             {"15012019", 8}};
    const Fields decree20 = {{padded("1.250/2019", 20), 20},
                             {"01022019", 8},
                             {padded("020/2019", 20), 20},
                             {"05022019", 8}};
    // Without law number and law date: blanks and the zero date.
    const Fields decree30 = {
            {padded("", 20), 20}, {"30121899", 8}, {padded("030/2019", 20), 20}, {"10032019", 8}};
    const QString none = zeros(13);
    return {
            // Ficha 1: an IE 1 of annulment type 9 has no origin ("DEC_04"), then TIPOANULA null.
            decree(decree10, "0000000001000", none, "1", "0"),
            decree(decree10, "0000000100000", none, "1", "5"),
            // Ficha 2: a negative IE 1 of annulment type 2, no finding.
            decree(decree10, none, "0000000040000", "1", "6"),
            // Fichas 4 and 7: extra-budgetary allocations, ordinary by their appropriation.
            decree(decree10, "0000000025000", none, "1", "5"),
            decree(decree10, "0000000003000", none, "1", "5"),
            // Ficha 1 IE 3 and ficha 2 IE 2, both negative ("DEC_10").
            decree(decree20, none, "0000000020000", "1", "1"),
            decree(decree20, none, "0000000005000", "1", "2"),
            // Ficha 5: special credit, IE 2; ficha 9: extraordinary credit, IE 4.
            decree(decree20, "0000000250000", none, "2", "2"),
            decree(decree20, "0000000070000", none, "3", "3"),
            decree(decree30, "0000000010000", none, "1", "2"),
    };
}
