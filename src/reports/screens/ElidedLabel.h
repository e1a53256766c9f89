#pragma once

#include <QLabel>

// A one-line label that gives way to its neighbours: when its text does not fit, it paints the
// text cut short with "…" instead of widening its layout. text() keeps the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as painted at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
