#pragma once

#include <QString>

// The user and password with which the program attaches to the accounting databases (current
// year, previous year, PCASP, the probe and the error translator's connections). They come from
// the environment variables ZOBRIA_DB_USER and ZOBRIA_DB_PASSWORD, with the accounting
// product's built-in account as the default. Never shown in a message or written to a log.
class DatabaseCredentials
{
public:
    static QString user();
    static QString password();
};
