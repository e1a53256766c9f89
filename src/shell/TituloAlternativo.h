#pragma once

#include <QString>

#include <optional>

// The main window's title for an installation updated by the accounting product's updater:
// when "koval2016.exe" stands in Pasta and the date of "koval2019.exe" there can be read,
// "VESKA 8.0 - MODULO ZOBRIA - Atualizado dia " + that date (dd/mm/yyyy) + "   Versão : " +
// Versao; otherwise nothing, and the title stays as designed. File names are matched without
// regard to case.
std::optional<QString> TituloAlternativo(const QString &Pasta, const QString &Versao);
