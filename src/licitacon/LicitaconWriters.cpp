#include "LicitaconWriters.h"

#include "items/ItemFile.h"
#include "items/ItemPropFile.h"
#include "items/LoteFile.h"
#include "items/LotePropFile.h"
#include "items/PropostaFile.h"

// The file writers register here, in the order of LicitaconFiles.
void LicitaconWriters::registerIn(LicitaconRunController &controller)
{
    add<LoteFile>(controller, LicitaconFile::LOTE);
    add<ItemFile>(controller, LicitaconFile::ITEM);
    add<PropostaFile>(controller, LicitaconFile::PROPOSTA);
    add<LotePropFile>(controller, LicitaconFile::LOTE_PROP);
    add<ItemPropFile>(controller, LicitaconFile::ITEM_PROP);
}
