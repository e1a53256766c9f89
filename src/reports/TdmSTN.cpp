/*
 * Sets up the signatory and parameter datasets on one connection without opening any of them.
 * Assina is what opens cdsPARAM on demand and reads the ASSINAn flag of the single PARAMRELATORIO
 * row.
 */
#include "TdmSTN.h"

#include "shell/TrataErros.h"

TdmSTN::TdmSTN(Connection &Conn)
    : cdsPARAM(QStringLiteral("cdsPARAM"))
    , ppDBPARAM(cdsPARAM)
    , cdsParamEdu(QStringLiteral("cdsParamEdu"))
    , cdsParamOrc(QStringLiteral("cdsParamOrc"))
    , cdsDigAnt(QStringLiteral("cdsDigAnt"))
{
    cdsPARAM.SetConnection(&Conn);
    cdsPARAM.SetCommandText(QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 1"));
    cdsPARAM.SetUpdateMode(UpdateMode::KeyFieldsOnly);

    cdsParamEdu.SetConnection(&Conn);
    cdsParamEdu.SetCommandText(QStringLiteral("SELECT * FROM PARAMEDU"));
    cdsParamEdu.SetTableName(QStringLiteral("PARAMEDU"));
    cdsParamEdu.SetKeyFields(QStringLiteral("RD"));
    cdsParamEdu.SetUpdateMode(UpdateMode::KeyFieldsOnly);
    cdsParamEdu.SetPacketRecords(50);

    cdsParamOrc.SetConnection(&Conn);
    cdsParamOrc.SetCommandText(QStringLiteral("select * from PARAMORC"));
    cdsParamOrc.SetPacketRecords(50);
    // A row the server refuses is reported through InterpretaErroBanco and skipped, so the updates
    // of the other rows go on.
    cdsParamOrc.SetOnReconcileError([](FailedUpdate &update) {
        InterpretaErroBanco(update.message);
        return ReconcileAction::Skip;
    });

    cdsDigAnt.AddFieldDef({.name = QStringLiteral("DIGITA_ANTERIOR"), .type = FieldType::Integer});
}

bool TdmSTN::Assina(int signatario)
{
    // Reopens when the dataset is closed or empty, so a row added since the last open is seen.
    // With signatario 2, the field read is ASSINA2.
    if (!cdsPARAM.Active() || cdsPARAM.IsEmpty()) {
        cdsPARAM.Close();
        cdsPARAM.Open();
    }
    if (cdsPARAM.IsEmpty())
        return false;
    return cdsPARAM.FieldByName(QStringLiteral("ASSINA") + QString::number(signatario)).AsString()
           == u"S";
}
