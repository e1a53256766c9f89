#include "WaitFormDisplay.h"

#include "ProgramTermination.h"
#include "TerminationSignals.h"
#include "TfrmAguardeVista.h"

#include <QApplication>
#include <QWindow>

namespace {

// The window the clerk works in: the innermost modal dialog (over its dimming background) or
// the active window.
QWindow *windowInUse()
{
    QWidget *top = QApplication::activeModalWidget();
    if (!top)
        top = QApplication::activeWindow();
    return top ? top->window()->windowHandle() : nullptr;
}

void show(const QString &text)
{
    if (text.isEmpty()) {
        delete frmAguardeVista;
        frmAguardeVista = nullptr;
        return;
    }
    if (!frmAguardeVista)
        frmAguardeVista = WaitFormDisplay::createAboveTheScreen();
    frmAguardeVista->showMessage(text);
    frmAguardeVista->show();
    frmAguardeVista->raise();
    frmAguardeVista->activateWindow();
    QCoreApplication::processEvents();
}

// A signal ends the program at once: the write ends unstored, as its transaction is undone on
// the way out.
void keepWaiting()
{
    QCoreApplication::processEvents();
    if (TerminationSignals::firstSignal() != 0)
        EncerraPrograma();
}

bool cancelled()
{
    return frmAguardeVista && frmAguardeVista->cancelled();
}

} // namespace

HeldRowWait::Display WaitFormDisplay::display()
{
    return {show, keepWaiting, cancelled};
}

// Above whatever is on the screen and modal over all of it: the window system stacks it over
// the window in use, and only its "Cancelar" takes input while the write waits, so that the
// screen whose write waits cannot start another meanwhile.
TfrmAguardeVista *WaitFormDisplay::createAboveTheScreen()
{
    auto *form = new TfrmAguardeVista;
    form->offerCancel();
    form->setWindowModality(Qt::ApplicationModal);
    form->winId();
    form->windowHandle()->setTransientParent(windowInUse());
    return form;
}
