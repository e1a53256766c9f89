#pragma once

#include <QString>

struct LicitaconFileContext;

// The run's tender items whose product is missing from the product register, which the item
// files write without what the product gives them: each is logged for the file that writes it
// so, naming the tender and the item, and its tender is held back from the sent marking.
class UnregisteredProducts
{
public:
    // What a file logs of such an item: its finding's code and file, what the line lacks.
    struct Gap
    {
        QString code;
        QString tipo;
        QString lacking;
    };
    // Only the items of the tenders judged by item: the batch of a global tender takes nothing
    // from its items' products.
    enum class Tenders { All, JudgedByItem };

    static void report(const LicitaconFileContext &context, const Gap &gap, Tenders tenders);
};
