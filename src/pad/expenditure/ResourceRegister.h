#pragma once

#include "pad/PadFinding.h"

#include <QString>

// The resource register the RECURSO file lists, by the setting vSIAPC: "V" the resource codes
// (VINCODIGO) of the resource groups below 10, any other setting the source codes (FONCODIGO).
// A line of another file whose resource that register does not hold is written as its layout
// says and reported: RECURSO does not list the resource it refers to.
class ResourceRegister
{
public:
    // The register rows RECURSO lists with vSIAPC "V", as a condition on the alias of VINCODIGO:
    // a resource group that is a number below 10.
    static QString listedGroups(const QString &alias);

    // A condition that is true when the register does not hold the resource: the source
    // expression fonte for a setting other than "V", the group and code expressions for "V". A
    // null resource is not held.
    static QString unregistered(const QString &vSIAPC, const QString &fonte,
                                const QString &vinGrupo, const QString &vinCodigo);

    // The finding of a line whose resource the register does not hold: code and file are the
    // file's, rowKey names the line, resource is the line's resource code and correction what
    // else the user may correct ("o empenho").
    static PadFinding finding(const QString &code, const QString &file, const QString &rowKey,
                              const QString &resource, const QString &correction);
};
