/*
 * A picker dialog finds creditors in DESFOR by the words of their name and by their CNPJ or CPF,
 * and hands back the chosen CODIF. escolhe builds the dialog, runs it modally and reads choice
 * from the current row of QueryFor. An event filter on the name edit, the number edit and the grid
 * turns focus moves and keys into the form's handlers. The number edit is reduced to digits on
 * entry and checked and masked on exit. Enter in either edit checks the number and then runs the
 * search. m_numberEntered ties each entry to one exit check.
 */
#include "TFrmpesqFor.h"

#include "ui_TFrmpesqFor.h"

#include "shell/Tdm.h"
#include "shell/UpperCaseValidator.h"
#include "shell/funcoes.h"

#include "platform/text/Delphi.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/Messages.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace {

const QString cpfMask = QStringLiteral("000.000.000-00");
const QString cnpjMask = QStringLiteral("00.000.000/0000-00");

// The digits put in the places of the mask's zeros.
QString masked(const QString &digits, const QString &mask)
{
    // Extra digits are dropped, and missing ones leave the mask's zeros: "11122233344" with
    // cpfMask gives "111.222.333-44", while "123" gives "123.000.000-00".
    QString text;
    qsizetype next = 0;
    for (const QChar place : mask)
        text += place == u'0' && next < digits.size() ? digits.at(next++) : place;
    return text;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Focus moves that another window (a message, a menu) causes are no entry or exit.
bool isMoveWithinTheForm(const QEvent *event)
{
    // The cast holds only because the caller passes FocusIn and FocusOut events.
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TFrmpesqFor::TFrmpesqFor(Connection &Conexao, QWidget *parent)
    : PickerDialog(parent)
    , QueryFor(QStringLiteral("QueryFor"))
    , ui(std::make_unique<Ui::TFrmpesqFor>())
{
    ui->setupUi(this);
    ui->ednome->setValidator(new UpperCaseValidator(ui->ednome));
    QueryFor.SetConnection(&Conexao);
    // Rows are fetched fifty at a time as the grid scrolls.
    QueryFor.SetPacketRecords(50);
    // The column order CODIF, NOME, INSMF must match fields[] in gridpesquisaTitleClick, which
    // maps a header section to its field.
    setUpGrid(ui->gridpesquisa, QueryFor,
              {{.fieldName = QStringLiteral("CODIF"), .title = QStringLiteral("Código")},
               {.fieldName = QStringLiteral("NOME"), .title = QStringLiteral("Nome"), .width = 330},
               {.fieldName = QStringLiteral("INSMF"),
                .title = QStringLiteral("CNPJ/CPF"),
                .width = 130}});
    connectSignals();
}

TFrmpesqFor::~TFrmpesqFor() = default;

void TFrmpesqFor::connectSignals()
{
    for (QWidget *watched :
         std::initializer_list<QWidget *> {ui->ednome, ui->EDTCNPJ, ui->gridpesquisa})
        watched->installEventFilter(this);
    connect(ui->btnprocura, &QPushButton::clicked, this, &TFrmpesqFor::btnprocuraClick);
    connect(ui->BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->gridpesquisa, &QAbstractItemView::doubleClicked, this,
            &TFrmpesqFor::gridpesquisaDblClick);
    connect(ui->gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFrmpesqFor::gridpesquisaTitleClick);
}

std::optional<int> TFrmpesqFor::escolhe(QWidget *parent)
{
    return escolhe(dm->Conexao, parent);
}

std::optional<int> TFrmpesqFor::escolhe(Connection &Conexao, QWidget *parent)
{
    // The dialog lives on the stack, and choice is read before it is destroyed.
    TFrmpesqFor search(Conexao, parent);
    if (search.exec() != QDialog::Accepted)
        return std::nullopt;
    return search.choice();
}

std::optional<int> TFrmpesqFor::choice() const
{
    // The dialog is inactive before any search and empty after a search that found nothing; either
    // gives no choice, even when the dialog was accepted.
    if (!QueryFor.Active() || QueryFor.IsEmpty())
        return std::nullopt;
    return QueryFor.FieldByName(u"CODIF").AsInteger();
}

void TFrmpesqFor::FormShow()
{
    ui->btnIncluir->hide();
    reloadGrid();
    FormActivate();
}

void TFrmpesqFor::FormActivate()
{
    ui->ednome->setFocus();
}

bool TFrmpesqFor::eventFilter(QObject *watched, QEvent *event)
{
    const bool isNumber = watched == ui->EDTCNPJ;
    if (isNumber && event->type() == QEvent::FocusIn && isMoveWithinTheForm(event))
        EDTCNPJEnter();
    else if (isNumber && event->type() == QEvent::FocusOut && isMoveWithinTheForm(event))
        EDTCNPJExit();
    // Focus events are never consumed; only key presses can be swallowed.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // In the grid, only Enter is consumed; the other keys keep their grid meaning.
    if (watched == ui->gridpesquisa)
        return gridpesquisaKeyDown(key->key());
    // Only the name and number edits reach this point, and Enter in either is consumed whether or
    // not the search runs.
    if (isEnter(key->key())) {
        ednomeKeyDown(key->key());
        return true;
    }
    // A printable non-digit typed in the number edit is swallowed before the edit sees it.
    return isNumber && EDTCNPJKeyPress(key->text());
}

void TFrmpesqFor::ednomeKeyDown(int key)
{
    // A refused number stops Enter from searching.
    if (!isEnter(key) || !EDTCNPJExit())
        return;
    ui->btnprocura->setFocus();
    ui->btnprocura->click();
}

// True for a key the number edit refuses: any character typed but the digits; backspace, Enter
// and the other control keys pass.
bool TFrmpesqFor::EDTCNPJKeyPress(const QString &text) const
{
    if (text.isEmpty())
        return false;
    const QChar typed = text.at(0);
    return typed.isPrint() && !EhDigito(typed);
}

void TFrmpesqFor::EDTCNPJEnter()
{
    // Strips the mask's punctuation, so that the user edits plain digits.
    ui->EDTCNPJ->setText(SoNumeros(ui->EDTCNPJ->text()));
    m_numberEntered = true;
}

bool TFrmpesqFor::EDTCNPJExit()
{
    // With no entry since the last check there is nothing new to check, as when Enter is pressed
    // in the name edit.
    if (!m_numberEntered)
        return true;
    m_numberEntered = false;
    const QString number = Delphi::Trim(ui->EDTCNPJ->text());
    if (number.isEmpty())
        return true;
    // The text is trimmed but not reduced to digits here: 11 characters are checked as a CPF, and
    // 14 as a CNPJ.
    const bool isCpf = number.size() < 14;
    if (isCpf ? ValidaCPF(number) : ValidaCNPJ(number)) {
        ui->EDTCNPJ->setText(masked(number, isCpf ? cpfMask : cnpjMask));
        return true;
    }
    Message refusal = fieldRefusal(isCpf ? QStringLiteral("CPF Inválido !!!")
                                         : QStringLiteral("CNPJ Inválido !!!"),
                                   Message::Type::Error);
    refusal.caption = QStringLiteral("Atenção");
    FieldChecks::refuse(*ui->EDTCNPJ, refusal);
    // Set again so that the next exit or search checks the number once more.
    m_numberEntered = true;
    return false;
}

void TFrmpesqFor::btnprocuraClick()
{
    // The search checks the number too, so a refused number never reaches the query.
    if (!EDTCNPJExit())
        return;
    // The query is closed before its command text and parameter change.
    QueryFor.Close();
    QueryFor.SetCommandText(searchStatement());
    // The parameter is bound on every search, but the statement refers to it only when the number
    // edit is not empty.
    QueryFor.SetParam(QStringLiteral("NUMERO"), Value(SoNumeros(ui->EDTCNPJ->text())));
    QueryFor.Open();
    reloadGrid();
    ui->gridpesquisa->setFocus();
}

// The name's words as LIKE conditions (quotes doubled); the number compared digit for digit,
// bound, so that a creditor is found whether its number is stored punctuated or not.
QString TFrmpesqFor::searchStatement() const
{
    QStringList conditions;
    if (!EstaVazio(ui->ednome->text()))
        conditions << MontaFiltroAND(QStringLiteral("NOME"), ui->ednome->text());
    if (!EstaVazio(ui->EDTCNPJ->text())) {
        // A stored "11.222.333/0001-44" becomes "11222333000144", which is then compared with the
        // typed digits.
        conditions << QStringLiteral("REPLACE(REPLACE(REPLACE(INSMF, '.', ''), '-', ''), '/', '') "
                                     "= :NUMERO");
    }
    // With no condition the whole table is read, still fifty rows at a time.
    QString sql = QStringLiteral("select CODIF,NOME,INSMF,ENDER,CEPCI FROM DESFOR D ");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql;
}

void TFrmpesqFor::gridpesquisaDblClick()
{
    ui->BtnOk->click();
}

bool TFrmpesqFor::gridpesquisaKeyDown(int key)
{
    if (!isEnter(key))
        return false;
    ui->BtnOk->click();
    return true;
}

// Orders the list by the column and goes to its first row.
void TFrmpesqFor::gridpesquisaTitleClick(int column)
{
    static const QString fields[]
            = {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("INSMF")};
    // Clicks on a header section past the three known fields are ignored.
    if (!QueryFor.Active() || column < 0 || column >= int(std::size(fields)))
        return;
    // Orders the rows held by the dataset by the column's field.
    QueryFor.SetIndexFieldNames(fields[column]);
    reloadGrid();
}
