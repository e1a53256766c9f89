#include "WaitFormDisplay.h"

#include "TfrmAguardeVista.h"

#include <QCoreApplication>

namespace {

// Input stays queued: the screen whose write waits must not start another meanwhile.
void repaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void show(const QString &text)
{
    if (text.isEmpty()) {
        delete frmAguardeVista;
        frmAguardeVista = nullptr;
        return;
    }
    if (!frmAguardeVista)
        frmAguardeVista = new TfrmAguardeVista;
    frmAguardeVista->showMessage(text);
    frmAguardeVista->show();
    repaint();
}

} // namespace

HeldRowWait::Display WaitFormDisplay::display()
{
    return {show, repaint};
}
