/*
 * Turns the branch chosen in the "Filtro Entidade" radio group into what its RGF queries and
 * header need. fromPosition maps the group's index to a branch. condicaoEntidade and contasCaixa
 * return SQL fragments to be spliced into a caller's query. nomeEntidade reads the header name,
 * either from dm's client record or from TABEMPRESA.
 */
#include "reports/RgfRamo.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "shell/Tdm.h"

namespace RgfRamos {

RgfRamo fromPosition(int position)
{
    switch (position) {
    case 0:
        return RgfRamo::Executivo;
    case 1:
        return RgfRamo::Legislativo;
    // Any position other than 0 or 1, such as -1 or 5, falls through to the pension scheme.
    default:
        return RgfRamo::Rpps;
    }
}

QString condicaoEntidade(RgfRamo ramo)
{
    switch (ramo) {
    case RgfRamo::Executivo:
        return QStringLiteral(
                " not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN (2,8)) ");
    case RgfRamo::Legislativo:
        return QStringLiteral(" in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    case RgfRamo::Rpps:
        // Rpps leaves the switch, so the return after it serves Rpps and any value not listed.
        break;
    }
    return QStringLiteral(" in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ");
}

QString contasCaixa(RgfRamo ramo)
{
    switch (ramo) {
    case RgfRamo::Executivo:
        // The executive's 111 accounts leave out those under 1111106, which are exactly the
        // pension scheme's cash accounts below. In every branch a 114 account counts only when the
        // chart marks it 'F'.
        return QStringLiteral("((Z.BALCO_TCE LIKE '111%' and Z.BALCO_TCE NOT LIKE '1111106%') or "
                              "(Z.BALCO_TCE LIKE '114%' and P.IDENTIFICADOR_SUP_FINAN = 'F'))");
    case RgfRamo::Legislativo:
        return QStringLiteral("((Z.BALCO_TCE LIKE '111%') or "
                              "(Z.BALCO_TCE LIKE '114%' and P.IDENTIFICADOR_SUP_FINAN = 'F'))");
    case RgfRamo::Rpps:
        break;
    }
    return QStringLiteral("((Z.BALCO_TCE LIKE '1111106%') or "
                          "(Z.BALCO_TCE LIKE '114%' and P.IDENTIFICADOR_SUP_FINAN = 'F'))");
}

QString nomeEntidade(Tdm &dm, RgfRamo ramo)
{
    if (ramo == RgfRamo::Executivo) {
        // qrCliente is opened only when closed; an open one is read where it stands.
        if (!dm.qrCliente.Active())
            dm.qrCliente.Open();
        return dm.qrCliente.IsEmpty() ? QString() : dm.qrCliente.FieldByName(u"CLNT1").AsString();
    }
    // qrAtualiza is closed before its SQL is replaced and closed again after the single read.
    dm.qrAtualiza.close();
    dm.qrAtualiza.setSql(ramo == RgfRamo::Legislativo
                                 ? QStringLiteral("select nome from tabempresa where tipo = 2")
                                 : QStringLiteral("select nome from tabempresa where tipo = 8"));
    dm.qrAtualiza.execute();
    // Only the first row is read. The query has no ORDER BY, so when several entities share the
    // type, the database decides which name comes first.
    const QString nome = dm.qrAtualiza.next() ? dm.qrAtualiza.value(0).toString() : QString();
    dm.qrAtualiza.close();
    return nome;
}

} // namespace RgfRamos
