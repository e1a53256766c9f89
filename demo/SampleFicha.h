#pragma once

// The FICHA numbers of the sample's budget and revenue lines: an entity's lines are numbered
// from its first number on, a hundred per entity. The fixed lines of the fiscal statements, the
// capital expenses, the councillors' pay and the RGF annexes take 9000 to 9799, so the entities
// from the 90th on are numbered from 10000 on, past them.
namespace SampleFicha {

constexpr int perEntity = 100;
constexpr int firstFixed = 9000;
constexpr int pastFixed = 10000;

constexpr int firstOf(int empresa)
{
    const int ficha = empresa * perEntity;
    return ficha < firstFixed ? ficha : ficha - firstFixed + pastFixed;
}

} // namespace SampleFicha
