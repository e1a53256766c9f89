#pragma once

#include "pad/PadRunSettings.h"
#include "pad/previous_year/BvmovAntPeriods.h"
#include "pad/previous_year/PreviousYearResult.h"

#include "export/ExportRunObserver.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QComboBox;
class QFileDialog;

namespace Ui {
class TFrmBVMOVANT;
}

// The dialog in which the user picks the previous year's trial balances, one per bimester (up
// to 2019) or per month (from 2020), validates them and rebuilds the entity's or group's rows
// of KOVAL_BVMOVANT from them. It follows the build as its progress observer.
class TFrmBVMOVANT : public QDialog, public ExportRunObserver
{
    Q_OBJECT

public:
    // settings: the PAD screen's choices (entity or group); accountingYear: the year in force.
    TFrmBVMOVANT(PadRunSettings settings, QString accountingYear, QWidget *parent = nullptr);
    ~TFrmBVMOVANT() override;

    void FormShow();
    void BtnValidarClick();
    void BtnCriarClick();
    void BtnFecharClick();
    // The handler of the month's combo (0 January ... 11 December).
    void ComboCaminhoChange(int month);
    // Any change of a path asks for a new validation.
    void Desabilitar();

    // The image of BtnValidar in ImgGeral26x26 (120 until a validation succeeds, 119 after).
    int validarImage() const { return m_validarImage; }
    // The paths the combos hold, January first.
    QStringList paths() const;

    // ExportRunObserver
    void setStatusTitle(const QString &title) override;
    void setPartProgress(int position, int maximum) override;
    void setTotalProgress(int position, int maximum) override;
    void stepTotalProgress() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void connectSignals();
    // RZFILE, the file dialog of "Outro Diretório...".
    std::unique_ptr<QFileDialog> RZFILE();
    void setValidarImage(int index);
    void refuse(QComboBox &combo, int month, const PreviousYearResult &result);
    QComboBox &combo(int month) const;

    std::unique_ptr<Ui::TFrmBVMOVANT> ui;
    PadRunSettings m_settings;
    QString m_accountingYear;
    BvmovAntPeriods::Mode m_mode = BvmovAntPeriods::Mode::Bimestral;
    // CamArqMesJan ... CamArqMesDez: the path last chosen in each combo.
    std::array<QString, 12> m_CamArqMes;
    // ValidaArquivoPeriodo: the paths accepted so far, per period.
    BvmovAntPeriods::AcceptedPaths m_ValidaArquivoPeriodo;
    PreviousYearResult m_vRetorno;
    // Where the file dialog starts.
    QString m_folder;
    int m_validarImage = 0;
};
