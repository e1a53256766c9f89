/*
 * Keeps the return-to-limit rows of ANEXO_RGF_01_TRAJETORIA and reads them back for the print.
 * atualiza maps the reference month to a closing period, takes the latest row from vigente and,
 * inside one transaction, writes a new excess row, fills DTP_2 and RR or DTP_3 in a deadline
 * period, or rewrites or removes the period's row. copiaAnoAnterior seeds the table with the
 * previous database's rows when this one has none of that year. PRAZO holds two periods, each a
 * digit and a four-digit year, six characters apart, which prazoPeriodo and prazoAno slice.
 * Entities are stored and matched by their first letter.
 */
#include "Rgf1Trajetoria.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/funcoes.h"

#include <vector>

namespace {

// Room for texts such as "54,32%".
constexpr int larguraPercentual = 6;

// The copy binds values by position and gravaExcesso lists its values in this same order, so both
// depend on it.
const QString colunas = QStringLiteral("QUAD, ANO, ENTIDADE, LAYOUT_STN, PRAZO, DTP_E, DTP_M, "
                                       "EXED, RM, DTP_L, DTP_2, RR, DTP_3, PIB, SEMESTRAL");

// Entity and layout are not read back; the caller already filtered by them.
Rgf1Trajetoria::Registro registro(const Query &query)
{
    const auto text = [&query](const char16_t *column) {
        return query.value(QStringView(column)).toString().trimmed();
    };
    return {query.value(u"QUAD").toInt(),
            query.value(u"ANO").toInt(),
            text(u"PRAZO"),
            text(u"DTP_E"),
            text(u"DTP_M"),
            text(u"EXED"),
            text(u"RM"),
            text(u"DTP_L"),
            text(u"DTP_2"),
            text(u"RR"),
            text(u"DTP_3"),
            text(u"PIB"),
            text(u"SEMESTRAL")};
}

// The deadline's period digit and year: first (0) or second (1) period of PRAZO.
int prazoPeriodo(const QString &prazo, int qual)
{
    // For "22020/32020", qual 0 reads the digit at 0 and the year at 1 (2, 2020); qual 1 reads the
    // digit at 6 and the year at 7 (3, 2020).
    return prazo.mid(qual * 6, 1).toInt();
}

int prazoAno(const QString &prazo, int qual)
{
    return prazo.mid(qual * 6 + 1, 4).toInt();
}

} // namespace

Rgf1Trajetoria::Rgf1Trajetoria(Connection &atual, const Contexto &contexto)
    : m_atual(atual)
    , m_contexto(contexto)
{ }

void Rgf1Trajetoria::copiaAnoAnterior(Connection &anterior)
{
    // Any row of the previous year, for any entity or layout, skips the whole copy.
    Query existentes(m_atual, QStringLiteral("SELECT FIRST 1 QUAD FROM ANEXO_RGF_01_TRAJETORIA "
                                             "WHERE ANO = ?"));
    existentes.bindAll({Value(m_contexto.ano - 1)});
    existentes.execute();
    if (existentes.next())
        return;
    // Every row of the previous database's table is read, whatever its year.
    Query origem(anterior, QStringLiteral("SELECT ") + colunas
                                   + QStringLiteral(" FROM ANEXO_RGF_01_TRAJETORIA"));
    origem.execute();
    std::vector<std::vector<Value>> linhas;
    while (origem.next()) {
        std::vector<Value> valores;
        for (int coluna = 0; coluna < origem.columnCount(); ++coluna)
            valores.push_back(origem.value(coluna));
        linhas.push_back(valores);
    }
    TransactionGuard transaction(m_atual);
    try {
        for (const std::vector<Value> &valores : linhas) {
            // UPDATE OR INSERT on the four key columns overwrites a row already present with the
            // same key.
            Query grava(m_atual, QStringLiteral("UPDATE OR INSERT INTO ANEXO_RGF_01_TRAJETORIA (")
                                         + colunas
                                         + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                          "?, ?, ?, ?, ?) MATCHING (QUAD, ANO, "
                                                          "ENTIDADE, LAYOUT_STN)"));
            grava.bindAll(valores);
            grava.execute();
        }
    } catch (const DatabaseError &) {
        transaction.rollback();
        return;
    }
    transaction.commit();
}

void Rgf1Trajetoria::atualiza(double despesa)
{
    // Months that close no period leave the table untouched.
    const int quad = periodoDoMes();
    if (quad == 0)
        return;
    const std::optional<Registro> atual = vigente();
    TransactionGuard transaction(m_atual);
    try {
        if (!atual) {
            // Only an expense strictly above the maximum starts a trajectory; one exactly at it
            // writes nothing here.
            if (despesa > m_contexto.lmtMax)
                gravaExcesso(atual, quad, despesa);
        } else if ((atual->QUAD == quad && atual->ANO == m_contexto.ano)
                   || SNToBool(atual->SEMESTRAL) != m_contexto.semestral) {
            // The period's own row is rewritten or removed, as is a row whose semestral flag
            // differs from today's.
            gravaExcesso(atual, quad, despesa);
        } else if (prazoPeriodo(atual->PRAZO, 0) == quad
                   && prazoAno(atual->PRAZO, 0) == m_contexto.ano) {
            // First deadline period: expense reached and its excess over the maximum, e.g. 56
            // against 54 stores "56%" and "2%".
            atualizaColunas(*atual, QStringLiteral("DTP_2 = ?, RR = ?"),
                            {percentual(despesa), percentual(despesa - m_contexto.lmtMax)});
        } else if (prazoPeriodo(atual->PRAZO, 1) == quad
                   && prazoAno(atual->PRAZO, 1) == m_contexto.ano) {
            // Second deadline period keeps only the expense; a row matching no branch stays as it
            // is.
            atualizaColunas(*atual, QStringLiteral("DTP_3 = ?"), {percentual(despesa)});
        }
    } catch (const DatabaseError &) {
        transaction.rollback();
        return;
    }
    transaction.commit();
}

std::optional<Rgf1Trajetoria::Registro> Rgf1Trajetoria::vigente() const
{
    // Rows of this year sort before the previous year's, and a later period before an earlier one.
    Query query(m_atual, QStringLiteral("SELECT FIRST 1 ") + colunas
                                 + QStringLiteral(" FROM ANEXO_RGF_01_TRAJETORIA WHERE (ANO = ? OR "
                                                  "ANO = ?) AND ENTIDADE = ? AND LAYOUT_STN = ? "
                                                  "ORDER BY ANO DESC, QUAD DESC"));
    query.bindAll({Value(m_contexto.ano), Value(m_contexto.ano - 1),
                   Value(entidade(m_contexto.tipoEntidade)), Value(m_contexto.layoutStn)});
    query.execute();
    if (!query.next())
        return std::nullopt;
    return registro(query);
}

int Rgf1Trajetoria::periodoDoMes() const
{
    // April closes period 1, June period 1 only when semestral, August period 2 and December
    // period 3.
    switch (m_contexto.mes) {
    case 4:
        return 1;
    case 6:
        return m_contexto.semestral ? 1 : 0;
    case 8:
        return 2;
    case 12:
        return 3;
    default:
        return 0;
    }
}

// The excess row of period quad: written over the latest row (or as a new one) when the expense
// reaches the maximum, the latest row removed otherwise. The expense reached in the deadline
// periods belongs to the trajectory it was measured for and is cleared.
void Rgf1Trajetoria::gravaExcesso(const std::optional<Registro> &anterior, int quad, double despesa)
{
    // Below the maximum the latest row is removed; exactly at it an excess of 0 is written.
    if (despesa < m_contexto.lmtMax) {
        if (anterior)
            remove(*anterior);
        return;
    }
    // With expense 60 and maximum 54: EXED 6, RM 6/3 = 2 and DTP_L 60 − 2 = 58, stored as "6%",
    // "2%" and "58%". DTP_2, RR and DTP_3 start null for the deadline periods to fill.
    const double excesso = despesa - m_contexto.lmtMax;
    const std::vector<Value> valores {
            Value(quad),
            Value(m_contexto.ano),
            Value(entidade(m_contexto.tipoEntidade)),
            Value(m_contexto.layoutStn),
            Value(RetornaPrazoTrajetoria(quad, m_contexto.ano, m_contexto.pib)),
            Value(percentual(despesa)),
            Value(percentual(m_contexto.lmtMax)),
            Value(percentual(Arredonda(excesso, 2))),
            Value(percentual(Arredonda(excesso / 3, 2))),
            Value(percentual(Arredonda(despesa - excesso / 3, 2))),
            Value(),
            Value(),
            Value(),
            Value(m_contexto.pib),
            Value(BoolToSN(m_contexto.semestral))};
    // The latest row is deleted first, so a same-key row cannot block the insert and the new row
    // takes its place.
    if (anterior)
        remove(*anterior);
    Query grava(m_atual, QStringLiteral("INSERT INTO ANEXO_RGF_01_TRAJETORIA (") + colunas
                                 + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                  "?, ?, ?)"));
    grava.bindAll(valores);
    grava.execute();
}

void Rgf1Trajetoria::atualizaColunas(const Registro &registro, const QString &assignments,
                                     const QList<QString> &values)
{
    Query grava(m_atual, QStringLiteral("UPDATE ANEXO_RGF_01_TRAJETORIA SET ") + assignments
                                 + QStringLiteral(" WHERE QUAD = ? AND ANO = ? AND ENTIDADE = ? "
                                                  "AND LAYOUT_STN = ?"));
    // Assigned values come first, then the four key values, in the order of the placeholders.
    std::vector<Value> bound(values.begin(), values.end());
    bound.insert(bound.end(),
                 {Value(registro.QUAD), Value(registro.ANO),
                  Value(entidade(m_contexto.tipoEntidade)), Value(m_contexto.layoutStn)});
    grava.bindAll(bound);
    grava.execute();
}

void Rgf1Trajetoria::remove(const Registro &registro)
{
    Query apaga(m_atual, QStringLiteral("DELETE FROM ANEXO_RGF_01_TRAJETORIA WHERE QUAD = ? AND "
                                        "ANO = ? AND ENTIDADE = ? AND LAYOUT_STN = ?"));
    apaga.bindAll({Value(registro.QUAD), Value(registro.ANO),
                   Value(entidade(m_contexto.tipoEntidade)), Value(m_contexto.layoutStn)});
    apaga.execute();
}

QString Rgf1Trajetoria::RetornaPrazoTrajetoria(int quad, int ano, const QString &pib)
{
    // Concatenates period and year twice around "/", e.g. (3, 2020, 1, 2021) gives "32020/12021".
    const auto prazo = [](int p1, int y1, int p2, int y2) {
        return QStringLiteral("%1%2/%3%4").arg(p1).arg(y1).arg(p2).arg(y2);
    };
    const QString flag = pib.trimmed();
    const int seguinte = ano + 1;
    // With "S", period 1 of 2020 gives "32020/12021"; with "N" or empty it gives "22020/32020".
    if (flag == u"S") {
        switch (quad) {
        case 1:
            return prazo(3, ano, 1, seguinte);
        case 2:
            return prazo(1, seguinte, 2, seguinte);
        case 3:
            return prazo(2, seguinte, 3, seguinte);
        default:
            return QString();
        }
    }
    if (flag == u"N" || flag.isEmpty()) {
        switch (quad) {
        case 1:
            return prazo(2, ano, 3, ano);
        case 2:
            return prazo(3, ano, 1, seguinte);
        case 3:
            return prazo(1, seguinte, 2, seguinte);
        default:
            return QString();
        }
    }
    return QString();
}

QString Rgf1Trajetoria::percentual(double value)
{
    // 'g' with 15 digits gives the shortest form, upper-cased for any exponent; 5.25 becomes
    // "5,25%", while 54.321 becomes "54,321%" cut to "54,321".
    QString text = QString::number(value, 'g', 15).toUpper();
    text.replace(u'.', u',');
    return (text + u'%').left(larguraPercentual);
}

QString Rgf1Trajetoria::entidade(const QString &tipoEntidade)
{
    // "UG" and "U" both give "U"; surrounding spaces are trimmed first.
    return tipoEntidade.trimmed().left(1);
}

int Rgf1Trajetoria::periodos(const Registro &registro, const Contexto &contexto, int mesTrajetoria)
{
    // p is the reference month in trajectory periods, e.g. month 8 with mesTrajetoria 4 gives 2.
    const double p = double(contexto.mes) / mesTrajetoria;
    const double q = registro.QUAD;
    const int a = registro.ANO;
    const int y = contexto.ano;
    const int m = contexto.mes;
    const bool semestral = contexto.semestral;
    const int p1 = prazoPeriodo(registro.PRAZO, 0);
    const int y1 = prazoAno(registro.PRAZO, 0);
    const int p2 = prazoPeriodo(registro.PRAZO, 1);
    const int y2 = prazoAno(registro.PRAZO, 1);
    // 1 when the latest row is of this period and year; when semestral, of the next period, except
    // for period 2.
    if (((q == p && !semestral) || (semestral && q == p + 1 && registro.QUAD != 2)) && a == y)
        return 1;
    // Also 1 while the first deadline period has not yet come.
    if ((q <= p && y1 > y)
        || (q <= p && p1 > p && a == y && (Arredonda(p, 2) != 1.33 || !semestral))
        || (p1 > p && y1 == y && a > y))
        return 1;
    // 2 from the first deadline period's closing month (period × 4, e.g. 2 gives August) until
    // before the second's.
    if ((p1 * 4 == m && y1 == y) || (p1 * 4 <= m && m < p2 * 4 && y2 == y && y1 == y)
        || (m < p2 * 4 && y2 == y && a > y))
        return 2;
    // 3 when the month closes the second deadline period, e.g. period 3 in December: 12 / 4.0 = 3.
    if (p2 == m / 4.0 && y2 == y)
        return 3;
    return 0;
}
