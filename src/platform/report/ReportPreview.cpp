#include "platform/report/ReportPreview.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PdfExporter.h"
#include "platform/report/PreviewPagesView.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportMailer.h"
#include "platform/report/XlsxExporter.h"
#include "platform/text/BlockingFileCall.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "platform/ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString pdfSuffix = QStringLiteral(".pdf");
const QString spreadsheetSuffix = QStringLiteral(".xlsx");

QString withSuffix(const QString &fileName, const QString &suffix)
{
    return fileName.endsWith(suffix, Qt::CaseInsensitive) ? fileName : fileName + suffix;
}

// The folder of the last file saved from a preview: the next save dialog opens there, for as
// long as the program runs.
QString &lastSaveFolder()
{
    static QString folder;
    return folder;
}

} // namespace

ReportPreview::ReportPreview(const Report &report, QWidget *parent)
    : QDialog(parent)
    , m_model(ReportLayout::layout(report))
    , m_settings(report.settings())
{
    setupUi();
    setZoomPercent(m_settings.zoomPercent);
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::zoomPercent() const
{
    return m_view->zoomPercent();
}

void ReportPreview::setZoomPercent(int percent)
{
    m_zoom->setValue(percent);
    m_view->setZoomPercent(percent);
}

bool ReportPreview::findNext(const QString &searched)
{
    if (searched != m_searched) {
        m_searched = searched;
        m_hits = TextSearch::find(m_model, searched);
        m_hitIndex = -1;
    }
    if (m_hits.isEmpty()) {
        m_view->setHighlight(std::nullopt);
        return false;
    }
    m_hitIndex = (m_hitIndex + 1) % m_hits.size();
    const TextSearch::Hit &hit = m_hits.at(m_hitIndex);
    m_view->setHighlight(hit);
    const QRect target = m_view->textRect(hit);
    m_scrollArea->ensureVisible(target.center().x(), target.center().y(), 50,
                                m_scrollArea->viewport()->height() / 3);
    m_page = hit.page;
    showPageNumber();
    return true;
}

std::optional<TextSearch::Hit> ReportPreview::currentHit() const
{
    if (m_hitIndex < 0)
        return std::nullopt;
    return m_hits.at(m_hitIndex);
}

void ReportPreview::setupUi()
{
    setWindowTitle(m_model.title);
    auto *toolBar = new QToolBar(this);
    m_view = new PreviewPagesView(m_model, this);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidget(m_view);
    m_scrollArea->setAlignment(Qt::AlignHCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(m_scrollArea);
    addFileActions(toolBar);
    toolBar->addSeparator();
    m_zoom = new QSpinBox(toolBar);
    m_zoom->setRange(10, 400);
    m_zoom->setSingleStep(10);
    m_zoom->setSuffix(QStringLiteral(" %"));
    toolBar->addWidget(m_zoom);
    connect(m_zoom, &QSpinBox::valueChanged, this,
            [this](int value) { m_view->setZoomPercent(value); });
    addPageTools(toolBar);
    addSearchTools(toolBar);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::followScroll);
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
}

void ReportPreview::addFileActions(QToolBar *toolBar)
{
    toolBar->addAction(QStringLiteral("Imprimir"), this, &ReportPreview::print);
    QAction *save = toolBar->addAction(QStringLiteral("Salvar"));
    LongAction::bind(save, &QAction::triggered, this, LongAction::ReportExport,
                     [this] { saveToFile(); });
    if (m_settings.emailEnabled)
        toolBar->addAction(QStringLiteral("E-mail"), this, &ReportPreview::sendByEmail);
    toolBar->addAction(QStringLiteral("Fechar"), this, &QDialog::reject);
}

// Buttons and keys that go through the report a page at a time, around the number of the page
// shown. In the search field Home and End stay with the text.
void ReportPreview::addPageTools(QToolBar *toolBar)
{
    toolBar->addSeparator();
    const auto addPageAction = [this, toolBar](QStyle::StandardPixmap icon, const QString &text,
                                               Qt::Key key, auto target) {
        QAction *action = toolBar->addAction(style()->standardIcon(icon), text, this,
                                             [this, target] { goToPage(target()); });
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
                text, QKeySequence(key).toString(QKeySequence::NativeText)));
    };
    addPageAction(QStyle::SP_MediaSkipBackward, QStringLiteral("Primeira página"), Qt::Key_Home,
                  [] { return qsizetype(0); });
    addPageAction(QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"), Qt::Key_PageUp,
                  [this] { return m_page - 1; });
    m_pageNumber = new QLabel(toolBar);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    m_pageNumber->setAlignment(Qt::AlignCenter);
    toolBar->addWidget(m_pageNumber);
    addPageAction(QStyle::SP_MediaSeekForward, QStringLiteral("Próxima página"), Qt::Key_PageDown,
                  [this] { return m_page + 1; });
    addPageAction(QStyle::SP_MediaSkipForward, QStringLiteral("Última página"), Qt::Key_End,
                  [this] { return m_model.pages.size() - 1; });
    showPageNumber();
    // The widest number, so that the tools do not move from page to page.
    m_pageNumber->setMinimumWidth(m_pageNumber->fontMetrics().horizontalAdvance(
                                          m_pageNumber->text() + QStringLiteral("00"))
                                  + 8);
}

void ReportPreview::goToPage(qsizetype page)
{
    if (m_model.pages.isEmpty())
        return;
    m_page = std::clamp<qsizetype>(page, 0, m_model.pages.size() - 1);
    const QScopedValueRollback going(m_goingToPage, true);
    m_scrollArea->verticalScrollBar()->setValue(m_view->pageStart(m_page));
    showPageNumber();
}

// The user scrolled: the page in the middle of the view is the one shown.
void ReportPreview::followScroll()
{
    if (m_goingToPage)
        return;
    const int middle
            = m_scrollArea->verticalScrollBar()->value() + m_scrollArea->viewport()->height() / 2;
    m_page = m_view->pageAt(middle);
    showPageNumber();
}

void ReportPreview::showPageNumber()
{
    m_pageNumber->setText(QStringLiteral("Página %1 de %2")
                                  .arg(m_model.pages.isEmpty() ? 0 : m_page + 1)
                                  .arg(m_model.pages.size()));
}

void ReportPreview::addSearchTools(QToolBar *toolBar)
{
    if (!m_settings.textSearchEnabled)
        return;
    toolBar->addSeparator();
    m_search = new QLineEdit(toolBar);
    m_search->setPlaceholderText(QStringLiteral("Localizar"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(240);
    toolBar->addWidget(m_search);
    connect(m_search, &QLineEdit::returnPressed, this, &ReportPreview::searchFromEdit);
    toolBar->addAction(QStringLiteral("Próximo"), this, &ReportPreview::searchFromEdit);
}

void ReportPreview::searchFromEdit()
{
    const QString searched = m_search->text();
    if (searched.isEmpty() || findNext(searched))
        return;
    Message notFound = fieldRefusal(
            QStringLiteral("O texto \"%1\" não foi encontrado no relatório.").arg(searched),
            Message::Type::Information);
    notFound.caption = windowTitle();
    FieldChecks::refuse(*m_search, notFound);
    // The clerk types another text in its place.
    m_search->selectAll();
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(m_model.pageSizeMm, QPageSize::Millimeter));
    printer.setFullPage(true);
    printer.setFromTo(1, int(m_model.pages.size()));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? printer.toPage() : int(m_model.pages.size());
    QPainter painter(&printer);
    const double pixelsPerMm = printer.resolution() / 25.4;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        PagePainter::paint(painter, m_model.pages.at(page - 1), pixelsPerMm);
    }
}

// Offers the file devices, the settings' default one first chosen.
void ReportPreview::saveToFile()
{
    // A second press while a file is being drawn (the window takes clicks meanwhile) is ignored.
    if (m_saving)
        return;
    const QScopedValueRollback saving(m_saving, true);
    const QString pdfFilter = QStringLiteral("PDF (*.pdf)");
    const QString spreadsheetFilter = QStringLiteral("Planilha (*.xlsx)");
    QString chosenFilter = m_settings.defaultFileDevice == u"PDF" ? pdfFilter : spreadsheetFilter;
    const QString suggested = lastSaveFolder().isEmpty()
                                      ? fileBaseName()
                                      : QDir(lastSaveFolder()).filePath(fileBaseName());
    const QString fileName = QFileDialog::getSaveFileName(
            this, windowTitle(), suggested, pdfFilter + QStringLiteral(";;") + spreadsheetFilter,
            &chosenFilter, QFileDialog::DontUseCustomDirectoryIcons);
    if (fileName.isEmpty())
        return;
    lastSaveFolder() = QFileInfo(fileName).absolutePath();
    // The suffix the user typed chooses the type over the list's choice.
    const bool typedSpreadsheet = fileName.endsWith(spreadsheetSuffix, Qt::CaseInsensitive);
    const bool typedPdf = fileName.endsWith(pdfSuffix, Qt::CaseInsensitive);
    if (typedSpreadsheet || (!typedPdf && chosenFilter == spreadsheetFilter))
        saveAsSpreadsheet(withSuffix(fileName, spreadsheetSuffix));
    else
        saveAsPdf(withSuffix(fileName, pdfSuffix));
}

// The pages are drawn into the file apart from the window, which repaints meanwhile; the
// preview's pages stay as they are while it draws them.
void ReportPreview::saveAsPdf(const QString &fileName)
{
    QString errorMessage;
    bool ok = false;
    BlockingFileCall::run(
            [&] { ok = PdfExporter::write(m_model, m_settings, fileName, &errorMessage); });
    showResult(ok, errorMessage);
}

void ReportPreview::saveAsSpreadsheet(const QString &fileName)
{
    QString errorMessage;
    bool ok = false;
    BlockingFileCall::run(
            [&] { ok = XlsxExporter::write(m_model, m_settings, fileName, &errorMessage); });
    showResult(ok, errorMessage);
    if (ok && m_settings.openSpreadsheetAfterExport)
        openSpreadsheet(fileName);
}

// Where no program opens spreadsheets the user learns where the file is, to open it elsewhere.
void ReportPreview::openSpreadsheet(const QString &fileName)
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
        return;
    Messages::box(QStringLiteral("A planilha foi gravada em:\r%1\r\rNão foi possível abri-la: "
                                 "nenhum programa de planilhas foi encontrado neste computador.")
                          .arg(QDir::toNativeSeparators(fileName)),
                  windowTitle(), Message::Type::Warning);
}

// The report's title as a file name, accents and brackets kept: a run of characters that no file
// name of Windows or Linux can hold parts the words around it as a blank. A name cannot end in a
// dot either.
QString ReportPreview::fileBaseName() const
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]+"));
    QString baseName = m_model.title;
    baseName.replace(unsafe, QStringLiteral(" "));
    baseName = baseName.simplified();
    while (baseName.endsWith(u'.'))
        baseName.chop(1);
    return baseName.trimmed().isEmpty() ? QStringLiteral("relatorio") : baseName.trimmed();
}

void ReportPreview::sendByEmail()
{
    const QString baseName = fileBaseName();
    // A folder of our own, so nobody else can place a file or link under the attachment's name;
    // it outlives this call because the mail client reads the attachment later.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("zobria-mail-XXXXXX")));
    if (!folder.isValid()) {
        showResult(false, folder.errorString());
        return;
    }
    folder.setAutoRemove(false);
    const QString fileName = folder.filePath(baseName + pdfSuffix);
    QString errorMessage;
    showResult(ReportMailer::send(m_model, m_settings, fileName, &errorMessage), errorMessage);
}

void ReportPreview::showResult(bool ok, const QString &errorMessage)
{
    if (!ok)
        Messages::box(errorMessage, windowTitle(), Message::Type::Warning);
}
