/*
 * Runs a headless run's body and turns an escaping error or ProgramTermination into a Portuguese
 * line on the error output and an exit status.
 */
#include "RunFailure.h"

#include "shell/DatabaseOpenMessage.h"
#include "shell/ProgramTermination.h"

#include "platform/text/LineBreaks.h"

#include <cstdio>
#include <exception>

namespace RunFailure {

int reported(const QString &run, const std::function<int()> &body)
{
    try {
        return body();
    } catch (const std::exception &error) {
        const QString text = DatabaseOpenMessage::withDamageCause(QString::fromUtf8(error.what()));
        std::fprintf(stderr, "Falha na %s: %s\n", qPrintable(run),
                     qPrintable(LineBreaks::asLineFeeds(text)));
        return 1;
    } catch (const ProgramTermination &termination) {
        // Only the first letter is raised, so "geração…" prints as "Geração… encerrada".
        const QString ended = run.left(1).toUpper() + run.mid(1);
        std::fprintf(stderr, "%s encerrada: %s\n", qPrintable(ended),
                     qPrintable(LineBreaks::asLineFeeds(termination.reason())));
        // A termination with status 0 still ends with 1.
        return termination.exitStatus() != 0 ? termination.exitStatus() : 1;
    }
}

} // namespace RunFailure
