#include "googletest.h"

#include "shell/ExecutaPrograma.h"
#include "shell/ExibeModalComFundo.h"
#include "shell/TFrmFundo.h"
#include "shell/TfrmAguardeVista.h"

#include "controls/TEvGauge.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <functional>

namespace {

// A dialog that runs Action once it is on screen, from the event loop.
class ScriptedDialog : public QDialog
{
public:
    explicit ScriptedDialog(std::function<void(ScriptedDialog &)> action)
        : m_action(std::move(action))
    { }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        QTimer::singleShot(0, this, [this] { m_action(*this); });
    }

private:
    std::function<void(ScriptedDialog &)> m_action;
};

QList<TFrmFundo *> levelsInUse()
{
    QList<TFrmFundo *> used;
    for (int level = 1; level <= TFrmFundo::levelCount; ++level)
        used.append(TFrmFundo::global(level));
    return used;
}

TEST(ExibeModalComFundoTest, ReturnsTheDialogsResultAndFreesTheLevel)
{
    TFrmFundo *carrier = nullptr;
    ScriptedDialog dialog([&carrier](ScriptedDialog &self) {
        carrier = FrmFundo;
        self.done(7);
    });
    EXPECT_EQ(ExibeModalComFundo(&dialog), 7);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(FrmFundo, nullptr);
}

TEST(ExibeModalComFundoTest, CloseBoxGivesTheCancelResult)
{
    ScriptedDialog dialog([](ScriptedDialog &self) { self.close(); });
    EXPECT_EQ(ExibeModalComFundo(&dialog), QDialog::Rejected);
}

TEST(ExibeModalComFundoTest, DialogOverADialogTakesTheNextLevel)
{
    QList<TFrmFundo *> seenByInner;
    ScriptedDialog inner([&seenByInner](ScriptedDialog &self) {
        seenByInner = levelsInUse();
        self.accept();
    });
    int innerResult = -1;
    ScriptedDialog outer([&](ScriptedDialog &self) {
        innerResult = ExibeModalComFundo(&inner);
        self.reject();
    });
    EXPECT_EQ(ExibeModalComFundo(&outer), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    ASSERT_EQ(seenByInner.size(), 5);
    EXPECT_NE(seenByInner[0], nullptr);
    EXPECT_NE(seenByInner[1], nullptr);
    EXPECT_EQ(seenByInner[2], nullptr);
    EXPECT_EQ(levelsInUse(), QList<TFrmFundo *>(5, nullptr));
}

TEST(ExibeModalComFundoTest, AllLevelsInUseShowNothing)
{
    std::vector<std::unique_ptr<TFrmFundo>> occupied;
    for (int level = 1; level <= TFrmFundo::levelCount; ++level) {
        occupied.push_back(std::make_unique<TFrmFundo>(level));
        TFrmFundo::global(level) = occupied.back().get();
    }
    bool shown = false;
    ScriptedDialog dialog([&shown](ScriptedDialog &self) {
        shown = true;
        self.accept();
    });
    EXPECT_EQ(ExibeModalComFundo(&dialog), 0);
    EXPECT_FALSE(shown);
    occupied.clear();
    EXPECT_EQ(levelsInUse(), QList<TFrmFundo *>(5, nullptr));
}

TEST(TFrmFundoTest, CoversTheWorkAreaWithTheLevelsDelay)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const int delays[] = {100, 100, 100, 50, 50};
    for (int level = 1; level <= TFrmFundo::levelCount; ++level) {
        const TFrmFundo background(level);
        EXPECT_EQ(background.Timer1->interval(), delays[level - 1]) << level;
        EXPECT_TRUE(background.Timer1->isSingleShot());
        EXPECT_FALSE(background.Timer1->isActive());
        EXPECT_EQ(background.geometry(),
                  QRect(0, 0, workArea.x() + workArea.width(), workArea.y() + workArea.height()));
        EXPECT_NEAR(background.windowOpacity(), 200.0 / 255.0, 0.01);
    }
}

TEST(TfrmAguardeVistaTest, ShowingResetsTheCaptionAndShowsTheGaugeOnlyForProgress)
{
    struct GaugeCase
    {
        int maximum;
        bool gaugeVisible;
    };
    for (const GaugeCase &gauge : {GaugeCase {1, false}, GaugeCase {40, true}}) {
        TfrmAguardeVista wait;
        wait.lblCaption()->setText(QStringLiteral("Calculando"));
        wait.PROGRESS()->setMaxValue(gauge.maximum);
        wait.show();
        EXPECT_EQ(wait.lblCaption()->text(), QStringLiteral("Aguarde...")) << gauge.maximum;
        EXPECT_EQ(wait.PROGRESS()->isVisible(), gauge.gaugeVisible) << gauge.maximum;
        EXPECT_EQ(wait.size(), QSize(187, 45));
    }
}

TEST(TfrmAguardeVistaTest, GaugeIsAGreenBarOnBlack)
{
    const TfrmAguardeVista wait;
    const TEvGauge *gauge = wait.PROGRESS();
    EXPECT_EQ(gauge->gaugeStyle(), TEvGauge::gsBar);
    EXPECT_EQ(gauge->boxColor(), QColor(128, 255, 0));
    EXPECT_EQ(gauge->color(), QColor(Qt::black));
    EXPECT_EQ(gauge->minValue(), 0);
    EXPECT_EQ(gauge->maxValue(), 1);
    EXPECT_EQ(gauge->height(), 2);
}

TEST(ExecutaProgramaTest, ReportsWhetherTheProgramStarted)
{
    EXPECT_TRUE(ExecutaPrograma(QStringLiteral("true"),
                                {QStringLiteral("a b"), QStringLiteral("\"c\"")}));
    EXPECT_FALSE(ExecutaPrograma(QStringLiteral("/nonexistent/editor.exe"), {QStringLiteral("x")}));
}

} // namespace
