#pragma once

#include <QString>

// The revenue conditions that pick out a kind of federal mandatory transfer deducted from the
// RCL, over the revenue line R of a collection or the line T that a deduction record deducts:
// one for the reference year and one for the previous year's months of the window.
struct Rgf1TransferenciaCondicao
{
    QString atual;
    QString anterior;

    // The individual amendments: revenue code 1718.08 up to 2019, revenue group 171 with
    // transfer kind 3110 from 2020 (whose window still reaches back into 2019's codes).
    static Rgf1TransferenciaCondicao individuais(int ano);
    // The bench amendments: revenue group 171 with transfer kind 3120, in both years.
    static Rgf1TransferenciaCondicao bancada();
};
