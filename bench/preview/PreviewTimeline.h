#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Watches what a press of a dialog's print button brings up, from the press to the report's
// preview painted on the screen: when the wait form shows, when the preview shows,
// when the first pages were painted. Once they are, the preview is closed, so that the press
// returns.
class PreviewTimeline : public QObject
{
public:
    struct Milliseconds
    {
        double waitShown = -1;
        double previewShown = -1;
        double firstPaint = -1;
        double painted = -1;
        int pagePaints = 0;
    };

    // Starts the clock.
    void start();
    const Milliseconds &times() const { return m_times; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double now() const;
    void pagesPainted(QWidget *preview);

    QElapsedTimer m_clock;
    Milliseconds m_times;
};
