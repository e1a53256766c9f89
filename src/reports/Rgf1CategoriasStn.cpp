/*
 * Builds two linked datasets over DESPES for personnel commitments: a master of distinct
 * expense-nature codes and a detail of the commitments, both filtered by the same SQL condition.
 * Abre opens the detail, names each commitment's STN category from the PCASP chart, then opens the
 * master. Each scroll of the master re-filters the detail to the master's code. Edits stay in the
 * detail's change log until SALVA_BANCO applies them in one transaction.
 */
#include "Rgf1CategoriasStn.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/funcoes.h"

#include <QStringList>

namespace {

// Codes of personnel expense under elements 05, 91, 92 and 94 less the detailed codes that the
// statement's lines already classify.
struct Elemento
{
    const char *elemento;
    QStringList excetoDetalhes;
};

QStringList detalhes(std::initializer_list<const char *> codigos)
{
    QStringList lista;
    for (const char *codigo : codigos)
        lista << QLatin1StringView(codigo);
    return lista;
}

// Gives two-digit, zero-padded codes for an inclusive range: faixa(8, 11) gives "08", "09", "10",
// "11".
QStringList faixa(int de, int ate)
{
    QStringList lista;
    for (int codigo = de; codigo <= ate; ++codigo)
        lista << QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
    return lista;
}

QList<Elemento> elementos()
{
    return {
            {"05", detalhes({"01", "03", "04", "05", "06", "07", "08", "09", "10", "98", "99"})},
            {"91", detalhes({"01", "02"}) + faixa(8, 20) + faixa(23, 29)
                           + detalhes({"3", "5", "97", "99"})},
            {"92", detalhes({"01", "03", "05", "07", "11", "12", "13", "16", "17", "59", "91", "92",
                             "94", "96", "98", "99"})},
            {"94", detalhes({"01", "02", "03", "04", "06", "13", "14", "15", "98", "99"})},
    };
}

// Builds "(A OR B ...) AND C AND D ...". For element "05" and detail "01" the terms are
// DESPES.CATEC LIKE '3.1.__.05%' and DESPES.CATEC NOT LIKE '3.1.__.05.01%', where each "_" matches
// any one character.
QString condicaoCodigos()
{
    QStringList incluidos;
    QStringList excluidos;
    for (const Elemento &elemento : elementos()) {
        const QString prefixo = QStringLiteral("3.1.__.") + QLatin1StringView(elemento.elemento);
        incluidos << QStringLiteral("DESPES.CATEC LIKE '%1%'").arg(prefixo);
        for (const QString &detalhe : elemento.excetoDetalhes)
            excluidos << QStringLiteral("DESPES.CATEC NOT LIKE '%1.%2%'").arg(prefixo, detalhe);
    }
    return u'(' + incluidos.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ")
           + excluidos.join(QStringLiteral(" AND "));
}

QString filtroCompromissos()
{
    // Only commitments with a positive VADEM pass. "order by 1" sorts by the first selected
    // column: CATEC in the master, PKEMP in the detail.
    return QStringLiteral("WHERE (") + condicaoCodigos()
           + QStringLiteral(") AND DESPES.VADEM > 0 order by 1");
}

} // namespace

Rgf1CategoriasStn::Rgf1CategoriasStn(Connection &conexao, Connection &conexaoPcasp, int ano)
    : cdsEmpenhos(QStringLiteral("cdsEmpenhos"))
    , cdsEmpenhosSTN(QStringLiteral("cdsEmpenhosSTN"))
    , _Conexao(conexao)
    , _ConexaoPCASP(conexaoPcasp)
    , m_ano(ano)
{
    cdsEmpenhos.SetConnection(&_Conexao);
    // The inner joins keep only codes that have a DESDIS row for the commitment's FICHA and a name
    // in TABCATEC; DISTINCT gives one master row per code and name.
    cdsEmpenhos.SetCommandText(
            QStringLiteral("SELECT DISTINCT DESPES.CATEC, TABCATEC.NOME AS TITCO FROM DESPES "
                           "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                           "INNER JOIN TABCATEC ON TABCATEC.CATEC = DESPES.CATEC ")
            + filtroCompromissos());
    cdsEmpenhosSTN.SetConnection(&_Conexao);
    cdsEmpenhosSTN.SetCommandText(
            QStringLiteral("SELECT DESPES.PKEMP, DESPES.NEMPG,  cast ('' as varchar(250)) AS "
                           "DESCRICAO,DESPES.VADEM, DESPES.CATEC_STN, DESPES.CATEC FROM DESPES ")
            + filtroCompromissos());
    cdsEmpenhosSTN.SetTableName(QStringLiteral("DESPES"));
    cdsEmpenhosSTN.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    cdsEmpenhosSTN.SetKeyFields(QStringLiteral("PKEMP"));
    // A refused commitment is counted, not raised: SALVA_BANCO reports it.
    cdsEmpenhosSTN.SetOnReconcileError([](FailedUpdate &) { return ReconcileAction::Skip; });
}

void Rgf1CategoriasStn::Abre()
{
    cdsEmpenhosSTN.Open();
    cdsEmpenhosSTNAfterOpen();
    cdsEmpenhos.Open();
    cdsEmpenhosAfterScroll();
}

void Rgf1CategoriasStn::cdsEmpenhosAfterScroll()
{
    // With no master row the code is empty, so the detail shows only commitments whose CATEC reads
    // as empty.
    const QString catec
            = cdsEmpenhos.IsEmpty() ? QString() : cdsEmpenhos.FieldByName(u"CATEC").AsString();
    cdsEmpenhosSTN.SetFilter([catec](const ClientDataSet &detalhe) {
        return detalhe.FieldByName(u"CATEC").AsString() == catec;
    });
    cdsEmpenhosSTN.SetFiltered(true);
    // Ordering by NEMPG and moving to the first row puts the detail on the code's lowest
    // commitment number.
    cdsEmpenhosSTN.SetIndexFieldNames(QStringLiteral("NEMPG"));
    cdsEmpenhosSTN.First();
}

void Rgf1CategoriasStn::cdsEmpenhosSTNAfterOpen()
{
    // The filter is cleared first, so every commitment gets its name, not just one code's.
    cdsEmpenhosSTN.SetFiltered(false);
    cdsEmpenhosSTN.SetFilter(nullptr);
    for (cdsEmpenhosSTN.First(); !cdsEmpenhosSTN.Eof(); cdsEmpenhosSTN.Next()) {
        const QString catecStn = cdsEmpenhosSTN.FieldByName(u"CATEC_STN").AsString();
        if (catecStn.isEmpty())
            continue;
        cdsEmpenhosSTN.Edit();
        cdsEmpenhosSTN.FieldByName(u"DESCRICAO").SetAsString(descricaoPcasp(catecStn));
        cdsEmpenhosSTN.Post();
    }
    cdsEmpenhosSTN.First();
}

// The name of the category in the national chart of the year: the first code that begins with
// the category's digits.
QString Rgf1CategoriasStn::descricaoPcasp(const QString &catecStn)
{
    Query descricao(_ConexaoPCASP,
                    QStringLiteral("select TABCATEC.DESCRICAO from TABCATEC where TABCATEC.UF = "
                                   "'ZZ' and TABCATEC.ANO = ? and TABCATEC.CATEC LIKE ? "));
    // The category passes through TiraPontos and gets a trailing "%", so LIKE matches codes that
    // begin with the result; only the first match is returned.
    descricao.bindAll({Value(QString::number(m_ano)), Value(TiraPontos(catecStn) + u'%')});
    descricao.execute();
    return descricao.next() ? descricao.value(0).toString() : QString();
}

void Rgf1CategoriasStn::PREENCHER_CATEC_STN(const QString &DESCRICAO)
{
    // The category is read from the current row before the loop moves. Every listed commitment
    // then gets that one value, a null included.
    const Value catecStn = cdsEmpenhosSTN.FieldByName(u"CATEC_STN").AsValue();
    for (cdsEmpenhosSTN.First(); !cdsEmpenhosSTN.Eof(); cdsEmpenhosSTN.Next()) {
        cdsEmpenhosSTN.Edit();
        cdsEmpenhosSTN.FieldByName(u"CATEC_STN").SetValue(catecStn);
        cdsEmpenhosSTN.FieldByName(u"DESCRICAO").SetAsString(DESCRICAO);
        cdsEmpenhosSTN.Post();
    }
    cdsEmpenhosSTN.First();
}

bool Rgf1CategoriasStn::SALVA_BANCO()
{
    // A pending edit is posted first, so that it is among the changes applied.
    if (cdsEmpenhosSTN.DataSetState() == ClientDataSet::State::Edit)
        cdsEmpenhosSTN.Post();
    TransactionGuard transacao(_Conexao);
    // With no changes nothing is applied, and the empty transaction still commits and reports
    // success.
    const int falhas = cdsEmpenhosSTN.ChangeCount() > 0 ? cdsEmpenhosSTN.ApplyUpdates(-1) : 0;
    if (falhas > 0) {
        MostraMensagem(QStringLiteral("Erro ao tentar salvar!"), Message::Type::Information);
        transacao.rollback();
        return false;
    }
    transacao.commit();
    MostraMensagem(QStringLiteral("Salvo com sucesso!"), Message::Type::Information);
    return true;
}
