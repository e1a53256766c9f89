/*
 * Edits one code list through a grid and a panel stacked in the same place, with buttons below
 * them. Incluir and Alterar put the dataset into insert or edit state, copy the row into the
 * inputs, swap the grid for the panel and disable the grid's buttons. Confirmar runs the field
 * checks, writes the typed values into the dataset, posts the row and has the data module apply
 * it. It closes the panel only when the apply succeeds. Cancelar reverts the row; Excluir deletes
 * it, applies the deletion and reopens the dataset. m_inputs and the list's fields share one
 * index, and every copy between panel and dataset relies on that.
 */
#include "PadCodeListEditor.h"

#include "pad/TdmPAD.h"
#include "shell/HeldRowWait.h"
#include "shell/funcoes.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetGrid.h"
#include "platform/dataset/DataSetTableModel.h"
#include "platform/text/Delphi.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StoreAction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Names the row being stored as the grid shows it: the list, then the title and value of each
// column that locates the row ("Orgão Ano 2019, Código 02").
HeldRowWait::Subject appliedRowSubject(const PadCodeList &list, const ClientDataSet &rows)
{
    // The lambda captures the list and the dataset by reference, so it reads the values when it is
    // called, not when it is built. Non-key fields give a null value and are skipped. With no key
    // value at all the subject is empty, not just the panel name.
    return HeldRowWait::Subject([&list, &rows] {
        QStringList key;
        for (const PadCodeListField &field : list.fields) {
            const Value value = field.key ? rows.AppliedRowValue(field.name) : Value();
            if (!value.isNull())
                key.append(field.title + u' ' + Delphi::Trim(value.toString()));
        }
        return key.isEmpty() ? QString() : list.panelName + u' ' + key.join(QStringLiteral(", "));
    });
}

const QString saveError = QStringLiteral("Erro ao Gravar o Regitro!!!");
// The widest a grid column or an edit of a long name grows, in characters.
constexpr int widestText = 60;
// Longer texts are names: their grid column and edit take the room there is.
constexpr int widestCode = 20;

// Odd and even record numbers, the selected row; black text.
RowColours listColours()
{
    RowColours colours;
    colours.odd = QColor(226, 241, 241);
    colours.even = QColor(184, 220, 220);
    colours.current = QColor(255, 184, 149);
    colours.text = Qt::black;
    return colours;
}

// Accepts both the main Return key and the keypad Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PadCodeListEditor::PadCodeListEditor(const PadCodeList &list, ClientDataSet &dataSet,
                                     TdmPAD &module, const Names &names, Validation validation,
                                     QWidget *parent)
    : QWidget(parent)
    , m_list(list)
    , m_dataSet(dataSet)
    , m_module(module)
    , m_validation(std::move(validation))
{
    // The order matters: the stack needs m_grid, setUpChecks needs m_inputs and m_confirmar from
    // buildPanel, and connectSignals needs every button.
    buildGrid(names.grid);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(buildPanel(names));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_stack, 1);
    layout->addWidget(buildButtons(names.buttons));
    connectSignals();
    setUpChecks();
}

PadCodeListEditor::~PadCodeListEditor() = default;

// The columns the user edits; the owner pair is the same in every row and shown beside the
// tabs. A name takes the width the others leave.
void PadCodeListEditor::buildGrid(const QString &name)
{
    // Every column is read-only, so rows are changed only through the panel.
    std::vector<DataSetColumn> columns;
    for (const PadCodeListField &field : m_list.fields)
        columns.push_back({.fieldName = field.name,
                           .title = field.title,
                           .width = columnWidth(field.size),
                           .readOnly = true});
    m_model = std::make_unique<DataSetTableModel>(m_dataSet, std::move(columns));
    m_model->setRowColours(listColours());
    m_grid = new QTableView(this);
    m_grid->setObjectName(name);
    DataSetGrid::setUp(*m_grid, *m_model);
    // Only long text columns stretch. For example, a Text field of size 40 (above 20) stretches,
    // while one of size 20 keeps its computed width.
    for (std::size_t column = 0; column < m_list.fields.size(); ++column) {
        if (isLongText(m_list.fields.at(column)))
            m_grid->horizontalHeader()->setSectionResizeMode(int(column), QHeaderView::Stretch);
    }
    // The filter lets Enter and Delete on the grid alter and delete rows.
    m_grid->installEventFilter(this);
}

// As wide as the column's characters; the grid widens a column to its title.
int PadCodeListEditor::columnWidth(int characters) const
{
    // Example: a field of size 8 gets the width of eight zeros plus 16 pixels; a size of 100 is
    // capped at sixty zeros.
    return fontMetrics().horizontalAdvance(QString(std::min(characters, widestText), u'0')) + 16;
}

bool PadCodeListEditor::isLongText(const PadCodeListField &field)
{
    // Year and Choice fields are never long, whatever their size.
    return field.input == PadCodeListInput::Text && field.size > widestCode;
}

QWidget *PadCodeListEditor::buildButtons(const QString &name)
{
    auto *bar = new QWidget(this);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_incluir = new QPushButton(QStringLiteral("&Incluir"), bar);
    m_alterar = new QPushButton(QStringLiteral("&Alterar"), bar);
    m_excluir = new QPushButton(QStringLiteral("&Excluir"), bar);
    for (const auto &[button, action] :
         {std::pair(m_incluir, "BtnIncluir"), std::pair(m_alterar, "BtnAlterar"),
          std::pair(m_excluir, "BtnExcluir")}) {
        // For example, the name "Orgao" gives "BtnIncluirOrgao", "BtnAlterarOrgao" and
        // "BtnExcluirOrgao".
        button->setObjectName(QString::fromLatin1(action) + name);
        layout->addWidget(button);
    }
    layout->addStretch();
    return bar;
}

// The fields one under the other, labelled, each edit as wide as its column; the panel's two
// buttons below them.
QWidget *PadCodeListEditor::buildPanel(const Names &names)
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(names.panel);
    auto *fields = new QGridLayout;
    // Column 1 holds the inputs and takes any extra width; the labels' column keeps its own width.
    fields->setColumnStretch(1, 1);
    for (const PadCodeListField &field : m_list.fields) {
        const int row = fields->rowCount();
        QWidget *input = buildInput(field);
        auto *label = new QLabel(field.title, m_panel);
        label->setBuddy(input);
        fields->addWidget(label, row, 0);
        fields->addLayout(leftAligned(input), row, 1);
        // The tab chain follows field order, then goes on to Confirmar and Cancelar.
        if (!m_inputs.empty())
            setTabOrder(m_inputs.back(), input);
        m_inputs.push_back(input);
    }
    m_confirmar = new QPushButton(QStringLiteral("&Confirmar"), m_panel);
    m_confirmar->setObjectName(names.confirm);
    m_cancelar = new QPushButton(QStringLiteral("Cancela&r"), m_panel);
    m_cancelar->setObjectName(names.cancel);
    // The list must have at least one field here; showPanel and BtnIncluirClick also use the first
    // input or field.
    setTabOrder(m_inputs.back(), m_confirmar);
    setTabOrder(m_confirmar, m_cancelar);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_confirmar);
    buttons->addWidget(m_cancelar);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(m_panel);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch();
    return m_panel;
}

// The input right of its label: a long text as wide as the panel allows, up to its own width,
// the others at theirs; the room left over stays right of them.
QHBoxLayout *PadCodeListEditor::leftAligned(QWidget *input)
{
    auto *row = new QHBoxLayout;
    row->addWidget(input, 1);
    row->addStretch(0);
    return row;
}

QWidget *PadCodeListEditor::buildInput(const PadCodeListField &field)
{
    // Choice fields get a combo box filled with the field's items and filtered for Enter. Every
    // other field gets a line edit.
    if (field.input == PadCodeListInput::Choice) {
        auto *combo = new QComboBox(m_panel);
        combo->setObjectName(QStringLiteral("cb") + field.name);
        combo->addItems(field.items);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->installEventFilter(this);
        return combo;
    }
    auto *edit = new QLineEdit(m_panel);
    edit->setObjectName(QStringLiteral("ed") + field.name);
    // Caps the typed characters at the field's size.
    edit->setMaxLength(field.size);
    // The validator accepts zero to four digits, so an empty year passes here and is judged by the
    // field's checks.
    if (field.input == PadCodeListInput::Year)
        edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
    // Example: size 10 gives twelve "W"s; if a W is 10 pixels wide that is 120 * 3 / 4 + 12 = 102
    // pixels. A long text only caps its width at this value, so it can shrink; other fields are
    // fixed at it.
    const int characters = std::min(field.size, widestText) + 2;
    const int width = edit->fontMetrics().horizontalAdvance(QString(characters, u'W')) * 3 / 4 + 12;
    if (isLongText(field))
        edit->setMaximumWidth(width);
    else
        edit->setFixedWidth(width);
    return edit;
}

void PadCodeListEditor::connectSignals()
{
    connect(m_incluir, &QPushButton::clicked, this, &PadCodeListEditor::BtnIncluirClick);
    connect(m_alterar, &QPushButton::clicked, this, &PadCodeListEditor::BtnAlterarClick);
    StoreAction::bind(m_excluir, &QPushButton::clicked, this, StoreAction::CodeListDelete,
                      [this] { BtnExcluirClick(); });
    connect(m_confirmar, &QPushButton::clicked, this, &PadCodeListEditor::BtnConfirmarClick);
    connect(m_cancelar, &QPushButton::clicked, this, &PadCodeListEditor::BtnCancelarClick);
    // A double-click on the grid alters the row, just as Enter does.
    connect(m_grid, &QTableView::doubleClicked, this, &PadCodeListEditor::BtnAlterarClick);
}

// Enter alters and Delete deletes the grid's row; Enter in a combo box moves to the next
// control.
bool PadCodeListEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled; every other event passes on.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // On the grid, Enter and Delete are consumed so that the grid does not also act on them. Other
    // keys return false, which keeps the grid's own navigation working.
    if (watched == m_grid) {
        if (isEnter(key))
            BtnAlterarClick();
        else if (key == Qt::Key_Delete)
            BtnExcluirClick();
        else
            return false;
        return true;
    }
    // Only combo boxes are filtered here, because the line edits never get this filter.
    if (isEnter(key) && qobject_cast<QComboBox *>(watched)) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

// The new row belongs to the entity or group the screen names, in the accounting year.
void PadCodeListEditor::BtnIncluirClick()
{
    // An empty context means the screen names no entity or group, and nothing is inserted.
    const std::optional<PadCodeListContext> context = m_validation();
    if (!context)
        return;
    // The first field receives the year, and the owner's type and code go to their own columns.
    // fillInputs then reads these values back, so the panel shows the year.
    m_dataSet.Insert();
    m_dataSet.FieldByName(m_list.fields.front().name).SetAsInteger(context->ano);
    m_dataSet.FieldByName(m_list.typeColumn).SetAsString(context->owner.TipoEntidade);
    m_dataSet.FieldByName(m_list.ownerColumn).SetAsInteger(context->owner.CodGrpEnt);
    showPanel();
}

void PadCodeListEditor::BtnAlterarClick()
{
    // Validation runs first, even on an empty list. Either an empty context or an empty dataset
    // stops the method before Edit.
    if (!m_validation() || m_dataSet.IsEmpty())
        return;
    m_dataSet.Edit();
    showPanel();
}

void PadCodeListEditor::showPanel()
{
    // The inputs are filled before the panel shows. The grid's buttons are disabled so that no
    // second insert or edit can start while the panel is open.
    fillInputs();
    m_stack->setCurrentWidget(m_panel);
    DesabilitaBotoes(false);
    m_inputs.front()->setFocus();
}

// A drop-down shows the item of the stored code, or none.
void PadCodeListEditor::fillInputs()
{
    // Index i pairs input i with field i of the list.
    for (std::size_t index = 0; index < m_inputs.size(); ++index) {
        const PadCodeListField &field = m_list.fields.at(index);
        const QString value = m_dataSet.FieldByName(field.name).AsString();
        if (auto *combo = qobject_cast<QComboBox *>(m_inputs.at(index)))
            combo->setCurrentIndex(field.itemOf(value));
        else
            static_cast<QLineEdit *>(m_inputs.at(index))->setText(value);
    }
}

QStringList PadCodeListEditor::typedValues() const
{
    QStringList values;
    for (std::size_t index = 0; index < m_inputs.size(); ++index) {
        // A combo box gives the code of its selected item, not its text.
        if (const auto *combo = qobject_cast<const QComboBox *>(m_inputs.at(index)))
            values.append(m_list.fields.at(index).codeOf(combo->currentIndex()));
        else
            values.append(static_cast<const QLineEdit *>(m_inputs.at(index))->text());
    }
    return values;
}

void PadCodeListEditor::BtnConfirmarClick()
{
    // Any refusal leaves the panel and the dataset's state as they are.
    if (!m_checks->pass())
        return;
    const QStringList values = typedValues();
    storeRow(values);
    // Built after the post and before the apply, and kept in scope through the apply.
    const HeldRowWait::Subject subject = appliedRowSubject(m_list, m_dataSet);
    // A nonzero result is a failure: the panel stays open with the buttons disabled and the row
    // stays posted, so storeRow edits it again on the next Confirmar.
    if (m_module.applyCodeList(m_dataSet) != 0) {
        showSaveError();
        return;
    }
    refreshGrid();
    FechaPanel();
    DesabilitaBotoes(true);
}

// Confirmar tells every refusal of every field; the keys typed next go to the first field
// refused.
void PadCodeListEditor::setUpChecks()
{
    // Tell::Every shows every failure of every field, not just the first one.
    m_checks = new FieldChecks(*m_confirmar, FieldChecks::Tell::Every);
    for (std::size_t index = 0; index < m_inputs.size(); ++index) {
        // Each check captures its index by value and calls typedValues when it runs, so it judges
        // what is typed at that moment.
        m_checks->addEach(*m_inputs.at(index), [this, index] {
            QList<Message> refusals;
            for (const QString &failure : PadCodeList::fieldFailures(
                         m_list.fields.at(index), typedValues().at(qsizetype(index))))
                refusals.append(fieldRefusal(failure, Message::Type::Information));
            return refusals;
        });
    }
}

// A row refused by the database was posted before: it is edited again.
void PadCodeListEditor::storeRow(const QStringList &values)
{
    // On the first Confirmar the dataset is still in insert or edit state. After a failed apply
    // the row was already posted, which leaves the dataset browsing.
    if (m_dataSet.DataSetState() == ClientDataSet::State::Browse)
        m_dataSet.Edit();
    for (std::size_t index = 0; index < m_list.fields.size(); ++index) {
        const PadCodeListField &field = m_list.fields.at(index);
        Field &column = m_dataSet.FieldByName(field.name);
        // A year is stored as an integer; text that does not convert, such as an empty one, gives
        // 0 through QString::toInt.
        if (field.input == PadCodeListInput::Year)
            column.SetAsInteger(values.at(qsizetype(index)).toInt());
        else
            column.SetAsString(values.at(qsizetype(index)));
    }
    // Post ends the insert or edit; the database sees the row only when the module applies it.
    m_dataSet.Post();
}

void PadCodeListEditor::showSaveError()
{
    // The grid is refreshed before the message, so it already shows the dataset's rows when the
    // error appears.
    refreshGrid();
    MostraMensagem(saveError, Message::Type::Error);
}

// Drops the edit and any change of the row that the database refused.
void PadCodeListEditor::BtnCancelarClick()
{
    m_dataSet.RevertRecord();
    // Back to the grid with its buttons enabled, whether the panel was inserting or altering.
    refreshGrid();
    FechaPanel();
    DesabilitaBotoes(true);
}

void PadCodeListEditor::BtnExcluirClick()
{
    if (!m_validation() || m_dataSet.IsEmpty())
        return;
    // Any answer other than Yes leaves the row in place.
    if (Messages::box(QStringLiteral("Deseja Realmente Excluir o registro selecionado ?"),
                      QStringLiteral("ZOBRIA"), Message::Type::Confirmation,
                      Message::Button::Yes | Message::Button::No)
        != Message::Button::Yes)
        return;
    m_dataSet.Delete();
    const HeldRowWait::Subject subject = appliedRowSubject(m_list, m_dataSet);
    // On failure the dataset is not reopened. On success, Close and Open reload the rows before
    // the grid is refreshed.
    if (m_module.applyCodeList(m_dataSet) != 0) {
        showSaveError();
        return;
    }
    m_dataSet.Close();
    m_dataSet.Open();
    refreshGrid();
}

void PadCodeListEditor::DesabilitaBotoes(bool flag)
{
    // true enables all three buttons and false disables them.
    for (QPushButton *button : {m_incluir, m_alterar, m_excluir})
        button->setEnabled(flag);
}

void PadCodeListEditor::FechaPanel()
{
    m_stack->setCurrentWidget(m_grid);
    m_grid->setFocus();
}

bool PadCodeListEditor::panelOpen() const
{
    return m_stack->currentWidget() == m_panel;
}

void PadCodeListEditor::reload()
{
    // An open panel is closed and the buttons enabled again before the grid is refreshed.
    if (panelOpen()) {
        FechaPanel();
        DesabilitaBotoes(true);
    }
    refreshGrid();
}

void PadCodeListEditor::refreshGrid()
{
    // The model is refreshed first, so that the grid then has rows in which to show the dataset's
    // current record.
    m_model->refresh();
    DataSetGrid::showCurrentRecord(*m_grid, *m_model);
}

bool PadCodeListEditor::isPanelTextEdit(const QObject *object) const
{
    // Only this editor's inputs count; a combo box among them gives false.
    for (const QWidget *input : m_inputs) {
        if (object == input)
            return qobject_cast<const QLineEdit *>(input) != nullptr;
    }
    return false;
}
