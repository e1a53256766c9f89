#include "WaitFormText.h"

#include "shell/TfrmAguardeVista.h"

#include <QLabel>

WaitFormText::WaitFormText(const WaitingWriteWatch &watch, std::function<void()> then)
    : m_duringTheWait(watch, [this, then = std::move(then)] {
        if (frmAguardeVista && frmAguardeVista->isVisible())
            m_text = frmAguardeVista->Lmens1()->text();
        if (then)
            then();
        return true;
    })
{ }
