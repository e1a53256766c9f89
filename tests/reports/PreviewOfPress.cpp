#include "PreviewOfPress.h"

#include "platform/report/ReportPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

std::optional<PageModel> previewOfPress(QAbstractButton *button)
{
    std::optional<PageModel> shown;
    // A wait form may come and go first; the timer looks until the preview is up.
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&shown, &watcher] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            shown = preview->pageModel();
            watcher.stop();
            preview->close();
        }
    });
    watcher.start();
    button->click();
    QApplication::processEvents();
    return shown;
}
