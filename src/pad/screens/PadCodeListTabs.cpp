/*
 * Places one PadCodeListEditor in each code list tab. Each editor is bound to the data module's
 * dataset for its kind, and all of them share validate(). Opening or closing the auxiliary files
 * reloads every editor and shows only the tabs whose dataset is open and holds rows. Showing a
 * list tab checks the screen's choice and sends the focus to the mode choice when that check
 * fails. VerificaPanelEdicao and isPanelTextEdit each report whether any editor qualifies.
 */
#include "PadCodeListTabs.h"

#include "PadCodeListEditor.h"

#include "pad/TdmPAD.h"
#include "shell/Tdm.h"

#include "platform/text/IntegerText.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The controls' names of each list, in the order of PadCodeList::Kind.
const std::array<PadCodeListEditor::Names, PadCodeList::Count> listNames {{
        {"dgFuncao", "pnFuncao", "Funcao", "RzBitBtn2", "RzBitBtn3"},
        {"dgOrgao", "pnOrgao", "Orgao", "RzBitBtn4", "RzBitBtn5"},
        {"dgPrograma", "pnPrograma", "Programa", "RzBitBtn6", "RzBitBtn7"},
        {"dgProjAtiv", "pnProjAtiv", "ProjAtiv", "RzBitBtn8", "RzBitBtn9"},
        {"dgRubrica", "pnRubrica", "Rubrica", "RzBitBtn10", "RzBitBtn11"},
        {"dgSubFuncao", "pnSubFuncoes", "SubFunc", "RzBitBtn12", "RzBitBtn13"},
        {"dgUnidOrcam", "pnUnidOrcam", "UnidOrc", "RzBitBtn14", "RzBitBtn15"},
}};

} // namespace

PadCodeListTabs::PadCodeListTabs(TdmPAD &module, Settings settings, const Pages &pages,
                                 QObject *parent)
    : QObject(parent)
    , m_module(module)
    , m_settings(std::move(settings))
    , m_pages(pages)
{
    addEditors();
    connect(m_pages.pages, &QTabWidget::currentChanged, this, &PadCodeListTabs::tabShown);
}

void PadCodeListTabs::addEditors()
{
    // One index serves the tabs, listNames and m_editors, so all three follow the order of
    // PadCodeList::Kind, and the pages must hold one tab per kind.
    for (int kind = 0; kind < PadCodeList::Count; ++kind) {
        const auto list = PadCodeList::Kind(kind);
        QWidget *tab = m_pages.tabs.at(kind);
        // The editor's validation calls validate() again on every use, so it always reads the
        // screen's current settings.
        auto *editor = new PadCodeListEditor(
                PadCodeList::of(list), m_module.codeList(list), m_module, listNames.at(kind),
                [this] { return validate(); }, tab);
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
        m_editors.at(kind) = editor;
    }
}

// The entity or group the screen names and the accounting year; ValidaGerarPADPor has told the
// user when it names none.
std::optional<PadCodeListContext> PadCodeListTabs::validate() const
{
    // The settings are read on each call rather than kept, so a change made on the screen is seen
    // at once.
    const PadRunSettings settings = m_settings();
    if (!m_module.ValidaGerarPADPor(settings))
        return std::nullopt;
    // The year comes from dm->MEXER as an integer, and it goes into the first field of each new
    // row.
    return PadCodeListContext {PadOwner::of(settings), IntegerText::toInt(dm->MEXER)};
}

bool PadCodeListTabs::AbreArquivosAuxiliares()
{
    // The tabs are updated whatever the result; the module's result is returned as it is.
    const bool opened = m_module.AbreArquivosAuxiliares(m_settings());
    showFilledTabs();
    return opened;
}

void PadCodeListTabs::FechaArquivosAuxiliares()
{
    m_module.FechaArquivosAuxiliares();
    showFilledTabs();
}

void PadCodeListTabs::showFilledTabs()
{
    // Each editor is reloaded first, which closes any panel open on it. A tab is shown only while
    // its dataset is active and not empty, so closing the files hides every list tab.
    for (int kind = 0; kind < PadCodeList::Count; ++kind) {
        m_editors.at(kind)->reload();
        const ClientDataSet &list = m_module.codeList(PadCodeList::Kind(kind));
        m_pages.pages->setTabVisible(m_pages.pages->indexOf(m_pages.tabs.at(kind)),
                                     list.Active() && !list.IsEmpty());
    }
}

void PadCodeListTabs::tabShown(int index)
{
    const auto tabs = m_pages.tabs;
    // Tabs that hold no code list are ignored.
    if (std::find(tabs.begin(), tabs.end(), m_pages.pages->widget(index)) == tabs.end())
        return;
    // When the screen names no entity or group, ValidaGerarPADPor has told the user, and the focus
    // goes to the mode choice.
    if (!m_module.ValidaGerarPADPor(m_settings()))
        m_pages.modeChoice->setFocus();
}

bool PadCodeListTabs::VerificaPanelEdicao() const
{
    // True as soon as any editor's panel is open.
    return std::any_of(m_editors.begin(), m_editors.end(),
                       [](const PadCodeListEditor *editor) { return editor->panelOpen(); });
}

bool PadCodeListTabs::isPanelTextEdit(const QObject *object) const
{
    return std::any_of(
            m_editors.begin(), m_editors.end(),
            [object](const PadCodeListEditor *editor) { return editor->isPanelTextEdit(object); });
}
