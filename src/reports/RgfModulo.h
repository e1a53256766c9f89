#pragma once

#include "reports/RgfRamo.h"

class Report;

// A report module of an RGF annex printed for one branch: it runs its queries for the branch
// (while the dialog shows the wait form) and then hands over its report, whose data stays open
// as long as the module lives.
class RgfModulo
{
public:
    virtual ~RgfModulo() = default;

    virtual void abre(RgfRamo ramo) = 0;
    virtual Report &Relatorio() = 0;
};
