#include "PadFileFrame.h"

#include "PadFileBody.h"
#include "PadFileItems.h"
#include "PadRunObserver.h"
#include "PadRunSettings.h"
#include "PadRunState.h"
#include "PadRunStopped.h"

#include "shell/funcoes.h"

#include "platform/fs/WindowsPath.h"
#include "platform/text/AnsiTextWriter.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/InOutError.h"

#include <QFile>
#include <QFileInfo>

PadFileFrame::PadFileFrame(PadRunState &state, const PadRunSettings &settings,
                           PadRunObserver &observer, ClientDataSet &dataSet)
    : m_state(state)
    , m_settings(settings)
    , m_observer(observer)
    , m_dataSet(dataSet)
{ }

void PadFileFrame::write(PadFileWriter &writer)
{
    AtualizaStatusArquivo(m_state.PREFIXO + writer.fileName(), QStringLiteral("2"));
    const QString path = WindowsPath::toLocal(m_state.CaminhoTXT);
    if (QFile::exists(path))
        QFile::remove(path);
    AnsiTextWriter file(path);
    if (!file.open())
        throw InOutError(file.errorString());
    m_observer.setStatusTitle(writer.title());
    m_state.vCount = 0;
    if (!file.writeLine(CabecalhoPAD(writer.header())))
        throw InOutError(file.errorString());
    PadFileBody body(file, m_state, m_observer);
    writer.writeBody(body, m_dataSet);
    m_observer.stepTotalProgress();
    if (!file.write(FinalizadorPAD()) || !file.close())
        throw InOutError(file.errorString());
    const QString status = body.hadRecords() ? writer.finishedStatus() : QStringLiteral("3");
    AtualizaStatusArquivo(m_state.PREFIXO + writer.fileName(), status);
    checkStop();
}

void PadFileFrame::AtualizaStatusArquivo(const QString &fileName, const QString &status)
{
    m_state.CaminhoTXT = m_settings.edCaminho + fileName;
    if (status == u"2") {
        m_state.ilst = m_observer.addStatusRow(fileName);
        m_observer.processEvents();
    } else if (status == u"3") {
        m_observer.setStatusImage(m_state.ilst, 3);
    } else {
        completeStatusRow(status);
    }
}

void PadFileFrame::completeStatusRow(const QString &status)
{
    const QString path = WindowsPath::toLocal(m_state.CaminhoTXT);
    const int lines = ContaLinhasArquivo(path);
    if (lines < 1) {
        m_observer.setStatusImage(m_state.ilst, 3);
        return;
    }
    const QFileInfo file(path);
    const QString size = file.exists() ? sizeText(file.size()) : QStringLiteral("1 Kb");
    m_observer.setStatusDetails(m_state.ilst,
                                {lines, QDate::currentDate(), size, m_state.CaminhoTXT});
    m_observer.setStatusImage(m_state.ilst, status.toInt());
}

QString PadFileFrame::CabecalhoPAD(PadHeader header) const
{
    const QString endDate = QString(m_state.sDtFim).remove(u'.');
    QString line = ZerosEsquerda(m_state.CNPJ, 14) + QStringLiteral("0101") + m_state.ANO + endDate
                   + endDate + EspacosDireita(80, m_state.NOMEENTIDADE);
    if (header == PadHeader::WithRemittance)
        line += ZerosEsquerda(m_state.CODIGO_REMESSA, 12);
    return line;
}

QString PadFileFrame::FinalizadorPAD() const
{
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(m_state.vCount), 10);
}

int PadFileFrame::ContaLinhasArquivo(const QString &path)
{
    return QtdeLinhasArquivo(path);
}

QString PadFileFrame::sizeText(qint64 bytes)
{
    const FormatSettings &settings = FormatSettings::brazilian();
    QString text = FloatFormat::fixed(double(bytes) / 1024.0, 2, settings);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(settings.decimalSeparator))
        text.chop(1);
    return text + QStringLiteral(" Kb");
}

void PadFileFrame::checkStop()
{
    m_observer.processEvents();
    if (m_state.Parar)
        throw PadRunStopped();
}
