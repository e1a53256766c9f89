#include "RunInterruption.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

QString signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QString::number(signalNumber);
    }
}

} // namespace

RunInterruption::RunInterruption()
    : m_signals([this](int signalNumber) {
        if (m_signalNumber == 0)
            m_signalNumber = signalNumber;
    })
{ }

bool RunInterruption::requested()
{
    QCoreApplication::processEvents();
    return arrived();
}

int RunInterruption::report(const QString &run) const
{
    const QString message
            = QStringLiteral("%1 interrompida pelo sinal %2: os arquivos gravados até aqui estão "
                             "completos, o arquivo em andamento foi descartado e os demais não "
                             "foram gerados.")
                      .arg(run, signalName(m_signalNumber));
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 128 + m_signalNumber;
}
