#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a frameless pop-up window while the left mouse button is held on one of the widgets it
// watches (title, grid, panels).
class WindowDragger : public QObject
{
    Q_OBJECT

public:
    explicit WindowDragger(QWidget *window);

    void watch(QWidget *handle);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_lastGlobal;
};
