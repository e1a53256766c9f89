#include "reports/screens/TFrmRelOutros.h"

#include "controls/TEvNumEdit.h"
#include "platform/dataset/Field.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/text/ConversionError.h"
#include "platform/text/InOutError.h"
#include "platform/ui/Messages.h"
#include "reports/ParametrosAnexo5.h"
#include "reports/screens/AnexoFiltro.h"
#include "shell/KovalParamIni.h"
#include "shell/Tdm.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmRelOutros *FrmRelOutros = nullptr;

namespace {

const std::array<QString, 13> rotulosMeses {
        QStringLiteral("Janeiro"),     QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),       QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),       QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),     QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
        QStringLiteral("13º Subsídio")};

TEvNumEdit *numEdit(const QString &name, int decimals, QWidget *parent)
{
    auto *edit = new TEvNumEdit(parent);
    edit->setObjectName(name);
    edit->setDecimals(decimals);
    return edit;
}

// The edit's amount, exact: its text holds the plain number with a decimal comma.
Decimal amountOf(const TEvNumEdit *edit)
{
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return Decimal(0, 2);
    return Decimal::fromString(text).value_or(Decimal(0, 2)).rescaled(2);
}

void setAmount(TEvNumEdit *edit, const Decimal &amount)
{
    edit->setText(amount.rescaled(2).toString().replace(QLatin1Char('.'), QLatin1Char(',')));
}

TdmRelOutros::Quadro quadroOf(const std::array<TEvNumEdit *, 13> &edits)
{
    TdmRelOutros::Quadro quadro;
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
    : AnexoTela(QStringLiteral("Outros Anexos"), {TdmRelOutros::titulo}, dm->Conexao, parent)
    , dmRelOutros(std::make_unique<TdmRelOutros>(*dm, ImprimeRelatorio))
{
    setObjectName(QStringLiteral("FrmRelOutros"));
    // The list and the filter move from the base layout into the tab "Anexos".
    layout()->removeWidget(ListView1);
    layout()->removeWidget(filtro);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(anexosPage(), QStringLiteral("Anexos"));
    PageControl1->addTab(parametrosPage(), QStringLiteral("Parâmetros"));
    static_cast<QVBoxLayout *>(layout())->addWidget(PageControl1, 1);
    FrmRelOutros = this;
}

TFrmRelOutros::~TFrmRelOutros()
{
    if (FrmRelOutros == this)
        FrmRelOutros = nullptr;
}

QWidget *TFrmRelOutros::anexosPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(filtro);
    layout->addWidget(ListView1, 1);
    return page;
}

QWidget *TFrmRelOutros::parametrosPage()
{
    auto *page = new QWidget(this);
    auto *anexoV = new QWidget(page);
    edHabitantes = numEdit(QStringLiteral("edHabitantes"), 0, anexoV);
    auto *habitantes = new QFormLayout;
    habitantes->addRow(QStringLiteral("Número de Habitantes"), edHabitantes);
    auto *quadros = new QHBoxLayout;
    quadros->addWidget(quadro(QStringLiteral("Subsídio Dep. Estadual RS (Quadro 1 - Coluna A)"),
                              QStringLiteral("edA"), edSubsDepEstadual));
    quadros->addWidget(quadro(QStringLiteral("Subsídio Fixado - Vereador / 13º Subsídio (Quadro "
                                             "1 - Coluna C)"),
                              QStringLiteral("edC"), edSubsFixVereador));
    auto *anexoVLayout = new QVBoxLayout(anexoV);
    anexoVLayout->addLayout(habitantes);
    anexoVLayout->addLayout(quadros);
    anexoVLayout->addStretch();
    auto *inner = new QTabWidget(page);
    inner->addTab(anexoV, QStringLiteral("Anexo V"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(inner);
    return page;
}

QWidget *TFrmRelOutros::quadro(const QString &titulo, const QString &nome,
                               std::array<TEvNumEdit *, 13> &edits)
{
    auto *group = new QGroupBox(titulo, this);
    auto *form = new QFormLayout(group);
    for (size_t month = 0; month < edits.size(); ++month) {
        edits[month] = numEdit(nome + QString::number(month + 1), 2, group);
        form->addRow(rotulosMeses[month], edits[month]);
    }
    return group;
}

void TFrmRelOutros::showEvent(QShowEvent *event)
{
    AnexoTela::showEvent(event);
    if (m_parametrosLidos)
        return;
    m_parametrosLidos = true;
    PageControl1->setCurrentIndex(0);
    leParametros();
}

void TFrmRelOutros::closeEvent(QCloseEvent *event)
{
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
    if (!ok)
        throw ConversionError::invalidInteger(edHabitantes->text());
    return value;
}

void TFrmRelOutros::imprime(int row)
{
    if (row == 0)
        dmRelOutros->imprimeAnexo5(quadroOf(edSubsDepEstadual), quadroOf(edSubsFixVereador),
                                   habitantes());
}
