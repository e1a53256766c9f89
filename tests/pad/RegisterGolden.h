#pragma once

#include <QString>
#include <QStringList>

// The detail lines of the register files on the register fixture (basic.sql, codelists.sql,
// registers.sql), written by hand from the layouts: line builders per file, and the files of
// entity 1 for January 2019 with resource codes ("V"), the bank account column CONTAC ("C")
// and only organs and units with allocations ("S").
namespace RegisterGolden {

QString orgao(const QString &ano, const QString &orgao, const QString &nome);
QString uniorcam(const QString &ano, const QString &orgao, const QString &unidade,
                 const QString &nome, const QString &codTce, const QString &cnpj);
// FUNCAO (code of 2), SUBFUNC (3) and PROGRAMA (4).
QString codeAndName(const QString &ano, const QString &code, int codeWidth, const QString &nome);
QString projativ(const QString &ano, const QString &code, const QString &nome, const QString &tipo);
QString rubrica(const QString &ano, const QString &code, const QString &nome,
                const QString &tipoCat, const QString &nivel);
QString recurso(const QString &code, const QString &nome, const QString &detalhamento);
// The bank account field is given whole (20 characters).
QString ctaDisp(const QString &balcoTce, const QString &uniorcam, const QString &recurso,
                const QString &banco, const QString &agencia, const QString &conta,
                const QString &tipo, const QString &classif);

// Entity 1: organs and units with allocations of a type-1 entity.
QStringList orgao();
QStringList uniorcam();
QStringList funcao();
QStringList subfunc();
QStringList programa();
QStringList projativ();
QStringList rubrica();
QStringList recurso();
QStringList credor();
QStringList ctaDisp();

} // namespace RegisterGolden
