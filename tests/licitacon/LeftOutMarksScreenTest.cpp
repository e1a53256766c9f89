#include "googletest.h"

#include "ScreenFixture.h"
#include "TestEnvironment.h"

#include "licitacon/TfrmGeraArquivoTXTLicitaCon.h"

#include "controls/TEvDateEdit.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <initializer_list>

namespace {

// The contracts of the fixture and the LicitaCon screen on them, every file's writer in place,
// as a clerk generates the files of entity 1 up to 31/07/2019. Contract K100/19 is closed by
// then: a complete run marks it as sent.
class LeftOutMarksScreenTest : public ScreenFixture
{
protected:
    LeftOutMarksScreenTest()
        : ScreenFixture(
                {QStringLiteral("licitacon.sql"), QStringLiteral("licitacon_contracts.sql")})
    { }

    void TearDown() override
    {
        delete screen.data();
        ScreenFixture::TearDown();
    }

    // Fills the screen and presses "Gerar Arquivos" into a new folder; the folder.
    QString generate()
    {
        delete screen.data();
        screen = new TfrmGeraArquivoTXTLicitaCon;
        screen->show();
        const QString folder = TestEnvironment::newFolder() + u'/';
        child<QLineEdit>("edEmpresa")->setText(QStringLiteral("1"));
        child<TEvDateEdit>("editfim")->setDateText(QStringLiteral("31/07/2019"));
        child<QLineEdit>("edCaminho")->setText(folder);
        QTest::mouseClick(child<QPushButton>("btnGeraArq"), Qt::LeftButton);
        return folder;
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *found = screen->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Whether a row of the error grid shows every one of the texts in its cells.
    bool gridHas(std::initializer_list<const char *> texts) const
    {
        const QAbstractItemModel *model = child<QTableView>("DBGridLog")->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QString cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells += model->index(row, column).data().toString() + u'|';
            if (std::all_of(texts.begin(), texts.end(), [&cells](const char *text) {
                    return cells.contains(QString::fromUtf8(text));
                }))
                return true;
        }
        return false;
    }

    // K100/19's send mark and date as the sent-status screen lists them.
    QString contractMark() const
    {
        const Value date = single(
                QStringLiteral("select DTENVIO_TCE from CONTRATOS where CODIGO = 'K100/19'"));
        const Value sent = single(QStringLiteral("select ENVIOU_TCE from CONTRATOS where CODIGO = "
                                                 "'K100/19'"));
        return (sent.isNull() ? QStringLiteral("-") : sent.toString()) + u' '
               + (date.isNull() ? QStringLiteral("-")
                                : date.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    }

    // The lines of DOCUMENTO_CON of K100/19's event of the sequence.
    static QList<QByteArray> documentLines(const QString &folder, const QByteArray &sequence)
    {
        QFile file(folder + QStringLiteral("DOCUMENTO_CON.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QList<QByteArray> lines;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split('|');
            if (fields.value(3) == "100" && fields.value(4) == "2019"
                && fields.value(6) == sequence)
                lines << line;
        }
        return lines;
    }

    QPointer<TfrmGeraArquivoTXTLicitaCon> screen;
};

// The signature of K100/19 without a date: its document line leaves DOCUMENTO_CON, the grid
// names the event and says that the contract stays unsent, and the contract keeps no mark. Once
// the date is given, the next run sends the line and marks the contract.
TEST_F(LeftOutMarksScreenTest, AContractWithAnEventLeftOutStaysUnsentUntilItIsSentWhole)
{
    run(QStringLiteral("UPDATE KOVAL_EVENTO SET DT_EVENTO = NULL WHERE CODEVENTO = 3001"));

    const QString damaged = generate();

    EXPECT_EQ(shownTexts().value(shownTexts().size() - 1),
              QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para "
                             "Conferir!"));
    EXPECT_TRUE(documentLines(damaged, "1").isEmpty());
    EXPECT_TRUE(gridHas({"DCO99", "DOCUMENTO_CON", "CONTRATO: 100/2019, EVENTO: 1, DT_EVENTO"}));
    EXPECT_TRUE(gridHas({"ENV02", "CONTRATO: K100/19, ENVIO",
                         "O contrato K100/19 não foi marcado como enviado ao TCE"}));
    EXPECT_EQ(contractMark(), QStringLiteral("- -"));

    run(QStringLiteral("UPDATE KOVAL_EVENTO SET DT_EVENTO = '2019-03-01' WHERE CODEVENTO = 3001"));
    const QString repaired = generate();

    EXPECT_EQ(documentLines(repaired, "1").size(), 1);
    EXPECT_FALSE(gridHas({"DCO99"}));
    EXPECT_FALSE(gridHas({"ENV02"}));
    EXPECT_EQ(contractMark(), QStringLiteral("S 31/07/2019"));
}

} // namespace
