#pragma once

// The schema gate: true when table VERSAO holds script 12532 or later. Otherwise false and,
// with MostraMensagem, the update message. Its query on dm->qrAux is the first use of the
// current-year connection. Errors of the query itself reach the caller.
bool VerificaVersaoBanco(bool MostraMensagem);
