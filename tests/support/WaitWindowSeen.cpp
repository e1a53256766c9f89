#include "WaitWindowSeen.h"

#include "shell/TfrmAguardeVista.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

bool stackedOver(const QWindow *window, const QWindow *below)
{
    for (const QWindow *parent = window ? window->transientParent() : nullptr; parent;
         parent = parent->transientParent()) {
        if (parent == below)
            return true;
    }
    return false;
}

} // namespace

WaitWindowSeen::WaitWindowSeen(const WaitingWriteWatch &watch, const QWidget &dialog, End end)
    : m_duringTheWait(watch, [this, &dialog, end] { return seeAndEnd(dialog, end); })
{ }

// Looks again at the next tick until the window is there: the write may be seen waiting just
// before its first try ends.
bool WaitWindowSeen::seeAndEnd(const QWidget &dialog, End end)
{
    if (!frmAguardeVista || !frmAguardeVista->isVisible())
        return false;
    m_shown = true;
    m_modalOnTop = QApplication::activeModalWidget() == frmAguardeVista;
    m_overTheDialog = stackedOver(frmAguardeVista->windowHandle(), dialog.window()->windowHandle());
    m_text = frmAguardeVista->Lmens1()->text();
    if (end == End::Esc)
        QTest::keyClick(frmAguardeVista, Qt::Key_Escape);
    else
        QTest::mouseClick(frmAguardeVista->findChild<QPushButton *>(QStringLiteral("btnCancelar")),
                          Qt::LeftButton);
    return true;
}
