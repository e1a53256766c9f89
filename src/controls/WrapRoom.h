#pragma once

#include <QObject>

class QLabel;

// Keeps a label that wraps its text at least as high as its lines at its width, so that a
// layout short of room never cuts them: a narrower label, or a longer text, takes more lines
// and more room. Owned by the label.
class WrapRoom : public QObject
{
public:
    static void keep(QLabel &label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WrapRoom(QLabel &label);
    void fit();

    QLabel &m_label;
};
