/*
 * Gives each DocTest the name of the documentation field it compares, for reports of why a row was
 * dropped. The names are fixed string literals, so the pointer stays valid.
 */
#include "DocTests.h"

namespace kv {

const char *DocTestName(DocTest test)
{
    switch (test) {
    // None and any unlisted value both give "", so an empty name cannot tell the two apart.
    case DocTest::None: return "";
    case DocTest::PropKey: return "PropKey";
    case DocTest::UseIfArt: return "UseIfArt";
    case DocTest::FFB: return "FFB";
    case DocTest::FFH: return "FFH";
    case DocTest::FFL1: return "FFL1";
    case DocTest::FFL2: return "FFL2";
    case DocTest::FFR1: return "FFR1";
    case DocTest::FFR2: return "FFR2";
    case DocTest::FFA: return "FFA";
    case DocTest::StulpType: return "StulpType";
    case DocTest::FFL21: return "FFL21";
    case DocTest::FFL22: return "FFL22";
    case DocTest::FalzLuft: return "FalzLuft";
    case DocTest::FalzSize: return "FalzSize";
    case DocTest::FalzPos: return "FalzPos";
    case DocTest::Weight: return "Weight";
    case DocTest::DornMass: return "DornMass";
    case DocTest::Thickness: return "Thickness";
    case DocTest::ProfWidth: return "ProfWidth";
    case DocTest::ProfSys: return "ProfSys";
    case DocTest::Direct: return "Direct";
    case DocTest::Color: return "Color";
    case DocTest::ItemSideNo: return "ItemSideNo";
    case DocTest::ItemComplectID: return "ItemComplectID";
    case DocTest::CommonGrp: return "CommonGrp";
    }
    // Reached only for a value outside the listed enumerators, for example one cast from a stored
    // byte; without it control would fall off the end of the function.
    return "";
}

} // namespace kv
