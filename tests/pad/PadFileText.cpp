#include "PadFileText.h"

QString PadFileText::header(const QDate &end)
{
    const QString date = end.toString(QStringLiteral("ddMMyyyy"));
    return QStringLiteral("876128260001900101") + QStringLiteral("2019") + date + date
           + QStringLiteral("PREFEITURA MUNICIPAL").leftJustified(80);
}

QByteArray PadFileText::file(const QDate &end, const QStringList &lines)
{
    QString text = header(end) + QStringLiteral("\r\n");
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("FINALIZADOR") + QString::number(lines.size()).rightJustified(10, u'0');
    return text.toLatin1();
}
