#include "OutputFolderLock.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/InOutError.h"

OutputFolderLock::OutputFolderLock(const QString &outputFolder, const QString &lockFileName)
    : m_lock(WindowsPath::toLocal(outputFolder + lockFileName))
{
    // A run may take long: only a dead owner makes the lock stale, never its age.
    m_lock.setStaleLockTime(0);
    if (!m_lock.tryLock(0)) {
        throw InOutError(QStringLiteral("A pasta %1 está sendo usada por outra geração de "
                                        "arquivos. Aguarde o término dela ou escolha outra pasta.")
                                 .arg(outputFolder));
    }
}
