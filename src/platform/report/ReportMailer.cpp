#include "platform/report/ReportMailer.h"

#include "platform/report/PdfExporter.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

const QString mailTool = QStringLiteral("xdg-email");

// The desktop's handler of mailto: links, empty when none is set up.
QString mailtoHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/mailto")});
    if (!query.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

void setMessage(QString *errorMessage, const QString &message)
{
    if (errorMessage)
        *errorMessage = message;
}

} // namespace

bool ReportMailer::hasMailClient()
{
    return !QStandardPaths::findExecutable(mailTool).isEmpty() && !mailtoHandler().isEmpty();
}

bool ReportMailer::send(const PageModel &model, const ReportSettings &settings,
                        const QString &pdfFileName, QString *errorMessage)
{
    if (!hasMailClient()) {
        setMessage(errorMessage, QStringLiteral("Nenhum programa de e-mail está configurado "
                                                "neste computador."));
        return false;
    }
    if (!PdfExporter::write(model, settings, pdfFileName, errorMessage))
        return false;
    if (!QProcess::startDetached(mailTool, {QStringLiteral("--attach"), pdfFileName})) {
        setMessage(errorMessage, QStringLiteral("Não foi possível abrir o programa de e-mail."));
        return false;
    }
    return true;
}
