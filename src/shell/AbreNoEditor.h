#pragma once

#include <QString>

// Opens a generated file in the text editor named by key BLOCO_NOTAS of section KOVAL of the
// program's Veska.ini, without waiting for it; the file's path reaches the editor as one
// argument. A missing file, an editor not named or not found, or one that fails to start does
// nothing.
void AbreNoEditor(const QString &filePath);
