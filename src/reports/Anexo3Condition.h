#pragma once

#include <QString>
#include <QStringList>

// The revenue codes a row of RREO annex III takes, written over the revenue line Y: Y.CODRE LIKE
// one of anyOf (or one of the raw alternatives orElse), NOT LIKE each of noneOf, and every term
// of alsoTerms (tests of T.TIPO, Y.TIPO, Y.COMPFR_STN ...), each term in parentheses and joined by
// AND. tail is appended as it stands (the "Contribuições" exclusions).
struct Anexo3Codes
{
    QStringList anyOf;
    QStringList noneOf;
    QStringList alsoTerms;
    QStringList orElse;
    QString tail;

    // The terms joined by AND, written over the alias ("Y" or "X"), ending in a blank.
    QString over(QChar alias) const;
    bool testsEntityType() const;
};

// The texts the line statement of a revenue row is built from: the revenue condition, the
// deduction condition, an extra OR condition (kept, unused by the templates) and the entity join.
struct Anexo3Condition
{
    QString vFiltroReceita;
    QString vFiltroDeducao;
    QString vFiltroReceitaOu;
    QString vJoinEmpresa;

    // Collections of the codes, and the deduction records on deduction lines (codes 9, except
    // 999, 95 and 97) that deduct a revenue line of the same codes (or of deductedCodes).
    static Anexo3Condition of(const Anexo3Codes &codes);
    static Anexo3Condition of(const Anexo3Codes &codes, const Anexo3Codes &deductedCodes);
    // Collections of the codes LIKE one of anyOf and NOT LIKE each of noneOf, with their
    // deduction records.
    static Anexo3Condition like(const QStringList &anyOf, const QStringList &noneOf = {});
    // Collections of the codes with an own deduction condition, used as it stands.
    static Anexo3Condition withDeduction(const Anexo3Codes &codes, const QString &deducao);
};
