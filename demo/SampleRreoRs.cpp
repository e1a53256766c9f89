/*
 * Registers each revenue code of the lines table in RECTAB, gives it a RECDIS line of the town
 * hall, and books one collection per closed month, all in one transaction. Line numbers (fichas)
 * follow the table's order from firstLine, and each collection's amount depends only on the
 * ficha's offset and the month.
 */
#include "SampleRreoRs.h"

#include "SampleEntities.h"
#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>

namespace {

// The fourteen lines take fichas 9500 to 9513 in table order.
const int firstLine = 9500;

struct RsLine
{
    const char *codre;
    const char *nomre;
    const char *foncodigo;
};

// Position in this array fixes each line's ficha. Reordering entries renumbers the lines, and
// adding one shifts every later amount.
constexpr RsLine lines[] = {
        {"1113.03.1.1.01.00.00.00", "IRRF - TRABALHO - ATIVOS", "0001"},
        {"1113.03.1.1.02.00.00.00", "IRRF - TRABALHO - INATIVOS", "0001"},
        {"1321.00.4.1.00.00.00.00", "REMUNERAÇÃO DOS RECURSOS DO RPPS", "0050"},
        {"1.9.9.0.03.0.0.00.00.00", "COMPENSAÇÕES FINANCEIRAS RGPS/RPPS", "0050"},
        {"1.9.9.0.99.1.1.01.00.00", "OUTRAS RECEITAS DO RPPS", "0050"},
        {"1.3.2.1.00.1.1.01.09.00", "REMUNERAÇÃO DE DEPÓSITOS - FUNDO DE ASSISTÊNCIA SOCIAL",
         "0001"},
        {"1.9.9.0.99.1.1.02.00.00", "RECEITAS DO FUNDO DE ASSISTÊNCIA SOCIAL", "0001"},
        {"1.3.2.1.00.1.1.01.10.00", "REMUNERAÇÃO DE DEPÓSITOS - FUNDO DE ASSISTÊNCIA À SAÚDE",
         "0001"},
        {"1.9.9.0.99.1.1.03.00.00", "RECEITAS DO FUNDO DE ASSISTÊNCIA À SAÚDE", "0001"},
        {"1.2.1.9.00.0.0.00.00.00", "OUTRAS CONTRIBUIÇÕES SOCIAIS", "0001"},
        {"1.2.1.9.99.1.1.01.00.00", "COMPENSAÇÃO PREVIDENCIÁRIA À PREFEITURA", "0001"},
        {"1.2.1.9.99.1.1.02.00.00", "CONTRIBUIÇÃO DE INATIVOS À PREFEITURA", "0001"},
        {"1718.08.1.1.00.00.00.00", "TRANSFERÊNCIAS DE EMENDAS INDIVIDUAIS", "0001"},
        {"1758.01.1.1.00.00.00.00", "TRANSFERÊNCIAS DO FUNDEB", "0031"},
};

} // namespace

SampleRreoRs::SampleRreoRs(Connection &connection, int year)
    : m_connection(connection)
    , m_year(year)
{ }

void SampleRreoRs::insert(const SampleScale &scale)
{
    TransactionGuard transaction(m_connection);
    // MATCHING (CODRE) updates the name of a code already present instead of adding a second row.
    Query code(m_connection,
               QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL, VALIDO) "
                              "VALUES (?, ?, 'A', 7, 'S') MATCHING (CODRE)"));
    Query line(m_connection,
               QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONCODIGO, VINGRUPO, "
                              "VINCODIGO, EXTRA, TIPO, TOTOR) VALUES (?, ?, ?, ?, '001', '001', "
                              "'N', 'A', 0)"));
    Query collection(m_connection, QStringLiteral("INSERT INTO RECEIT (FICHA, DTREC, DTLAN, VAREC) "
                                                  "VALUES (?, ?, ?, ?)"));
    int ficha = firstLine;
    for (const RsLine &rs : lines) {
        const QString codre = QString::fromLatin1(rs.codre);
        // Names are read as UTF-8 because they carry accented letters. Codes and resources are
        // plain ASCII.
        code.bindAll({codre, QString::fromUtf8(rs.nomre)});
        code.execute();
        line.bindAll({ficha, townHall, codre, QString::fromLatin1(rs.foncodigo)});
        line.execute();
        for (int month = 1; month <= scale.months; ++month) {
            const QDate day(m_year, month, 15);
            // 100.00 and a few reais more per line and month.
            collection.bindAll(
                    {ficha, day, day, Decimal(10000 + 700 * (ficha - firstLine) + 100 * month, 2)});
            collection.execute();
        }
        ++ficha;
    }
    transaction.commit();
}
