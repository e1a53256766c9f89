/*
 * Installed as an event filter for the whole application, it records the milliseconds since
 * start() of the first Show of the wait form and of the preview, and of the first paint of the
 * pages view. It counts every paint of the pages view. After the first paint it closes the
 * preview's window, so that the button press can return.
 */
#include "PreviewTimeline.h"

#include "platform/report/PreviewPagesView.h"
#include "platform/report/ReportPreview.h"
#include "shell/TfrmAguardeVista.h"

#include <QEvent>
#include <QTimer>

void PreviewTimeline::start()
{
    // Sets every time back to -1 and the paint count to 0, so that each press is measured on its
    // own.
    m_times = {};
    m_clock.start();
}

double PreviewTimeline::now() const
{
    return m_clock.nsecsElapsed() / 1e6;
}

bool PreviewTimeline::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (qobject_cast<TfrmAguardeVista *>(watched)) {
        if (type == QEvent::Show && m_times.waitShown < 0)
            m_times.waitShown = now();
    } else if (qobject_cast<ReportPreview *>(watched)) {
        if (type == QEvent::Show && m_times.previewShown < 0)
            m_times.previewShown = now();
    } else if (auto *pages = qobject_cast<PreviewPagesView *>(watched)) {
        if (type == QEvent::Paint) {
            ++m_times.pagePaints;
            if (m_times.firstPaint < 0) {
                m_times.firstPaint = now();
                // Runs once the paint and the window's flush that follow this event are done.
                QTimer::singleShot(0, this, [this, pages] { pagesPainted(pages->window()); });
            }
        }
    }
    // Events always continue unchanged; the filter only watches.
    return QObject::eventFilter(watched, event);
}

void PreviewTimeline::pagesPainted(QWidget *preview)
{
    m_times.painted = now();
    preview->close();
}
