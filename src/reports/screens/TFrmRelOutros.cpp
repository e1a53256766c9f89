/*
 * Runs the Anexo V screen. The designer form supplies the inhabitants edit and two rows of 13
 * amount edits. These are filled from the parameter file on the first show and written back on
 * every close. Printing row 0 reads the edits into two Quadro values and the inhabitants count and
 * passes them to the module.
 */
#include "reports/screens/TFrmRelOutros.h"
#include "ui_TFrmRelOutros.h"

#include "controls/TEvNumEdit.h"
#include "platform/dataset/Field.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/text/ConversionError.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"
#include "reports/ParametrosAnexo5.h"
#include "shell/KovalParamIni.h"
#include "shell/Tdm.h"

#include <QCloseEvent>
#include <QTabWidget>

TFrmRelOutros *FrmRelOutros = nullptr;

namespace {

// The edit's amount, exact: its text holds the plain number with a decimal comma.
Decimal amountOf(const TEvNumEdit *edit)
{
    // For example, "1234,5" becomes 1234.5 and is rescaled to 1234.50; blank or unparsable text
    // gives 0.00.
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return Decimal(0, 2);
    return Decimal::fromString(text).value_or(Decimal(0, 2)).rescaled(2);
}

void setAmount(TEvNumEdit *edit, const Decimal &amount)
{
    // The reverse of amountOf: 1234.5 is written as "1234,50".
    edit->setText(amount.rescaled(2).toString().replace(QLatin1Char('.'), QLatin1Char(',')));
}

TdmRelOutros::Quadro quadroOf(const std::array<TEvNumEdit *, 13> &edits)
{
    TdmRelOutros::Quadro quadro;
    // Index i pairs the i-th edit with Quadro slot i; the arrays filled in the constructor fix
    // that order.
    for (size_t month = 0; month < edits.size(); ++month)
        quadro[month] = amountOf(edits[month]);
    return quadro;
}

void setQuadro(const std::array<TEvNumEdit *, 13> &edits, const TdmRelOutros::Quadro &quadro)
{
    for (size_t month = 0; month < edits.size(); ++month)
        setAmount(edits[month], quadro[month]);
}

} // namespace

TFrmRelOutros::TFrmRelOutros(QWidget *parent)
    : AnexoTela(dm->Conexao, parent)
    , ui(std::make_unique<Ui::TFrmRelOutros>())
    , dmRelOutros(std::make_unique<TdmRelOutros>(*dm, ImprimeRelatorio))
{
    // Must run before the ui members below are read.
    ui->setupUi(this);
    setObjectName(QStringLiteral("FrmRelOutros"));
    hospeda(ui->ListView1, ui->pnlFiltro);
    PageControl1 = ui->PageControl1;
    edHabitantes = ui->edHabitantes;
    // Order matters: edA1 fills slot 0 and edA13 fills slot 12, because quadroOf and setQuadro
    // index by position.
    edSubsDepEstadual = {ui->edA1, ui->edA2, ui->edA3,  ui->edA4,  ui->edA5,  ui->edA6, ui->edA7,
                         ui->edA8, ui->edA9, ui->edA10, ui->edA11, ui->edA12, ui->edA13};
    edSubsFixVereador = {ui->edC1, ui->edC2, ui->edC3,  ui->edC4,  ui->edC5,  ui->edC6, ui->edC7,
                         ui->edC8, ui->edC9, ui->edC10, ui->edC11, ui->edC12, ui->edC13};
    FrmRelOutros = this;
}

TFrmRelOutros::~TFrmRelOutros()
{
    if (FrmRelOutros == this)
        FrmRelOutros = nullptr;
}

void TFrmRelOutros::showEvent(QShowEvent *event)
{
    AnexoTela::showEvent(event);
    // Parameters load only on the first show; later shows keep what the user typed.
    if (m_parametrosLidos)
        return;
    m_parametrosLidos = true;
    PageControl1->setCurrentIndex(0);
    leParametros();
}

void TFrmRelOutros::closeEvent(QCloseEvent *event)
{
    // Saved on every close, before the base handles the close; an InOutError is shown as an error
    // message and the close still goes on.
    gravaParametros();
    AnexoTela::closeEvent(event);
}

// A hand-edited file may hold a short list or a part that is not a number: those amounts read
// as 0, one warning names the key, and the screen still opens.
void TFrmRelOutros::leParametros()
{
    QStringList invalidas;
    const ParametrosAnexo5 parametros
            = ParametrosAnexo5::le(IniFile(KovalParamIni::path()), &invalidas);
    edHabitantes->setText(parametros.habitantes);
    // A zero count from the file falls back to the client's HABITANTES, or to "0" when the client
    // table has no record.
    if (edHabitantes->value() == 0) {
        ClientDataSet &cliente = dm->qrCliente;
        if (!cliente.Active())
            cliente.Open();
        edHabitantes->setText(cliente.IsEmpty() ? QStringLiteral("0")
                                                : cliente.FieldByName(u"HABITANTES").AsString());
    }
    setQuadro(edSubsDepEstadual, parametros.subsDepEstadual);
    setQuadro(edSubsFixVereador, parametros.subsFixVereador);
    for (const QString &chave : invalidas)
        Messages::dialog(QStringLiteral("Os valores da chave %1 da seção %2 do arquivo "
                                        "KOVALPARAM.INI estão incompletos ou inválidos; os "
                                        "valores inválidos foram lidos como 0,00.")
                                 .arg(chave, ParametrosAnexo5::secao),
                         Message::Type::Warning);
}

void TFrmRelOutros::gravaParametros()
{
    ParametrosAnexo5 parametros;
    parametros.habitantes = edHabitantes->text();
    parametros.subsDepEstadual = quadroOf(edSubsDepEstadual);
    parametros.subsFixVereador = quadroOf(edSubsFixVereador);
    IniFile ini(KovalParamIni::path());
    try {
        parametros.grava(ini);
    } catch (const InOutError &error) {
        Messages::dialog(error.message(), Message::Type::Error);
    }
}

AnexoModulo &TFrmRelOutros::modulo()
{
    return *dmRelOutros;
}

int TFrmRelOutros::habitantes() const
{
    bool ok = false;
    const int value = edHabitantes->text().trimmed().toInt(&ok);
    // Text such as an empty string or "12.000" is not an integer and throws; called from imprime,
    // the exception leaves before anything is printed.
    if (!ok)
        throw ConversionError::invalidInteger(edHabitantes->text());
    return value;
}

void TFrmRelOutros::imprime(int row)
{
    // Only row 0 prints; any other row does nothing.
    if (row == 0)
        dmRelOutros->imprimeAnexo5(quadroOf(edSubsDepEstadual), quadroOf(edSubsFixVereador),
                                   habitantes());
}
