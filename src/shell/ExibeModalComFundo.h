#pragma once

class QDialog;

// Shows Form modally over the first free dimming background level (FrmFundo, then FrmFundo2 ...
// FrmFundo5) and returns Form's result (QDialog::Rejected when it was closed with its close
// box). Returns 0 without showing anything when all five levels are in use or Form is null.
// The caller creates Form before and frees it after the call.
int ExibeModalComFundo(QDialog *Form);
