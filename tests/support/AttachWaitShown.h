#pragma once

#include "shell/TfrmAguardeVista.h"

#include <QApplication>

// The wait of an attach, while it is on the screen.
inline TfrmAguardeVista *attachWaitShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<TfrmAguardeVista *>(widget);
        if (form && form->objectName() == u"frmAguardeConexao" && form->isVisible())
            return form;
    }
    return nullptr;
}
