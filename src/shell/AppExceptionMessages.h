#pragma once

#include "platform/ui/Message.h"

#include <QString>

#include <optional>

// What the global exception handler answers to one exception message M: the box to show (none
// for an empty message of the dataset layer) and whether the current-year connection must be
// reopened because the connection was lost. One table per kind of exception.
class AppExceptionMessages
{
public:
    struct Reply
    {
        std::optional<Message> message;
        bool reconnect = false;
    };

    // Errors of the dataset layer (fields, states, keys, apply and reconcile errors).
    static Reply dataSetError(const QString &M);
    // Texts that do not convert to a number or a date.
    static Reply conversionError(const QString &M);
    // A write that waited in vain for a record another user holds: its text as it stands, the
    // locked-record text naming the record (RecordInUse).
    // A lost or refused connection to the database server told in the engine's other words than
    // "Unable to complete": the one Portuguese account (ConnectionLossMessage); the connection
    // is opened again.
    static Reply connectionLoss(const QString &M);
    static Reply recordInUse(const QString &M);
    // An attach to the database server the user gave up before the server answered.
    static Reply attachGivenUp(const QString &database);
    // A file or folder the program could not write or read: its Portuguese text, which names the
    // file and the reason, as a warning.
    static Reply fileError(const QString &M);
    // Every other exception, the database server's errors among them.
    static Reply otherError(const QString &M);
};
