/*
 * Builds the LC 101 menu as two tabs, each a left-aligned gradient header over a two-column list
 * filled from a static row table. A click on a row looks up its index in that same table and has
 * m_dialogs create the row's dialog. The dialog runs modally and is destroyed, and the row is then
 * ticked with the style's apply icon. The global FrmAnexosLC101 points at the latest instance
 * built.
 */
#include "reports/screens/TFrmAnexosLC101.h"

#include "reports/screens/GradientTitle.h"
#include "reports/screens/ListaDeAnexos.h"

#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmAnexosLC101 *FrmAnexosLC101 = nullptr;

using Form = AnexoDialogsLC101::Form;

// Row order is list order: openRow indexes these tables by a row's position, so each entry and its
// list row must stay in step.
const QList<TFrmAnexosLC101::Row> TFrmAnexosLC101::rreoRows {
        {"ANEXO I", "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA", Form::TFrmRREO_RCL_Anexo3},
        {"ANEXO IV", "RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL", Form::TFrmAnexo4},
};

const QList<TFrmAnexosLC101::Row> TFrmAnexosLC101::rgfRows {
        {"ANEXO II", "DEMONSTRATIVO DA DESPESA COM PESSOAL", Form::TFrmRGF01_ENTE},
        {"ANEXO III", "DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA", Form::TFrmRGFDispCaixa},
        {"ANEXO IV", "DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA",
         Form::TFrmRGF_DividaConsolidada},
        {"ANEXO V", "DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES",
         Form::TFrmRGF_Garantia},
        {"ANEXO VI", "DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO", Form::TFrmRGF_OperCredito},
        {"ANEXO VII", "DEMONSTRATIVO DOS RESTOS A PAGAR", Form::TFrmRGF_Restos},
};

TFrmAnexosLC101::TFrmAnexosLC101(AnexoDialogsLC101 dialogs, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("FrmAnexosLC101"));
    setWindowTitle(QStringLiteral("Anexos LC101"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(
            listTab(QStringLiteral("   ANEXOS RREO"), QStringLiteral("LstRREO"), rreoRows, LstRREO),
            QStringLiteral("RREO"));
    PageControl->addTab(
            listTab(QStringLiteral("   ANEXOS RGF"), QStringLiteral("LstRGF"), rgfRows, LstRGF),
            QStringLiteral("RGF"));
    PageControl->setCurrentIndex(0);
    // The lists exist only once listTab has run, so these connections come after the addTab calls.
    connect(LstRREO, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { LstRREOClick(item); });
    connect(LstRGF, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { LstRGFClick(item); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new GradientTitle(QStringLiteral("Anexos LC101"), this));
    layout->addWidget(PageControl, 1);
    FrmAnexosLC101 = this;
}

TFrmAnexosLC101::~TFrmAnexosLC101()
{
    // A later instance may have taken the pointer, so it is cleared only while it still points
    // here.
    if (FrmAnexosLC101 == this)
        FrmAnexosLC101 = nullptr;
}

QWidget *TFrmAnexosLC101::listTab(const QString &header, const QString &name,
                                  const QList<Row> &rows, QTreeWidget *&list)
{
    // list is an out parameter: it receives the new tree, so the caller's LstRREO or LstRGF is
    // set.
    auto *tab = new QWidget(this);
    list = new QTreeWidget(tab);
    list->setObjectName(name);
    list->setHeaderLabels({QStringLiteral("ANEXO"), QStringLiteral("DESCRIÇÃO")});
    // The description takes the rest of the width, so a click never scrolls the list sideways.
    list->setColumnWidth(0, 110);
    list->header()->setStretchLastSection(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAutoScroll(false);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pointing-hand cursor on the viewport shows that a single click opens the row.
    list->viewport()->setCursor(Qt::PointingHandCursor);
    for (const Row &row : rows)
        new QTreeWidgetItem(list, {QString::fromUtf8(row.anexo), QString::fromUtf8(row.descricao)});
    // The rows go in first, because dimensionaLinhas sizes only the items already in the list.
    ListaDeAnexos::dimensionaLinhas(list);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(new GradientTitle(header, tab, Qt::AlignLeft));
    layout->addWidget(list, 1);
    return tab;
}

void TFrmAnexosLC101::LstRREOClick(QTreeWidgetItem *item)
{
    openRow(LstRREO, item, rreoRows);
}

void TFrmAnexosLC101::LstRGFClick(QTreeWidgetItem *item)
{
    openRow(LstRGF, item, rgfRows);
}

// The row is ticked once its dialog has closed, printed or not.
void TFrmAnexosLC101::openRow(QTreeWidget *list, QTreeWidgetItem *item, const QList<Row> &rows)
{
    // A null item, or one not at top level, gives -1 and nothing opens; a row beyond the table is
    // ignored too.
    const int row = item ? list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= rows.size())
        return;
    {
        // The unique_ptr destroys the dialog when the block ends, which is before the row is
        // ticked.
        const std::unique_ptr<QDialog> dialog = m_dialogs.create(rows.at(row).form, this);
        dialog->exec();
    }
    item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}
