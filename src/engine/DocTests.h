#pragma once
// The tests that keep or drop a documentation row (set contents, composite
// parts, strike plates, covers, accessories, candidate articles), each named
// by the documentation field it compares. Every test runs as a step of its
// own and the engine knows which one dropped a row, so a report of why a row
// was left out needs no second copy of the rules.
#include <QtGlobal>

namespace kv {

enum class DocTest : quint8 {
    None, // the row passed every test
    PropKey,
    UseIfArt,
    FFB,
    FFH,
    FFL1,
    FFL2,
    FFR1,
    FFR2,
    FFA,
    StulpType,
    FFL21,
    FFL22,
    FalzLuft,
    FalzSize,
    FalzPos,
    Weight,
    DornMass,
    Thickness,
    ProfWidth,
    ProfSys,
    Direct,
    Color,
    ItemSideNo,
    ItemComplectID,
    CommonGrp,
};

// The field's name as the documentation spells it ("" for None).
const char *DocTestName(DocTest test);

} // namespace kv
