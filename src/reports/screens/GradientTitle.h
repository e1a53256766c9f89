#pragma once

#include <QWidget>

// The caption band of the fiscal statements' screens and dialogs: bold white text on a vertical
// gradient. Centred for a screen's title, left-aligned for the header strip above a list.
class GradientTitle : public QWidget
{
    Q_OBJECT

public:
    explicit GradientTitle(const QString &text, QWidget *parent = nullptr,
                           Qt::Alignment alignment = Qt::AlignCenter);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment;
};
