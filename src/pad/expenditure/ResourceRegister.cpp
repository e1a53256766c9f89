#include "ResourceRegister.h"

QString ResourceRegister::listedGroups(const QString &alias)
{
    // The group is text: compared as a number only when it holds digits alone.
    return QStringLiteral("CASE WHEN TRIM(%1.VINGRUPO) SIMILAR TO '[0-9]{1,9}' THEN "
                          "CAST(TRIM(%1.VINGRUPO) AS INTEGER) END < 10")
            .arg(alias);
}

QString ResourceRegister::unregistered(const QString &vSIAPC, const QString &fonte,
                                       const QString &vinGrupo, const QString &vinCodigo)
{
    if (vSIAPC == u"V") {
        return QStringLiteral("NOT EXISTS (SELECT 1 FROM VINCODIGO RR WHERE RR.VINGRUPO = %1 AND "
                              "RR.VINCODIGO = %2 AND %3)")
                .arg(vinGrupo, vinCodigo, listedGroups(QStringLiteral("RR")));
    }
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM FONCODIGO RR WHERE RR.FONCODIGO = %1)")
            .arg(fonte);
}

PadFinding ResourceRegister::finding(const QString &code, const QString &file,
                                     const QString &rowKey, const QString &resource,
                                     const QString &correction)
{
    return {code, file, rowKey + QStringLiteral(", RECURSO: ") + resource,
            QStringLiteral("Recurso \"%1\" não está cadastrado: o arquivo RECURSO não o lista.")
                    .arg(resource),
            QStringLiteral("Cadastre o recurso (ou corrija %1) e gere o arquivo novamente.")
                    .arg(correction)};
}
