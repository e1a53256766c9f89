/*
 * Collects the previous year's trial-balance files, one combo per period, checks them as a set,
 * and then builds the previous-year movements for the chosen entity or group. FormShow resets
 * every combo to the single "Outro Diretório..." entry and takes the mode from the accounting
 * year. In bimonthly mode it also hides the last six rows. Each pick disables Criar, and for most
 * months it is checked against the paths other periods hold. Validar checks all paths together,
 * and only its success enables Criar. During the build the dialog receives progress through its
 * observer overrides.
 */
#include "TFrmBVMOVANT.h"

#include "ui_TFrmBVMOVANT.h"

#include "pad/PadEntitySelection.h"
#include "pad/PadOwner.h"
#include "pad/TdmPAD.h"
#include "pad/previous_year/BvmovAntBuilder.h"
#include "shell/ImgGeral26x26.h"
#include "shell/RetornaCaminho.h"
#include "shell/Tdm.h"
#include "shell/funcoes.h"

#include "platform/fs/WindowsPath.h"
#include "platform/ui/FieldChecks.h"
#include "platform/ui/LongAction.h"
#include "platform/ui/Messages.h"

#include <QFileDialog>

namespace {

const QString outroDiretorio = QStringLiteral("Outro Diretório...");

// The months whose combo refuses a path another period holds: all but June and December.
bool testsDuplicates(int month)
{
    // Months are indexed from 0, so 5 and 11 are the sixth and twelfth combos.
    return month != 5 && month != 11;
}

// The bimonthly captions: five BAL_VER, then the last bimester's BVER_ENC.
QString bimesterCaption(int bimester, const QString &year)
{
    const QString file = bimester == 6 ? QStringLiteral("4.3.9. Arquivo BVER_ENC.TXT")
                                       : QStringLiteral("4.3.8. Arquivo BAL_VER.TXT");
    // With year "2018", bimester 2 gives "  Caminho do Arquivo 4.3.8. Arquivo BAL_VER.TXT - 2º
    // Bimestre de 2018".
    return QStringLiteral("  Caminho do Arquivo ") + file
           + QStringLiteral(" - %1º Bimestre de ").arg(bimester) + year;
}

// January and February read "Mês X", the later months "Mês de X"; December is a BVER_ENC.
QString monthCaption(int month, const QString &year)
{
    const QString file = month == 11 ? QStringLiteral("4.3.9. Arquivo BVER_ENC.TXT")
                                     : QStringLiteral("4.3.8. Arquivo BAL_VER.TXT");
    const QString name = (month < 2 ? QStringLiteral("Mês ") : QStringLiteral("Mês de "))
                         + BvmovAntPeriods::monthNames().at(month);
    return QStringLiteral("  Caminho do Arquivo ") + file + QStringLiteral(" - ") + name
           + QStringLiteral(" de ") + year;
}

} // namespace

TFrmBVMOVANT::TFrmBVMOVANT(PadRunSettings settings, QString accountingYear, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmBVMOVANT>())
    , m_settings(std::move(settings))
    , m_accountingYear(std::move(accountingYear))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(978, 494);
    ui->BtnFechar->setShortcut(Qt::Key_Escape);
    connectSignals();
    // FormShow runs here, so the combos and captions are filled before the dialog is first shown.
    FormShow();
}

TFrmBVMOVANT::~TFrmBVMOVANT() = default;

void TFrmBVMOVANT::connectSignals()
{
    for (int month = 0; month < 12; ++month) {
        // Each combo's lambda carries its own index, so one handler serves all twelve. activated
        // fires on a user choice even when the same item is picked again, so "Outro Diretório..."
        // reopens the file dialog every time.
        connect(&combo(month), &QComboBox::activated, this,
                [this, month] { ComboCaminhoChange(month); });
    }
    connect(ui->BtnValidar, &QPushButton::clicked, this, &TFrmBVMOVANT::BtnValidarClick);
    LongAction::bind(ui->BtnCriar, &QPushButton::clicked, this, LongAction::PreviousYearMovements,
                     [this] { BtnCriarClick(); });
    connect(ui->BtnFechar, &QPushButton::clicked, this, &TFrmBVMOVANT::BtnFecharClick);
}

QComboBox &TFrmBVMOVANT::combo(int month) const
{
    const std::array<QComboBox *, 12> combos {
            ui->JanComboCaminho, ui->FevComboCaminho, ui->MarComboCaminho, ui->AbrComboCaminho,
            ui->MaiComboCaminho, ui->JunComboCaminho, ui->JulComboCaminho, ui->AgoComboCaminho,
            ui->SetComboCaminho, ui->OutComboCaminho, ui->NovComboCaminho, ui->DezComboCaminho};
    // The array is rebuilt on each call, and at() throws std::out_of_range for a month outside
    // 0..11.
    return *combos.at(month);
}

// The drawn size, or more where the program's face needs it once the form shows its periods:
// boxes squeezed below their height cut the underscores and descenders of the paths they show.
void TFrmBVMOVANT::showEvent(QShowEvent *event)
{
    setFixedSize(QSize(978, 494).expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
    // Centring happens after the size is fixed, so it uses the grown size.
    if (parentWidget() != nullptr)
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void TFrmBVMOVANT::FormShow()
{
    for (int month = 0; month < 12; ++month) {
        // Each combo starts with only the placeholder entry and no current item, so the first pick
        // of that entry opens the file dialog.
        combo(month).clear();
        combo(month).addItem(outroDiretorio);
        combo(month).setCurrentIndex(-1);
    }
    m_folder = WindowsPath::toLocal(RetornaCaminho(QStringLiteral("D")));
    // Paths accepted during an earlier show are forgotten, so the duplicate check starts empty.
    m_ValidaArquivoPeriodo.clear();
    m_mode = BvmovAntPeriods::modeOf(m_accountingYear);
    // Captions name the year before the accounting year: "2020" gives "2019".
    const QString year = QString::number(m_accountingYear.toInt() - 1);
    const std::array<QLabel *, 12> captions {ui->JanRzPanel, ui->FevRzPanel, ui->MarRzPanel,
                                             ui->AbrRzPanel, ui->MaiRzPanel, ui->JunRzPanel,
                                             ui->JulRzPanel, ui->AgoRzPanel, ui->SetRzPanel,
                                             ui->OutRzPanel, ui->NovRzPanel, ui->DezRzPanel};
    const std::array<QWidget *, 6> secondHalf {ui->pnlCamJul, ui->pnlCamAgo, ui->pnlCamSet,
                                               ui->pnlCamOut, ui->pnlCamNov, ui->pnlCamDez};
    const bool bimonthly = m_mode == BvmovAntPeriods::Mode::Bimestral;
    // Hidden combos keep no current item, so paths() gives empty text for them.
    for (QWidget *panel : secondHalf)
        panel->setVisible(!bimonthly);
    for (int month = 0; month < 12; ++month) {
        // In bimonthly mode row i is captioned as bimester i+1; the rows past the sixth are hidden
        // by the loop above.
        captions.at(month)->setText(bimonthly ? bimesterCaption(month + 1, year)
                                              : monthCaption(month, year));
    }
    // Criar starts disabled, so a build always needs a successful Validar first.
    Desabilitar();
}

// A new dialog for every choice, starting in the folder of the last one.
std::unique_ptr<QFileDialog> TFrmBVMOVANT::RZFILE()
{
    auto files = std::make_unique<QFileDialog>(this);
    files->setFileMode(QFileDialog::ExistingFile);
    files->setOption(QFileDialog::ReadOnly);
    files->setOption(QFileDialog::DontUseNativeDialog);
    files->setDirectory(m_folder);
    files->setNameFilter(QStringLiteral("Arquivos de Incorporação (*.TXT)"));
    // Without CaseSensitive the name filter takes any letter case.
    files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    return files;
}

void TFrmBVMOVANT::Desabilitar()
{
    ui->BtnCriar->setEnabled(false);
    setValidarImage(ImgGeral26x26::Validar);
}

void TFrmBVMOVANT::setValidarImage(int index)
{
    m_validarImage = index;
    ui->BtnValidar->setIcon(ImgGeral26x26::icon(index));
}

void TFrmBVMOVANT::ComboCaminhoChange(int month)
{
    // Any pick clears an earlier validation, even one that is then cancelled or refused.
    Desabilitar();
    QComboBox &box = combo(month);
    // A path already in the list is taken as it stands, without a file dialog.
    if (box.currentText() != outroDiretorio) {
        m_CamArqMes.at(month) = box.currentText();
    } else {
        const std::unique_ptr<QFileDialog> files = RZFILE();
        // A cancelled choice returns before m_CamArqMes changes. The combo stays on "Outro
        // Diretório...", which paths() reads as empty.
        if (files->exec() != QDialog::Accepted || files->selectedFiles().isEmpty()) {
            Messages::box(QStringLiteral("Arquivo do mês de ")
                                  + BvmovAntPeriods::monthNames().at(month)
                                  + QStringLiteral(" não foi selecionado"),
                          QStringLiteral("OPERAÇÃO CANCELADA!"), Message::Type::Warning);
            return;
        }
        // The next file dialog starts in the folder of this file.
        m_folder = files->directory().absolutePath();
        const QString chosen = QDir::toNativeSeparators(files->selectedFiles().constFirst());
        m_CamArqMes.at(month) = chosen;
        // The default findText matches exactly and with case, so a path is listed once.
        if (box.findText(chosen) < 0)
            box.addItem(chosen);
        box.setCurrentIndex(box.findText(chosen));
    }
    // June and December return here with no check, so the same file may also serve another period.
    if (!testsDuplicates(month))
        return;
    // The trimmed path is checked against the paths the other periods hold, and m_vRetorno keeps
    // the result.
    m_vRetorno = BvmovAntPeriods::ValidaArquivosBAL_VER_II(m_CamArqMes.at(month).trimmed(), month,
                                                           m_ValidaArquivoPeriodo);
    if (!m_vRetorno.ok)
        refuse(box, month, m_vRetorno);
}

// A refused path leaves the combo, which goes back to the path its period holds.
void TFrmBVMOVANT::refuse(QComboBox &box, int month, const PreviousYearResult &result)
{
    MostraMensagem(result.message, Message::Type::Warning);
    const QString refused = m_CamArqMes.at(month);
    const QString held = m_ValidaArquivoPeriodo.value(month);
    // The refused item is removed only when it differs from the period's held path, ignoring case
    // and blanks around it; a held path stays listed.
    if (held.compare(refused.trimmed(), Qt::CaseInsensitive) != 0)
        box.removeItem(box.findText(refused));
    m_CamArqMes.at(month) = held;
    // With nothing held, the combo shows no item. Otherwise MatchFixedString finds the held path
    // without regard to case.
    box.setCurrentIndex(held.isEmpty() ? -1 : box.findText(held, Qt::MatchFixedString));
}

QStringList TFrmBVMOVANT::paths() const
{
    QStringList list;
    for (int month = 0; month < 12; ++month) {
        const QString text = combo(month).currentText();
        // The placeholder entry reads as an empty path, just like a combo that has no current
        // item.
        list << (text == outroDiretorio ? QString() : text);
    }
    return list;
}

void TFrmBVMOVANT::BtnValidarClick()
{
    // Nothing is read when dmPAD->ValidaGerarPADPor refuses the screen's settings.
    if (!dmPAD->ValidaGerarPADPor(m_settings))
        return;
    PadEntitySelection(dm->Conexao).CarregarCNPJ(m_settings);
    m_vRetorno = BvmovAntPeriods::ValidaArquivosBAL_VER(paths(), m_mode, m_accountingYear);
    if (!m_vRetorno.ok) {
        const Message refusal = fieldRefusal(m_vRetorno.message, Message::Type::Warning);
        // A failure tied to a period points at that period's combo. A period below 0 means no
        // single combo is at fault, so a plain message is shown.
        if (m_vRetorno.period >= 0)
            FieldChecks::refuse(combo(m_vRetorno.period), refusal);
        else
            Messages::show(refusal);
        return;
    }
    // Only a full validation of all paths enables Criar.
    ui->BtnCriar->setEnabled(true);
    setValidarImage(ImgGeral26x26::Validado);
    MostraMensagem(QStringLiteral("Arquivos BAL_VER.txt do ano anterior carregados com sucesso!"),
                   Message::Type::Information);
}

void TFrmBVMOVANT::BtnCriarClick()
{
    // The entity's CNPJ for the build comes from loading the selection again at the moment of the
    // build.
    const PadEntitySelection::Result selected
            = PadEntitySelection(dm->Conexao).CarregarCNPJ(m_settings);
    // The dialog itself is passed as the builder's last argument; as an ExportRunObserver it
    // receives the progress calls below.
    BvmovAntBuilder builder(dm->Conexao, PadOwner::of(m_settings),
                            {paths(), m_mode, selected.entity.cnpj, m_accountingYear}, *this);
    m_vRetorno = builder.CriaArquivoBVMOVANT();
    if (!m_vRetorno.ok) {
        MostraMensagem(m_vRetorno.message, Message::Type::Warning);
        return;
    }
    MostraMensagem(QStringLiteral("Arquivos BVMOVANT.txt criado com sucesso!"),
                   Message::Type::Information);
}

void TFrmBVMOVANT::BtnFecharClick()
{
    close();
}

void TFrmBVMOVANT::setStatusTitle(const QString &title)
{
    ui->lblStatus->setText(title);
    // repaint draws the label at once instead of waiting for the event loop.
    ui->lblStatus->repaint();
}

void TFrmBVMOVANT::setPartProgress(int position, int maximum)
{
    // The maximum is set before the value, because QProgressBar ignores a value above its current
    // maximum.
    ui->gParte->setMaximum(maximum);
    ui->gParte->setValue(position);
}

void TFrmBVMOVANT::setTotalProgress(int position, int maximum)
{
    ui->GTodos->setMaximum(maximum);
    ui->GTodos->setValue(position);
}

void TFrmBVMOVANT::stepTotalProgress()
{
    // Adds one to the total bar; a step past the bar's maximum is ignored by QProgressBar.
    ui->GTodos->setValue(ui->GTodos->value() + 1);
    repaint();
}
