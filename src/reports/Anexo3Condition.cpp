#include "Anexo3Condition.h"

namespace {

const QString deductionLines = QStringLiteral(
        " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND "
        "(Y.CODRE NOT LIKE '97%')  AND ");

const QString entityJoin = QStringLiteral("INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");

QString overAlias(QString text, QChar alias)
{
    return alias == u'Y' ? text : text.replace(QStringLiteral("Y."), QString(alias) + u'.');
}

} // namespace

QString Anexo3Codes::over(QChar alias) const
{
    QStringList terms;
    QStringList alternatives;
    for (const QString &pattern : anyOf)
        alternatives << QStringLiteral("Y.CODRE LIKE '%1'").arg(pattern);
    alternatives << orElse;
    if (!alternatives.isEmpty())
        terms << u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    for (const QString &pattern : noneOf)
        terms << QStringLiteral("(Y.CODRE NOT LIKE '%1')").arg(pattern);
    for (const QString &term : alsoTerms)
        terms << u'(' + term + u')';
    return overAlias(terms.join(QStringLiteral(" AND ")) + u' ' + tail, alias);
}

bool Anexo3Codes::testsEntityType() const
{
    return alsoTerms.join(u' ').contains(QStringLiteral("T.TIPO"));
}

Anexo3Condition Anexo3Condition::of(const Anexo3Codes &codes)
{
    return of(codes, codes);
}

Anexo3Condition Anexo3Condition::of(const Anexo3Codes &codes, const Anexo3Codes &deductedCodes)
{
    return withDeduction(codes, deductionLines + deductedCodes.over(u'X'));
}

Anexo3Condition Anexo3Condition::like(const QStringList &anyOf, const QStringList &noneOf)
{
    return of(Anexo3Codes {.anyOf = anyOf, .noneOf = noneOf});
}

Anexo3Condition Anexo3Condition::withDeduction(const Anexo3Codes &codes, const QString &deducao)
{
    Anexo3Condition condition;
    condition.vFiltroReceita = QStringLiteral(" AND ") + codes.over(u'Y');
    condition.vFiltroDeducao = deducao;
    if (codes.testsEntityType())
        condition.vJoinEmpresa = entityJoin;
    return condition;
}
