#include "ToolOutput.h"

#include "WaitBound.h"
#include "googletest.h"

#include <QProcess>

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(WaitBound::milliseconds)) {
        ADD_FAILURE() << program.toStdString() << " did not end within "
                      << WaitBound::milliseconds / 1000
                      << " s: " << process.errorString().toStdString();
        process.kill();
        process.waitForFinished();
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
            << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
