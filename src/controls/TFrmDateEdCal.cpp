/*
 * A single calendar window with no parent, shared by the date edits. open() takes the edit and its
 * date, or today when the date is empty. fillCalendar() lays out 42 days in a 6×7 grid, starting
 * on the Sunday on or before the first of the month, and each cell holds its own QDate.
 * m_activeDate is the shared state: moving the current cell, the arrow buttons and month refills
 * all read and change it. Enter or a double click writes it back to the edit and closes the
 * window, while Escape or the close button only closes it. The title's colours follow activation,
 * and the window closes when it loses activation if the edit asks for that.
 */
#include "controls/TFrmDateEdCal.h"

#include "controls/CalendarNames.h"
#include "controls/DateTextRules.h"
#include "controls/PlatformColor.h"
#include "controls/TEvDateEdit.h"
#include "controls/WindowDragger.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace {

constexpr int columnWidth = 25;
constexpr int rowHeight = 15;
constexpr int shownDays = 42;
constexpr int arrowSize = 7;
constexpr quint32 calendarColor = 4194304; // dark blue
constexpr quint32 activeTitleColor = 5456939; // red 43, green 68, blue 83

// 1 = Sunday ... 7 = Saturday.
int weekdaySundayFirst(const QDate &date)
{
    // dayOfWeek counts Monday 1 to Sunday 7. Sunday gives 7 % 7 + 1 = 1, Monday gives 2 and
    // Saturday gives 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}

QString capitalised(QString text)
{
    // Only a first letter from a to z is raised, so "march" becomes "March"; a name starting with
    // any other character is returned unchanged.
    if (!text.isEmpty() && text.at(0) >= QLatin1Char('a') && text.at(0) <= QLatin1Char('z'))
        text[0] = text.at(0).toUpper();
    return text;
}

QStringList dayNamesSundayFirst()
{
    QStringList names;
    // Qt's Sunday (7) comes first, matching the grid's columns and weekdaySundayFirst.
    for (int weekday : {7, 1, 2, 3, 4, 5, 6})
        names << CalendarNames::shortDayName(weekday);
    return names;
}

void setGridColors(QTableWidget *grid)
{
    QPalette gridPalette = grid->palette();
    // The selected day is drawn in the caption colours instead of the default highlight.
    gridPalette.setColor(QPalette::Highlight,
                         PlatformColor::toQColor(PlatformColor::clActiveCaption));
    gridPalette.setColor(QPalette::HighlightedText,
                         PlatformColor::toQColor(PlatformColor::clCaptionText));
    grid->setPalette(gridPalette);
}

// A black triangle pointing left or right; the style's own arrow shrinks to nothing in a button
// this small.
QIcon arrowIcon(Qt::ArrowType arrow)
{
    QPixmap pixmap(arrowSize, arrowSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // In the 7-pixel square a left arrow has its tip at x 1 and its base at x 5.5; a right arrow
    // has its tip at x 6 and its base at x 1.5. Both meet at y 3.5.
    const qreal tip = arrow == Qt::LeftArrow ? 1 : arrowSize - 1;
    const qreal base = arrow == Qt::LeftArrow ? arrowSize - 1.5 : 1.5;
    painter.drawPolygon(QPolygonF {{base, 0}, {tip, arrowSize / 2.0}, {base, qreal(arrowSize)}});
    return QIcon(pixmap);
}

QToolButton *arrowButton(Qt::ArrowType arrow, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(arrowIcon(arrow));
    button->setIconSize(QSize(arrowSize, arrowSize));
    // Without focus the button leaves the keyboard with the grid, where Enter and Escape are
    // filtered.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The day names fill their 25-pixel columns: no padding, no bold for the current column; text in
// the caption colour on the button face.
void setUpDayNameRow(QHeaderView *header)
{
    // Without this, the header would highlight the current column's name.
    header->setHighlightSections(false);
    header->setStyleSheet(
            QStringLiteral("QHeaderView::section { padding: 0px; border: none; color: %1; "
                           "background-color: %2; }")
                    .arg(PlatformColor::toQColor(PlatformColor::clActiveCaption).name(),
                         PlatformColor::toQColor(PlatformColor::clBtnFace).name()));
}

} // namespace

TFrmDateEdCal *TFrmDateEdCal::instance()
{
    // A QPointer turns null when the window is destroyed, and the next call then makes a new one.
    static QPointer<TFrmDateEdCal> calendar;
    if (!calendar)
        calendar = new TFrmDateEdCal;
    return calendar;
}

TFrmDateEdCal::TFrmDateEdCal()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmDateEdCal"));
    // While the calendar is shown, the application's other windows take no input.
    setWindowModality(Qt::ApplicationModal);
    // The grid needs 7 × 25 = 175 pixels of width, inside 179 − 2 = 177, and 15 + 6 × 15 = 105
    // pixels of height, inside 131 − 18 = 113.
    setFixedSize(179, 131);
    createPanels();
    createTitleButtons();
    createGrid();
    auto *dragger = new WindowDragger(this);
    dragger->watch(m_panMonth);
    dragger->watch(m_strGrid->viewport());
}

void TFrmDateEdCal::createPanels()
{
    QPalette formPalette = palette();
    // The title and the grid are inset one pixel from the form's edge, so the form colour frames
    // them.
    formPalette.setColor(QPalette::Window, PlatformColor::toQColor(calendarColor));
    setPalette(formPalette);
    setAutoFillBackground(true);
    m_panBack = new QWidget(this);
    m_panBack->setObjectName(QStringLiteral("PanBack"));
    m_panBack->setGeometry(rect());
    m_panMonth = new QLabel(QStringLiteral("Janeiro/2000"), m_panBack);
    m_panMonth->setObjectName(QStringLiteral("PanMonth"));
    m_panMonth->setGeometry(1, 1, width() - 2, 16);
    m_panMonth->setAutoFillBackground(true);
    m_panMonth->setIndent(2);
    setTitleColors(PlatformColor::clActiveCaption, PlatformColor::clCaptionText);
}

void TFrmDateEdCal::createTitleButtons()
{
    m_upDownMonth = new QWidget(m_panMonth);
    m_upDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    // Two 15-pixel arrows at x 127 and 142 sit left of the close button at x 159, inside the
    // 177-pixel title.
    m_upDownMonth->setGeometry(127, 2, 30, 13);
    QToolButton *previous = arrowButton(Qt::LeftArrow, m_upDownMonth);
    previous->setGeometry(0, 0, 15, 13);
    QToolButton *next = arrowButton(Qt::RightArrow, m_upDownMonth);
    next->setGeometry(15, 0, 15, 13);
    // The modifiers are read when the button is clicked, so Shift or Ctrl held at that moment
    // changes the step to years.
    connect(previous, &QToolButton::clicked, this,
            [this] { upDownMonthClick(-1, QApplication::keyboardModifiers()); });
    connect(next, &QToolButton::clicked, this,
            [this] { upDownMonthClick(1, QApplication::keyboardModifiers()); });
    m_btnClose = new QToolButton(m_panMonth);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    m_btnClose->setGeometry(159, 2, 15, 13);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(m_btnClose, &QToolButton::clicked, this, &QWidget::close);
}

void TFrmDateEdCal::createGrid()
{
    // Six rows of seven columns hold exactly the 42 days of shownDays.
    m_strGrid = new QTableWidget(6, 7, m_panBack);
    m_strGrid->setObjectName(QStringLiteral("StrGrid"));
    m_strGrid->setGeometry(1, 17, width() - 2, height() - 18);
    m_strGrid->setFrameShape(QFrame::NoFrame);
    m_strGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_strGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_strGrid->setShowGrid(false);
    m_strGrid->verticalHeader()->hide();
    // The minimum section size is lowered to 1 so that the 15- and 25-pixel sizes below are not
    // clamped up to the header's larger default minimum.
    m_strGrid->horizontalHeader()->setMinimumSectionSize(1);
    m_strGrid->horizontalHeader()->setFixedHeight(rowHeight);
    m_strGrid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    m_strGrid->verticalHeader()->setMinimumSectionSize(1);
    m_strGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_strGrid->setHorizontalHeaderLabels(dayNamesSundayFirst());
    setUpDayNameRow(m_strGrid->horizontalHeader());
    setGridColors(m_strGrid);
    // The filter sees the grid's key presses before the table does, so Enter and Escape act on the
    // window.
    m_strGrid->installEventFilter(this);
    // currentCellChanged passes the new row and column first; strGridClick takes only those two.
    connect(m_strGrid, &QTableWidget::currentCellChanged, this, &TFrmDateEdCal::strGridClick);
    connect(m_strGrid, &QTableWidget::cellDoubleClicked, this, &TFrmDateEdCal::chooseActiveDate);
}

void TFrmDateEdCal::open(TEvDateEdit *owner)
{
    m_owner = owner;
    // An empty date starts the calendar at the edit's today().
    m_activeDate = owner->dateIsEmpty() ? owner->today() : owner->dateValue();
    fillCalendar();
    show();
    raise();
    activateWindow();
    // Focus goes to the grid, so arrow keys move the day and Enter or Escape are caught by the
    // filter.
    m_strGrid->setFocus(Qt::PopupFocusReason);
}

QString TFrmDateEdCal::title() const
{
    return m_panMonth->text();
}

void TFrmDateEdCal::fillCalendar()
{
    const QDate firstOfMonth(m_activeDate.year(), m_activeDate.month(), 1);
    // If the first of the month is a Wednesday (4), the grid starts three days earlier, on a
    // Sunday. If the first is a Sunday, the grid starts on it. At most 6 + 31 = 37 days are
    // needed, so 42 always covers the whole month.
    m_firstShown = firstOfMonth.addDays(1 - weekdaySundayFirst(firstOfMonth));
    const QColor grey = PlatformColor::toQColor(PlatformColor::clGrayText);
    const QColor text = PlatformColor::toQColor(PlatformColor::clWindowText);
    for (int i = 0; i < shownDays; ++i) {
        const QDate day = m_firstShown.addDays(i);
        auto *cell = new QTableWidgetItem(QString::number(day.day()));
        // Each cell keeps its date, so a click reads the date directly instead of computing it
        // from row and column.
        cell->setData(Qt::UserRole, day);
        cell->setTextAlignment(Qt::AlignCenter);
        // Days of the neighbouring months are shown in grey.
        cell->setForeground(day.month() == m_activeDate.month() ? text : grey);
        // The table takes ownership of each new item, which replaces the one left in that cell by
        // the previous fill.
        m_strGrid->setItem(i / 7, i % 7, cell);
    }
    m_panMonth->setText(capitalised(CalendarNames::longMonthName(m_activeDate.month()))
                        + QLatin1Char('/') + QString::number(m_activeDate.year()));
    selectActiveCell();
}

void TFrmDateEdCal::selectActiveCell()
{
    // The index is between 0 and 41 because m_activeDate always lies in the month just filled; for
    // example, 17 gives row 2, column 3.
    const qint64 index = m_firstShown.daysTo(m_activeDate);
    // The flag stops the currentCellChanged that setCurrentCell emits from running strGridClick,
    // which could start another fill.
    m_changingCel = true;
    m_strGrid->setCurrentCell(int(index / 7), int(index % 7));
    m_changingCel = false;
}

void TFrmDateEdCal::setTitleColors(quint32 background, quint32 text)
{
    QPalette titlePalette = m_panMonth->palette();
    titlePalette.setColor(QPalette::Window, PlatformColor::toQColor(background));
    titlePalette.setColor(QPalette::WindowText, PlatformColor::toQColor(text));
    m_panMonth->setPalette(titlePalette);
}

void TFrmDateEdCal::strGridClick(int row, int column)
{
    const QTableWidgetItem *cell = m_strGrid->item(row, column);
    // Changes made by the code itself, and a cell with no item such as a cleared current cell, are
    // ignored.
    if (m_changingCel || !cell)
        return;
    const int shownMonth = m_activeDate.month();
    m_activeDate = cell->data(Qt::UserRole).toDate();
    // A grey day from a neighbouring month refills the grid with that month; a day in the shown
    // month only moves m_activeDate.
    if (m_activeDate.month() != shownMonth)
        fillCalendar();
}

void TFrmDateEdCal::upDownMonthClick(int step, Qt::KeyboardModifiers modifiers)
{
    int year = m_activeDate.year();
    int month = m_activeDate.month();
    // Shift steps by one year and Ctrl by ten; without them the month moves by one and wraps into
    // the next or previous year.
    if (modifiers & Qt::ShiftModifier) {
        year += step;
    } else if (modifiers & Qt::ControlModifier) {
        year += 10 * step;
    } else {
        month += step;
        if (month == 13) {
            month = 1;
            ++year;
        } else if (month == 0) {
            month = 12;
            --year;
        }
    }
    // The day is clamped to the target month, so day 31 stepping into a 30-day month becomes day
    // 30.
    const int day = qMin(m_activeDate.day(), DateTextRules::daysOfMonth(month, year));
    m_activeDate = QDate(year, month, day);
    fillCalendar();
}

void TFrmDateEdCal::chooseActiveDate()
{
    // With no owner the date is dropped. Otherwise the edit's window is activated and the edit is
    // focused with its text selected before the calendar closes.
    if (m_owner) {
        m_owner->setDateValue(m_activeDate);
        m_owner->activateWindow();
        m_owner->setFocus(Qt::OtherFocusReason);
        m_owner->selectAll();
    }
    close();
}

bool TFrmDateEdCal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_strGrid && event->type() == QEvent::KeyPress) {
        // Only Enter, Return and Escape are consumed; other keys, such as the arrows, reach the
        // table and move the current cell.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseActiveDate();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmDateEdCal::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // While the calendar is active, its title uses its own active colours with white text, instead
    // of the system caption colours used when it is inactive.
    if (isActiveWindow()) {
        setTitleColors(activeTitleColor, PlatformColor::clWhite);
        return;
    }
    setTitleColors(PlatformColor::clInactiveCaption, PlatformColor::clInactiveCaptionText);
    // When the calendar loses activation, it closes only if it is still visible and has an owner
    // whose autoHideCalendar() is set.
    if (isVisible() && m_owner && m_owner->autoHideCalendar())
        close();
}
