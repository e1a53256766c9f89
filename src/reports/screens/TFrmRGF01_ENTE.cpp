/*
 * Builds the "Despesa com Pessoal" options dialog in code and validates it through FieldChecks
 * bound to the print button. On print it computes the figures in a TDM_RGF_ANEXO1, copies its rows
 * into CDSRel, CDSRCL and CdsLimites, and previews Rgf1EnteReport over them. Radio choices are
 * read by index through chosen(). Groups that start hidden appear as the consortium box and the
 * entity filter change, and fitContents regrows the fixed size each time.
 */
#include "TFrmRGF01_ENTE.h"

#include "reports/Rgf1EnteLinhas.h"
#include "reports/Rgf1EnteReport.h"
#include "reports/TDM_RGF_ANEXO1.h"

#include "platform/db/Query.h"
#include "platform/report/ImprimeRelatorio.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "shell/Tdm.h"
#include "shell/TfrmAguardeVista.h"
#include "shell/funcoes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each month's two-digit prefix becomes its item data in criaReferencia.
const QStringList meses {QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"),
                         QStringLiteral("03 - Março"),    QStringLiteral("04 - Abril"),
                         QStringLiteral("05 - Maio"),     QStringLiteral("06 - Junho"),
                         QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),
                         QStringLiteral("09 - Setembro"), QStringLiteral("10 - Outubro"),
                         QStringLiteral("11 - Novembro"), QStringLiteral("12 - Dezembro")};

// Item-data roles of EdtEntidade: the entity's code and its TIPO column.
constexpr int roleCodigo = Qt::UserRole;
constexpr int roleTipo = Qt::UserRole + 1;

QLabel *captionPanel(const QString &text, const QString &name, QWidget *parent)
{
    auto *panel = new QLabel(text, parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

QComboBox *dropDownList(const QString &name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

QGroupBox *box(const QString &title, const QString &name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    return group;
}

// Lays the buttons out row by row in the given number of columns. With 4 captions and 2 columns,
// index 3 goes to row 1, column 1. The grid is added only when the group already has a
// QVBoxLayout, so callers set one first. captions must not be empty, because the first button is
// checked.
QList<QRadioButton *> radioItems(QGroupBox *group, const QStringList &captions, int columns)
{
    auto *grid = new QGridLayout;
    // The QButtonGroup makes one group's buttons exclusive; it is parented to the group box and
    // not kept.
    auto *buttons = new QButtonGroup(group);
    QList<QRadioButton *> items;
    for (int index = 0; index < captions.size(); ++index) {
        auto *item = new QRadioButton(captions.at(index), group);
        buttons->addButton(item, index);
        grid->addWidget(item, index / columns, index % columns);
        items << item;
    }
    items.first()->setChecked(true);
    if (auto *layout = qobject_cast<QVBoxLayout *>(group->layout()))
        layout->addLayout(grid);
    return items;
}

// Index of the checked button in items, or -1 when none is checked.
int chosen(const QList<QRadioButton *> &items)
{
    for (int index = 0; index < items.size(); ++index) {
        if (items.at(index)->isChecked())
            return index;
    }
    return -1;
}

QCheckBox *checkBox(const QString &text, const QString &name, QWidget *parent)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

// An already active data set is left as it is.
void openIfClosed(ClientDataSet &dataSet)
{
    if (!dataSet.Active())
        dataSet.Open();
}

} // namespace

// calcula holds the computation step; here it calls CALCULA_ANEXO_RGF1(true), and a false result
// stops the print. setupUi must come first, because declareChecks needs the combo boxes and
// BtnImprimir, and connectSignals needs the radio items.
TFrmRGF01_ENTE::TFrmRGF01_ENTE(Tdm &dataModule, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , CDSRel(QStringLiteral("CDSRel"))
    , CDSRCL(QStringLiteral("CDSRCL"))
    , CdsLimites(QStringLiteral("CdsLimites"))
    , calcula([](TDM_RGF_ANEXO1 &anexo) { return anexo.CALCULA_ANEXO_RGF1(true); })
    , m_dm(dataModule)
    , PipeRel(CDSRel)
    , PipeRCL(CDSRCL)
    , PipeLimites(CdsLimites)
{
    setupUi();
    declareChecks();
    connectSignals();
}

TFrmRGF01_ENTE::~TFrmRGF01_ENTE() = default;

void TFrmRGF01_ENTE::setupUi()
{
    setObjectName(QStringLiteral("TFrmRGF01_ENTE"));
    setWindowTitle(QStringLiteral("Despesa com Pessoal"));
    auto *layout = new QVBoxLayout(this);
    PnTitulo
            = captionPanel(QStringLiteral("Despesa com Pessoal"), QStringLiteral("PnTitulo"), this);
    QFont titleFont = PnTitulo->font();
    titleFont.setBold(true);
    PnTitulo->setFont(titleFont);
    PnTitulo->setMinimumHeight(36);
    layout->addWidget(PnTitulo);
    layout->addWidget(criaReferencia());
    layout->addWidget(criaPeriodo());
    layout->addWidget(criaUnidade());
    layout->addWidget(criaEntidade());
    // The stretch keeps the buttons at the bottom when the dialog is taller than its contents.
    layout->addStretch();
    layout->addWidget(criaBotoes());
    fitContents();
}

// The drawn size, or more where what shows needs it (the consortium's periods, the entity list):
// the dialog is not resized by the clerk, so it grows with its contents.
void TFrmRGF01_ENTE::fitContents()
{
    // Example: a sizeHint of 480 by 420 gives a fixed size of 514 by 420.
    setFixedSize(QSize(514, 376).expandedTo(sizeHint()));
}

// The month box, the consortium check and the hidden print options.
QWidget *TFrmRGF01_ENTE::criaReferencia()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    GroupBox3 = box(QString(), QStringLiteral("GroupBox3"), row);
    auto *monthLayout = new QVBoxLayout(GroupBox3);
    Panel1 = captionPanel(QStringLiteral("Mês de Referência"), QStringLiteral("Panel1"), GroupBox3);
    cbref = dropDownList(QStringLiteral("cbref"), GroupBox3);
    // The item data is the two-digit prefix, e.g. "03" for "03 - Março"; BtnImprimirClick passes
    // it on as the month.
    for (int index = 0; index < meses.size(); ++index)
        cbref->addItem(meses.at(index), meses.at(index).left(2));
    // No month starts chosen, so the month check refuses printing until one is picked.
    cbref->setCurrentIndex(-1);
    monthLayout->addWidget(Panel1);
    monthLayout->addWidget(cbref);
    layout->addWidget(GroupBox3);
    auto *checks = new QVBoxLayout;
    ImpNota = checkBox(QStringLiteral("Imprimir Nota Explicativa"), QStringLiteral("ImpNota"), row);
    ImpErrata = checkBox(QStringLiteral("Imprimir Errata no Rodapé"), QStringLiteral("ImpErrata"),
                         row);
    cbDetalhado = checkBox(QStringLiteral(" RCL Detalhada e Limites Detalhados (apenas "
                                          "conferência)"),
                           QStringLiteral("cbDetalhado"), row);
    cbPrefConsorcioPublico = checkBox(QStringLiteral(" Prefeitura faz parte de Consórcio Público"),
                                      QStringLiteral("cbPrefConsorcioPublico"), row);
    // The note and errata boxes stay hidden, yet their states are still passed on at print.
    ImpNota->setVisible(false);
    ImpErrata->setVisible(false);
    for (QCheckBox *check : {ImpNota, ImpErrata, cbDetalhado, cbPrefConsorcioPublico})
        checks->addWidget(check);
    layout->addLayout(checks);
    return row;
}

// The period kind and the period list of a consortium municipality, hidden until chosen.
QWidget *TFrmRGF01_ENTE::criaPeriodo()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    OP = box(QString(), QStringLiteral("OP"), row);
    auto *opLayout = new QVBoxLayout(OP);
    Panel7 = captionPanel(QStringLiteral("Referência"), QStringLiteral("Panel7"), OP);
    opLayout->addWidget(Panel7);
    OPItems = radioItems(OP, {QStringLiteral("Quadrimestre"), QStringLiteral("Semestre")}, 2);
    // OP and GroupBox4 show only while the consortium box is ticked; cbPrefConsorcioPublicoClick
    // switches them.
    OP->setVisible(false);
    GroupBox4 = box(QString(), QStringLiteral("GroupBox4"), row);
    auto *periodLayout = new QVBoxLayout(GroupBox4);
    Panel4 = captionPanel(QStringLiteral("Quadrimestre de Referência"), QStringLiteral("Panel4"),
                          GroupBox4);
    combomes = dropDownList(QStringLiteral("combomes"), GroupBox4);
    periodLayout->addWidget(Panel4);
    periodLayout->addWidget(combomes);
    GroupBox4->setVisible(false);
    layout->addWidget(OP);
    layout->addWidget(GroupBox4);
    return row;
}

QWidget *TFrmRGF01_ENTE::criaUnidade()
{
    grunid = box(QStringLiteral("Unidade"), QStringLiteral("grunid"), this);
    // radioItems adds its grid only to an existing QVBoxLayout, so the layout is made first.
    new QVBoxLayout(grunid);
    grunidItems = radioItems(grunid, {QStringLiteral("R$1"), QStringLiteral("R$1000")}, 2);
    // The unit group stays hidden, so it keeps R$1 unless code changes it; BtnImprimirClick passes
    // 1 or 1000 from it.
    grunid->setVisible(false);
    return grunid;
}

QWidget *TFrmRGF01_ENTE::criaEntidade()
{
    rbEntidade = box(QStringLiteral("Filtro Entidade"), QStringLiteral("rbEntidade"), this);
    new QVBoxLayout(rbEntidade);
    rbEntidadeItems
            = radioItems(rbEntidade,
                         {QStringLiteral("Consolidado"), QStringLiteral("Poder Executivo"),
                          QStringLiteral("Poder Legislativo"), QStringLiteral("Unidade Gestora")},
                         4);
    EdtEntidade = dropDownList(QStringLiteral("EdtEntidade"), rbEntidade);
    // The entity list appears only with "Unidade Gestora"; rbEntidadeClick toggles it.
    EdtEntidade->setVisible(false);
    rbEntidade->layout()->addWidget(EdtEntidade);
    return rbEntidade;
}

QWidget *TFrmRGF01_ENTE::criaBotoes()
{
    auto *row = new QWidget(this);
    auto *buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnParametro = new QPushButton(QStringLiteral("Parâmetros"), row);
    btnParametro->setObjectName(QStringLiteral("btnParametro"));
    buttons->addWidget(btnParametro);
    buttons->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), row);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), row);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    // Without autoDefault, Fechar does not become the Enter button when it takes the focus.
    btncancel->setAutoDefault(false);
    buttons->addWidget(BtnImprimir);
    buttons->addWidget(btncancel);
    return row;
}

void TFrmRGF01_ENTE::connectSignals()
{
    LongAction::bind(BtnImprimir, &QPushButton::clicked, this, LongAction::ReportPrint,
                     [this] { BtnImprimirClick(); });
    // Esc closes the dialog as the Cancel button does.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is used rather than toggled, so setChecked from code does not reload the entity
    // list.
    for (QRadioButton *item : std::as_const(rbEntidadeItems))
        connect(item, &QRadioButton::clicked, this, [this] { rbEntidadeClick(); });
    for (QRadioButton *item : std::as_const(OPItems))
        connect(item, &QRadioButton::clicked, this, [this] { OPClick(); });
    connect(cbPrefConsorcioPublico, &QCheckBox::clicked, this,
            [this] { cbPrefConsorcioPublicoClick(); });
}

void TFrmRGF01_ENTE::showEvent(QShowEvent *event)
{
    // FormShow runs before the base showEvent on every show: it makes sure m_dm.qrCliente is open
    // and hides the parameter and detail controls each time.
    FormShow();
    QDialog::showEvent(event);
}

void TFrmRGF01_ENTE::FormShow()
{
    openIfClosed(m_dm.qrCliente);
    btnParametro->setVisible(false);
    cbDetalhado->setVisible(false);
}

// "Unidade Gestora" lists the entities, each with its code and type.
void TFrmRGF01_ENTE::rbEntidadeClick()
{
    // The list is cleared on every click, so leaving "Unidade Gestora" and coming back reloads it
    // and drops the earlier choice.
    EdtEntidade->clear();
    // Index 3 of rbEntidadeItems is "Unidade Gestora".
    const bool unidade = chosen(rbEntidadeItems) == 3;
    EdtEntidade->setVisible(unidade);
    fitContents();
    if (!unidade)
        return;
    // Each row shows the code and the name joined by " - ", e.g. code 5 shows as "5 - " followed
    // by its name.
    Query entidades(m_dm.Conexao,
                    QStringLiteral("SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(3)) ||CAST(' - ' AS "
                                   "VARCHAR(5))|| TABEMPRESA.NOME) AS ENTIDADE, TIPO, EMPRESA "
                                   "FROM TABEMPRESA ORDER  BY TABEMPRESA.EMPRESA"));
    entidades.execute();
    while (entidades.next()) {
        EdtEntidade->addItem(entidades.value(0).toString());
        const int item = EdtEntidade->count() - 1;
        EdtEntidade->setItemData(item, entidades.value(2).toString(), roleCodigo);
        const Value tipo = entidades.value(1);
        // A null TIPO is stored as an empty string, so tipoUG reads empty for that entity.
        EdtEntidade->setItemData(item, tipo.isNull() ? QString() : tipo.toString(), roleTipo);
    }
    // Nothing starts chosen, so the entity check refuses printing until a row is picked.
    EdtEntidade->setCurrentIndex(-1);
}

void TFrmRGF01_ENTE::cbPrefConsorcioPublicoClick()
{
    const bool consorcio = cbPrefConsorcioPublico->isChecked();
    // With the consortium box, the month box gives way to the period kind and the period list; the
    // month is then derived from the period at print.
    GroupBox3->setVisible(!consorcio);
    OP->setVisible(consorcio);
    GroupBox4->setVisible(consorcio);
    fitContents();
    // OPClick refills the period list for the current kind, which drops any earlier period choice.
    OPClick();
}

void TFrmRGF01_ENTE::OPClick()
{
    const bool semestre = chosen(OPItems) == 1;
    Panel4->setText(semestre ? QStringLiteral("Semestre de Referência")
                             : QStringLiteral("Quadrimestre de Referência"));
    combomes->clear();
    // Rgf1EnteLinhas::periodos gives the names for the chosen kind, and each name is also its item
    // data.
    for (const QString &periodo : Rgf1EnteLinhas::periodos(semestre))
        combomes->addItem(periodo, periodo);
    // The period starts unchosen, so the period check refuses printing until one is picked.
    combomes->setCurrentIndex(-1);
}

void TFrmRGF01_ENTE::BtnImprimirClick()
{
    // If any check fails, nothing is computed.
    if (!m_checks->pass())
        return;
    const QString tipoEntidade = escopo();
    // In the consortium case, the hidden month box is set from the chosen period before its text
    // and data are read below.
    if (cbPrefConsorcioPublico->isChecked())
        mesDoPeriodo();
    m_periodo = QStringLiteral("Mês de Referência ") + cbref->currentText();
    // Both are empty unless "Unidade Gestora" has listed the entities and one is chosen.
    const QString entidade = EdtEntidade->currentData(roleCodigo).toString();
    const QString tipoUG = EdtEntidade->currentData(roleTipo).toString();
    TfrmAguardeVista aguarde(this);
    aguarde.show();
    // processEvents lets the wait form paint before the computation holds the event loop.
    QCoreApplication::processEvents();
    m_entidade = nomeEntidade(tipoEntidade, entidade);
    TDM_RGF_ANEXO1 anexo(m_dm.Conexao, m_dm.ConexaoAnt, m_dm.ConexaoPCASP, QStringLiteral("N"),
                         cbref->currentData().toString(), APAGA,
                         chosen(grunidItems) == 1 ? 1000 : 1, ImpNota->isChecked(),
                         ImpErrata->isChecked(), cbDetalhado->isChecked(), tipoEntidade, tipoUG,
                         entidade);
    anexo.FILTRO_PERIODO_ANEXOII_RS
            = EscolheValor(cbPrefConsorcioPublico->isChecked(), combomes->currentText(), QString());
    // When the computation fails, aguarde leaves scope, which closes the wait form, and no report
    // is shown.
    if (!calcula(anexo))
        return;
    Rgf1EnteLinhas::copia(anexo, CDSRel, CDSRCL, CdsLimites);
    // The wait form is closed here so that it is gone while the preview shows.
    aguarde.close();
    imprime();
}

// The month, or with the consortium box the period, must be chosen (each list shows only in its
// case), and the entity when "Unidade Gestora" lists them.
void TFrmRGF01_ENTE::declareChecks()
{
    // unchosen builds the check for one combo box. It passes when an item is chosen; otherwise it
    // refuses with whatever text() returns at check time.
    const auto unchosen = [](QComboBox *list, auto text) {
        return [list, text]() -> std::optional<Message> {
            if (list->currentIndex() >= 0)
                return std::nullopt;
            return fieldRefusal(text(), Message::Type::Warning);
        };
    };
    m_checks = new FieldChecks(*BtnImprimir);
    m_checks->add(*cbref, unchosen(cbref, [] { return QStringLiteral("Especifique o Mês!"); }),
                  FieldChecks::Then::DropDown);
    m_checks->add(*combomes,
                  unchosen(combomes,
                           [this] {
                               // The text is worked out when the check runs, so it names the
                               // period kind chosen at that moment.
                               return chosen(OPItems) == 1
                                              ? QStringLiteral("Especifique o Semestre!")
                                              : QStringLiteral("Especifique o Quadrimestre!");
                           }),
                  FieldChecks::Then::DropDown);
    // A missing entity is reported as information, while a missing month or period is a warning.
    m_checks->add(*EdtEntidade, [this]() -> std::optional<Message> {
        if (EdtEntidade->currentIndex() >= 0)
            return std::nullopt;
        return fieldRefusal(QStringLiteral("Especifique uma Unidade Gestora!"),
                            Message::Type::Information);
    });
}

QString TFrmRGF01_ENTE::escopo() const
{
    // Codes by radio position: Consolidado C, Poder Executivo E, Poder Legislativo L, Unidade
    // Gestora UG.
    static const QStringList escopos {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("L"),
                                      QStringLiteral("UG")};
    const int index = chosen(rbEntidadeItems);
    // -1 comes only when no button is checked, which radioItems avoids by checking the first.
    return index < 0 ? QString() : escopos.at(index);
}

// The header's entity: the chosen one, the first chamber, or the client.
QString TFrmRGF01_ENTE::nomeEntidade(const QString &tipoEntidade, const QString &entidade)
{
    // C and E take the CLNT1 field of qrCliente. UG looks up the chosen code, and L takes the
    // first row returned with TIPO 2.
    if (tipoEntidade != u"UG" && tipoEntidade != u"L") {
        openIfClosed(m_dm.qrCliente);
        return m_dm.qrCliente.FieldByName(u"CLNT1").AsString();
    }
    Query nome(m_dm.Conexao,
               tipoEntidade == u"UG"
                       ? QStringLiteral("select nome from tabempresa where empresa = ?")
                       : QStringLiteral("select nome from tabempresa where tipo = 2"));
    // Only the UG query has a placeholder to bind.
    if (tipoEntidade == u"UG")
        nome.bindAll({Value(entidade)});
    nome.execute();
    // When no row matches, the name is empty.
    return nome.next() ? nome.value(0).toString() : QString();
}

// The last month of the chosen four-month or six-month period.
void TFrmRGF01_ENTE::mesDoPeriodo()
{
    // combomes is 0-based, so the period is passed 1-based and the month returned is turned back
    // into an index. E.g. a result of 8 selects "08 - Agosto".
    cbref->setCurrentIndex(
            Rgf1EnteLinhas::mesDoPeriodo(chosen(OPItems) == 1, combomes->currentIndex() + 1) - 1);
}

void TFrmRGF01_ENTE::imprime()
{
    openIfClosed(m_dm.cdsLogo);
    // The logo shows only when cdsLogo has a row whose MOSTRA is "S".
    const bool showLogo
            = !m_dm.cdsLogo.IsEmpty() && m_dm.cdsLogo.FieldByName(u"MOSTRA").AsString() == u"S";
    // The report reads CDSRel as its main data, plus the three pipes and the logo pipe, and takes
    // the entity and period chosen at print.
    Rgf1EnteReport relatorio(CDSRel, {&PipeRel, &PipeRCL, &PipeLimites, &m_dm.ppLogo}, showLogo,
                             m_entidade, m_periodo);
    ImprimeRelatorio(relatorio.report());
}
