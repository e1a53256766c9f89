#include "LicitaconWriters.h"

#include "ComissaoFile.h"
#include "DocumentoLicFile.h"
#include "DotacaoLicFile.h"
#include "EventoLicFile.h"
#include "LicitacaoFile.h"
#include "LicitanteFile.h"
#include "MembroconsFile.h"
#include "MemcomissaoFile.h"
#include "PessoasFile.h"
#include "contracts/AlteracaoFile.h"
#include "contracts/ContratoFile.h"
#include "contracts/DocumentoConFile.h"
#include "contracts/DotacaoConFile.h"
#include "contracts/EventoConFile.h"
#include "contracts/ItemConFile.h"
#include "contracts/LoteConFile.h"
#include "contracts/ResponsavelConFile.h"
#include "items/ItemFile.h"
#include "items/ItemPropFile.h"
#include "items/LoteFile.h"
#include "items/LotePropFile.h"
#include "items/PropostaFile.h"

// The file writers register here, in the order of LicitaconFiles.
void LicitaconWriters::registerIn(LicitaconRunController &controller)
{
    add<PessoasFile>(controller, LicitaconFile::PESSOAS);
    add<MembroconsFile>(controller, LicitaconFile::MEMBROCONS);
    add<ComissaoFile>(controller, LicitaconFile::COMISSAO);
    add<MemcomissaoFile>(controller, LicitaconFile::MEMCOMISSAO);
    add<LicitacaoFile>(controller, LicitaconFile::LICITACAO);
    add<LicitanteFile>(controller, LicitaconFile::LICITANTE);
    add<DotacaoLicFile>(controller, LicitaconFile::DOTACAO_LIC);
    add<EventoLicFile>(controller, LicitaconFile::EVENTO_LIC);
    add<DocumentoLicFile>(controller, LicitaconFile::DOCUMENTO_LIC);
    add<LoteFile>(controller, LicitaconFile::LOTE);
    add<ItemFile>(controller, LicitaconFile::ITEM);
    add<PropostaFile>(controller, LicitaconFile::PROPOSTA);
    add<LotePropFile>(controller, LicitaconFile::LOTE_PROP);
    add<ItemPropFile>(controller, LicitaconFile::ITEM_PROP);
    add<ContratoFile>(controller, LicitaconFile::CONTRATO);
    add<DotacaoConFile>(controller, LicitaconFile::DOTACAO_CON);
    add<EventoConFile>(controller, LicitaconFile::EVENTO_CON);
    add<DocumentoConFile>(controller, LicitaconFile::DOCUMENTO_CON);
    add<ResponsavelConFile>(controller, LicitaconFile::RESPONSAVEL_CON);
    add<LoteConFile>(controller, LicitaconFile::LOTE_CON);
    add<ItemConFile>(controller, LicitaconFile::ITEM_CON);
    add<AlteracaoFile>(controller, LicitaconFile::ALTERACAO);
}
