/*
 * Builds the drill-down query for the personnel rows of the standard layout. It starts with a
 * fixed column list and a join chain over DESPES and DESDIS. A WHERE clause follows: it ORs the
 * 2019 conditions of rows 3 to 15, rewritten from the aliases B and C to the table names, keeps
 * only non-extra allocations and limits the commitment date to one month. The month is checked
 * before any text is built, so a bad month throws instead of being spliced into the SQL.
 */
#include "TDmMontaAnexoRgf1.h"

#include "reports/AnexoRgf1Padrao.h"

#include "platform/text/ConversionError.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Standard rows of 2019 whose commitments the drill-down lists; the total rows among them
// have no condition and add nothing.
constexpr int primeiraLinha = 3;
// The range is inclusive: rows 3 through 15, thirteen rows.
constexpr int ultimaLinha = 15;

// The list ends in a space, so the FROM clause in fontes can be appended straight after it.
const char *const colunas
        = "SELECT DESPES.*, "
          "(SELECT Z.ID_AD_REQ FROM AD_REQUISICAO Z WHERE Z.PK_AD_REQ = DESPES.PK_AD_REQ) AS "
          "ID_AD_REQ, "
          "(MODLIC.DESCMOD||' '||DESPES.NUMLICMOD) AS LICMOD, "
          "DESDIS.CODLO, DESDIS.CFPRO, DESDIS.PROJATIV, DESDIS.ACAO, DESDIS.EXTRA, "
          "DESDIS.EMPRESA, "
          "DESFOR.NOME, DESFOR.ENDER, DESFOR.CEP, DESFOR.CEPCI, DESFOR.COMPL, DESFOR.INSMF, "
          "TABEMPRESA.NOME EMPRESANOME, "
          "DESDIS.FONGRUPO||'.'||DESDIS.FONCODIGO AS FONTE, "
          "TABCATEC.NOME NCATEC, "
          "TABACAO.NOME NCFPRO, "
          "FONGRUPO.FONGRUPODESC AS FONTE_NOME, "
          "CASE WHEN DESDIS.EXTRA='S' THEN EXTRA.DESCRICAO ELSE TABUNIDADE.NOME END NCODLO, "
          "FONRO.DESCRICAO NFONRO, "
          "VG.VINGRUPONOME, VC.VINCODIGONOME, "
          "right('000000'||NDIV,6)||'/'||ANODIV NRDIV, "
          "CADLICITACAO.CODMOD, CADLICITACAO.ANOMOD, CADLICITACAO.MASCMOD, "
          "MODLIC.DESCMODLEI, MODLIC.DESCMOD, MODLIC.SIGLAMOD, MODLIC.MASCMOD AS MASCMODLIC, "
          "FONTE_STN.NOME as FONTE_STN_NOME ";

// Only DESDIS is an inner join. The other tables are left joins, so a missing lookup leaves nulls
// in the name columns and does not drop the commitment.
const char *const fontes
        = "FROM DESPES "
          "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
          "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESDIS.CODLO "
          "LEFT JOIN EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA "
          "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
          "LEFT JOIN TABCATEC ON TABCATEC.CATEGORIA = DESPES.CATEGORIA "
          "AND TABCATEC.GRUPO = DESPES.GRUPO AND TABCATEC.MODALIDADE = DESPES.MODALIDADE "
          "AND TABCATEC.ELEMENTO = DESPES.ELEMENTO AND TABCATEC.DESDOBRO = DESPES.DESDOBRO "
          "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
          "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = DESDIS.FONGRUPO "
          "LEFT JOIN FONRO ON FONRO.FONRO = DESPES.FONRO "
          "LEFT JOIN TABACAO ON TABACAO.PROJATIV = DESDIS.PROJATIV "
          "AND TABACAO.ACAO = DESDIS.ACAO "
          "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = DESPES.VINGRUPO "
          "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = DESPES.VINGRUPO "
          "AND VC.VINCODIGO = DESPES.VINCODIGO "
          "LEFT JOIN DIVIDA DV ON DV.PKDIV = DESPES.PKDIV "
          "LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
          "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = CADLICITACAO.CODMOD "
          "AND MODLICANO.EMPRESA = CADLICITACAO.EMPRESA "
          "AND MODLICANO.ANOMOD = CADLICITACAO.ANOMOD "
          "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
          "LEFT JOIN FONTE_STN ON FONTE_STN.FONTE_STN = "
          "COALESCE(DESDIS.FONTE_STN, DESPES.FONTE_STN) ";

// A condition of the line statements, written over the commitment and its allocation by name.
QString sobreTabelas(QString condicao)
{
    // The word boundary keeps other names from being rewritten: in "SUB." the B follows a letter,
    // so it does not match, while " B." does.
    static const QRegularExpression compromisso(QStringLiteral("\\bB\\."));
    static const QRegularExpression dotacao(QStringLiteral("\\bC\\."));
    // B is rewritten first, then C; "B.FICHA = C.FICHA" becomes "DESPES.FICHA = DESDIS.FICHA".
    return condicao.replace(compromisso, QStringLiteral("DESPES."))
            .replace(dotacao, QStringLiteral("DESDIS."));
}

// The commitment counts in any personnel expense row of the standard layout.
QString condicaoPessoal()
{
    QStringList condicoes;
    for (int linha = primeiraLinha; linha <= ultimaLinha; ++linha) {
        // Rows whose condition is empty, such as total rows, are skipped, so they add no term to
        // the OR.
        const QString condicao = AnexoRgf1Padrao::condicao2019(linha, true);
        if (!condicao.isEmpty())
            condicoes << u'(' + sobreTabelas(condicao) + u')';
    }
    // Each condition keeps its own parentheses; two conditions p and q give "((p) OR (q))", so the
    // later AND clauses cannot bind inside them.
    return u'(' + condicoes.join(QStringLiteral(" OR ")) + u')';
}

// The month goes into the statement as a quoted text; only digits are let in.
QString mesCitado(const QString &mes)
{
    // The pattern is anchored and allows one or two digits only: "3" and "03" pass, "123", "1a"
    // and "" throw.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,2}$"));
    if (!digitos.match(mes).hasMatch())
        throw ConversionError::invalidInteger(mes);
    return u'\'' + mes + u'\'';
}

} // namespace

QString TDmMontaAnexoRgf1::retornaRgfFiltro(const QString &mes)
{
    // The month is checked first, so an invalid month throws before any part of the query is
    // built.
    const QString citado = mesCitado(mes);
    // Columns, joins, the personnel condition, then the non-extra allocation and month filters,
    // joined in that order with AND.
    return QLatin1StringView(colunas) + QLatin1StringView(fontes) + QStringLiteral("WHERE ")
           + condicaoPessoal() + QStringLiteral(" AND DESDIS.EXTRA = 'N' ")
           + QStringLiteral("AND EXTRACT(MONTH FROM DESPES.DATAE) = ") + citado;
}
