/*
 * Checks which texts of a window cannot be shown whole by painting widgets into a recording device
 * instead of the screen, and returns one readable line per cut text. cutTexts walks the window and
 * its visible children. Headers get a width check on each section. Item views get a height check
 * on every row, page by page. Other caption widgets get a full check, and combo boxes also have
 * their drop-down list opened and checked. The sample checks put a given text into edits and combo
 * boxes with signals blocked, render them, then restore the previous text or index.
 */
#include "TextFit.h"

#include "TextPaintRecorder.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>

#include <algorithm>

namespace {

// U+2026, the single ellipsis character that elision puts in place of the cut end of a text.
const QChar ellipsis(0x2026);

} // namespace

QStringList TextFit::cutTexts(QWidget &window)
{
    QStringList cut;
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    // The window itself is checked too, as findChildren returns only descendants.
    widgets.prepend(&window);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        // QHeaderView derives from QAbstractItemView, so headers must be matched first or their
        // sections would be treated as rows.
        if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            cut += cutSections(*header);
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            cut += cutRows(*view);
        else if (holdsCaptions(*widget))
            cut += cutDrawnTexts(*widget);
        // Not an else: a combo box is checked as a caption holder above and then for its drop-down
        // rows here.
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            cut += cutDropDownRows(*combo);
    }
    return cut;
}

QStringList TextFit::cutSampleHeights(QWidget &window, const QString &sample)
{
    QStringList cut;
    for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            cut += cutSampleHeight(*edit, sample);
    }
    for (QComboBox *combo : window.findChildren<QComboBox *>()) {
        // Editable combo boxes are skipped because their line edit is a child already found by the
        // loop above.
        if (combo->isVisible() && !combo->isEditable())
            cut += cutSampleHeight(*combo, sample);
    }
    return cut;
}

// Signals are held back: the screen must not react to the sample as to a user's typing.
QStringList TextFit::cutSampleHeight(QLineEdit &edit, const QString &sample)
{
    const QSignalBlocker blocker(edit);
    const QString held = edit.text();
    edit.setText(sample);
    // Cursor position 0 scrolls the edit to the start of the sample, so the rendering begins at
    // its first letter.
    edit.setCursorPosition(0);
    QStringList cut = cutDrawn(edit, true);
    edit.setText(held);
    return cut;
}

QStringList TextFit::cutSampleHeight(QComboBox &combo, const QString &sample)
{
    const QSignalBlocker blocker(combo);
    const int held = combo.currentIndex();
    // The sample is appended, selected and removed after rendering, and the held index is
    // restored, so an index of -1 comes back as -1.
    combo.addItem(sample);
    combo.setCurrentIndex(combo.count() - 1);
    QStringList cut = cutDrawn(combo, true);
    combo.removeItem(combo.count() - 1);
    combo.setCurrentIndex(held);
    return cut;
}

QStringList TextFit::cutSample(QLineEdit &edit, const QString &sample)
{
    const QSignalBlocker blocker(edit);
    const QString held = edit.text();
    edit.setText(sample);
    edit.setCursorPosition(0);
    QStringList cut = cutDrawn(edit, false);
    edit.setText(held);
    return cut;
}

// With heightOnly, a text wider than its widget counts as whole: an edit scrolls it.
QStringList TextFit::cutDrawn(QWidget &widget, bool heightOnly)
{
    TextPaintRecorder recorder(widget.size());
    widget.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList cut;
    for (const TextPaintRecorder::DrawnText &drawn : recorder.texts()) {
        // A text is reported if its height is cut or, when width counts too, if any part lies
        // outside.
        if (!drawn.wholeHeightShown || (!heightOnly && !drawn.wholeShown))
            cut.append(describe(widget, drawn.text, drawn.rect));
    }
    return cut;
}

// Every row, a page at a time.
QStringList TextFit::cutRows(QAbstractItemView &view)
{
    QScrollBar &scrollBar = *view.verticalScrollBar();
    const int shownAt = scrollBar.value();
    QStringList cut;
    // The step is at least 1, so a zero page step still advances. With range 0..250 and page 100
    // the values are 0, 100, 200 and 300; setValue clamps 300 to 250, and 300 >= 250 ends the
    // loop.
    for (int value = scrollBar.minimum();; value += std::max(1, scrollBar.pageStep())) {
        scrollBar.setValue(value);
        cut += cutRowsShown(view);
        if (value >= scrollBar.maximum())
            break;
    }
    scrollBar.setValue(shownAt);
    // Where pages overlap, a row shown on two pages would otherwise be reported twice.
    cut.removeDuplicates();
    return cut;
}

// A row the view's end cuts is scrolled, not cut.
QStringList TextFit::cutRowsShown(QAbstractItemView &view)
{
    QWidget &viewport = *view.viewport();
    TextPaintRecorder recorder(viewport.size());
    viewport.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList cut;
    for (const TextPaintRecorder::DrawnText &drawn : recorder.texts()) {
        // A text whose bottom hangs past the viewport's lower edge is a partly scrolled row and is
        // not counted.
        if (!drawn.wholeHeightShown && drawn.rect.bottom() <= viewport.height())
            cut.append(describe(view, drawn.text, drawn.rect));
    }
    return cut;
}

QStringList TextFit::cutDropDownRows(QComboBox &combo)
{
    if (combo.count() == 0)
        return {};
    // Events are processed so the popup's list is shown and laid out before its rows are rendered,
    // and again so it is really hidden afterwards.
    combo.showPopup();
    QCoreApplication::processEvents();
    QStringList cut = cutRows(*combo.view());
    combo.hidePopup();
    QCoreApplication::processEvents();
    return cut;
}

// Edits, spin boxes and the scrolled contents of views and memos show data, not captions.
bool TextFit::holdsCaptions(const QWidget &widget)
{
    if (qobject_cast<const QLineEdit *>(&widget) || qobject_cast<const QAbstractSpinBox *>(&widget)
        || qobject_cast<const QAbstractScrollArea *>(&widget))
        return false;
    // A widget that is a scroll area's viewport, such as a memo's contents, also shows data.
    const auto *scrollArea = qobject_cast<const QAbstractScrollArea *>(widget.parentWidget());
    return !scrollArea || scrollArea->viewport() != &widget;
}

QStringList TextFit::cutDrawnTexts(QWidget &widget)
{
    TextPaintRecorder recorder(widget.size());
    widget.render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    QStringList cut;
    for (const TextPaintRecorder::DrawnText &drawn : recorder.texts()) {
        // A text is kept if it lies partly outside, or if it lies whole but contains the ellipsis.
        if (drawn.wholeShown && !drawn.text.contains(ellipsis))
            continue;
        cut.append(describe(widget, drawn.text, drawn.rect));
    }
    return cut;
}

// Sections are checked against their own width, wherever the view is scrolled.
QStringList TextFit::cutSections(const QHeaderView &header)
{
    QStringList cut;
    const QAbstractItemModel *model = header.model();
    // A header without a model has no titles, so nothing is checked.
    for (int section = 0; model && section < header.count(); ++section) {
        const QString title = model->headerData(section, header.orientation()).toString();
        if (header.isSectionHidden(section) || title.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        // The section is laid out at the origin with its own size, so the header's scroll position
        // does not matter.
        option.rect = header.orientation() == Qt::Horizontal
                              ? QRect(0, 0, header.sectionSize(section), header.height())
                              : QRect(0, 0, header.width(), header.sectionSize(section));
        option.text = title;
        option.section = section;
        // The style gives the label's room inside the section, minus the margins it keeps.
        const QRect room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
        const int needed = header.fontMetrics().horizontalAdvance(title);
        // For example, a title needing 84 pixels in a room of 80x18 is reported with "needs 84
        // pixels, has 80x18".
        if (needed > room.width() || header.fontMetrics().height() > room.height())
            cut.append(QStringLiteral("%1: section \"%2\" needs %3 pixels, has %4x%5")
                               .arg(describe(header), title)
                               .arg(needed)
                               .arg(room.width())
                               .arg(room.height()));
    }
    return cut;
}

QString TextFit::describe(const QWidget &widget, const QString &text, const QRectF &rect)
{
    // toAlignedRect rounds outward to whole pixels, so the reported extent is never smaller than
    // what was drawn.
    const QRect where = rect.toAlignedRect();
    return QStringLiteral("%1: \"%2\" drawn at %3,%4 %5x%6 in %7x%8")
            .arg(describe(widget), text)
            .arg(where.x())
            .arg(where.y())
            .arg(where.width())
            .arg(where.height())
            .arg(widget.width())
            .arg(widget.height());
}

QString TextFit::describe(const QWidget &widget)
{
    // Object name, then class name, such as "okButton (QPushButton)". An unnamed widget gives "
    // (QLabel)".
    return QStringLiteral("%1 (%2)").arg(widget.objectName(),
                                         QString::fromLatin1(widget.metaObject()->className()));
}
