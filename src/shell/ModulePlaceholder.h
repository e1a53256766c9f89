#pragma once

#include <QDialog>

// Stands in for a module screen that is not built yet: an empty screen titled with the screen's
// class name (and, when given, a notice under it), usable as an MDI child and as a modal dialog.
class ModulePlaceholder : public QDialog
{
    Q_OBJECT

public:
    explicit ModulePlaceholder(const QString &screenClassName, QWidget *parent = nullptr,
                               const QString &notice = QString());

protected:
    // Inside the MDI area Esc does nothing, as on the real screens; as a dialog it cancels.
    void keyPressEvent(QKeyEvent *event) override;
};
