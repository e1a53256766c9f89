/*
 * Builds a report screen, either whole (a title, the list of annexes and the filter) or as the
 * filter alone, hosted next to a list and a place the caller provides. ligaLista binds the list's
 * clicks, as a long report-preview action, to ListView1Click. ListView1Click hands the filter to
 * the current module and, when the period passes, prints the annex of the clicked row by its
 * index.
 */
#include "reports/screens/AnexoTela.h"

#include "reports/AnexoModulo.h"
#include "reports/screens/AnexoFiltro.h"
#include "reports/screens/ListaDeAnexos.h"
#include "shell/TfrmAguardeVista.h"

#include "platform/ui/LongAction.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

QLabel *titlePanel(const QString &titulo, QWidget *parent)
{
    auto *panel = new QLabel(titulo, parent);
    panel->setObjectName(QStringLiteral("pnlTitulo"));
    QFont font = panel->font();
    font.setPointSize(14);
    font.setBold(true);
    panel->setFont(font);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setMinimumHeight(40);
    return panel;
}

} // namespace

AnexoTela::AnexoTela(const QString &titulo, const QStringList &anexos, Connection &Conexao,
                     QWidget *parent)
    : AnexoTela(Conexao, parent)
{
    setWindowTitle(titulo);
    auto *lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("ListView1"));
    lista->setHeaderLabels({QStringLiteral("LISTA DE ANEXOS")});
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const QString &anexo : anexos)
        new QTreeWidgetItem(lista, {anexo});
    ligaLista(lista);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titlePanel(titulo, this));
    layout->addWidget(ListView1, 1);
    layout->addWidget(filtro);
}

// Creates only the filter. A list is bound later, either by the other constructor or by hospeda.
AnexoTela::AnexoTela(Connection &Conexao, QWidget *parent)
    : QWidget(parent)
    , filtro(new AnexoFiltro(Conexao, this))
{ }

void AnexoTela::hospeda(QTreeWidget *lista, QWidget *lugarDoFiltro)
{
    auto *layout = new QVBoxLayout(lugarDoFiltro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filtro);
    ligaLista(lista);
}

void AnexoTela::ligaLista(QTreeWidget *lista)
{
    ListaDeAnexos::dimensionaLinhas(lista);
    ListView1 = lista;
    // The checks are declared against the list, so they run when a row is clicked, and they read
    // modulo() at that moment rather than a module fixed now.
    filtro->declareChecks(*lista, [this]() -> const AnexoModulo & { return modulo(); });
    LongAction::bind(ListView1, &QTreeWidget::itemClicked, this, LongAction::ReportPreview,
                     [this](QTreeWidgetItem *item, int) { ListView1Click(item); });
}

void AnexoTela::ListView1Click(QTreeWidgetItem *item)
{
    if (!item || !filtro->aplica(modulo()))
        return;
    // repaint draws the wait window at once, since the print runs before control returns to the
    // event loop. The window is destroyed right after, and the applied icon then marks the row.
    auto aguarde = std::make_unique<TfrmAguardeVista>(this);
    aguarde->show();
    aguarde->repaint();
    // The annex printed is chosen by the row's position, so the order of the anexos list must
    // match what imprime expects.
    imprime(ListView1->indexOfTopLevelItem(item));
    aguarde.reset();
    item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}
