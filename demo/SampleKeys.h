#pragma once

// Where each part of the sample starts numbering the columns whose numbers must not repeat:
// the commitments' key (DESPES.PKEMP) and number within the entity (DESPES.NEMPG), and the
// events of the procurement year (KOVAL_EVENTO.CODEVENTO). A part numbers from its base + 1.
// SampleKeyRanges tells how far each part reaches at a scale.
namespace SampleKeys {

// The ordinary commitments number from 1, through the year.
constexpr int payrollPkemp = 500000;
constexpr int capitalPkemp = 600000;
constexpr int councillorsPkemp = 610000;
// The commitments of rgf.sql, 800001 to 800003.
constexpr int rgfPkemp = 800000;
constexpr int rgfCommitments = 3;

// The ordinary commitments number from 1 in each entity.
constexpr int payrollNempg = 50000;
constexpr int capitalNempg = 60000;
constexpr int councillorsNempg = 61000;
constexpr int rgfNempg = 80000;

// The tenders' and contracts' events number from 1; a contract's renewal takes its signature's
// number plus this.
constexpr int renewalEventOffset = 10000000;

} // namespace SampleKeys
