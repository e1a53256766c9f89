/*
 * Carries the state the annex modules share into their reports. The constructor opens the client
 * and logo datasets and reads ano from the client record. The period, the header and the refusal
 * all derive from dtIni, dtFim and ano, and an invalid date falls back to the first or last day of
 * ano. abre and valor run annex statements over the data module's connection. imprime registers
 * the logo pipeline, then hands the report to the routine given at construction.
 */
#include "reports/AnexoModulo.h"

#include "reports/AnexoValor.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/report/Report.h"
#include "shell/AccountingPeriod.h"
#include "shell/Tdm.h"

namespace {

void openWhenClosed(ClientDataSet &dataSet)
{
    if (!dataSet.Active())
        dataSet.Open();
}

QString clientText(ClientDataSet &cliente, QStringView field)
{
    // An empty client dataset gives an empty string, so ano becomes 0 through toInt and the header
    // texts stay empty.
    return cliente.IsEmpty() ? QString() : cliente.FieldByName(field).AsString();
}

} // namespace

AnexoModulo::AnexoModulo(Tdm &dm, Impressao impressao)
    : m_dm(dm)
    , m_impressao(std::move(impressao))
{
    openWhenClosed(m_dm.qrCliente);
    openWhenClosed(m_dm.cdsLogo);
    ano = clientText(m_dm.qrCliente, u"MEXER").toInt();
}

AnexoPeriodo AnexoModulo::periodo() const
{
    return {entidade.trimmed(), inicioDe(dtIni), fimDe(dtFim)};
}

std::optional<QString> AnexoModulo::recusaDoPeriodo() const
{
    return recusaDoPeriodo(dtIni, dtFim);
}

std::optional<QString> AnexoModulo::recusaDoPeriodo(const QDate &inicio, const QDate &fim) const
{
    return AccountingPeriod::periodRefusal(inicioDe(inicio), fimDe(fim), QString::number(ano));
}

QDate AnexoModulo::inicioDe(const QDate &data) const
{
    return data.isValid() ? data : QDate(ano, 1, 1);
}

QDate AnexoModulo::fimDe(const QDate &data) const
{
    return data.isValid() ? data : QDate(ano, 12, 31);
}

void AnexoModulo::abre(ClientDataSet &dataSet, const NamedStatement &statement)
{
    // Closing first lets one dataset be reopened with another statement; the parameters are set
    // after the command text that declares them.
    dataSet.Close();
    dataSet.SetConnection(&m_dm.Conexao);
    dataSet.SetCommandText(statement.sql);
    for (const auto &[name, value] : statement.params)
        dataSet.SetParam(name, value);
    dataSet.Open();
}

Decimal AnexoModulo::valor(const NamedStatement &statement)
{
    return AnexoValor::valorUnico(m_dm.Conexao, statement);
}

AnexoCabecalho AnexoModulo::cabecalho(const QString &titulo) const
{
    const AnexoPeriodo datas = periodo();
    const QString format = QStringLiteral("dd/MM/yyyy");
    AnexoCabecalho textos;
    textos.titulo = titulo;
    const bool entity = !nomeEnt.isEmpty();
    textos.nome = entity ? nomeEnt : clientText(m_dm.qrCliente, u"CLNT1");
    textos.cnpj = entity ? cgcEnt : clientText(m_dm.qrCliente, u"CGC");
    textos.endereco = entity ? enderecoEnt : clientText(m_dm.qrCliente, u"ENDERE");
    textos.periodo = QStringLiteral("Período de ") + datas.dtIni.toString(format)
                     + QStringLiteral(" a ") + datas.dtFim.toString(format);
    // The cursor is moved to the first logo record, so MOSTRA is read there and not wherever the
    // cursor was left.
    m_dm.cdsLogo.First();
    textos.mostraLogo = !m_dm.cdsLogo.IsEmpty()
                        && m_dm.cdsLogo.FieldByName(u"MOSTRA").AsString() == QLatin1String("S");
    return textos;
}

void AnexoModulo::imprime(Report &report)
{
    report.addPipeline(QStringLiteral("Logotipo"), &m_dm.ppLogo);
    m_impressao(report);
}
