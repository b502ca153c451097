#pragma once
// Checks of an open catalogue that a maker's documentation should pass:
// references that lead nowhere, rows that no sash or article can pass,
// prices the pricing cannot use. Each finding names its table and row so
// that the one who keeps the documentation can find and fix it.
#include <QString>
#include <vector>

namespace kv {

class TDM;

enum class LintSeverity { Error, Warning };

struct LintFinding
{
    LintSeverity severity = LintSeverity::Error;
    QString code;    // stable, for scripts: "set-row-element", ...
    QString table;   // the database table: "FrnSet", ...
    QString key;     // the row's key fields joined by ";"
    QString message; // for the one who keeps the documentation
};

// "error" / "warning"
QString LintSeverityName(LintSeverity severity);

// The findings in a fixed order (check by check, rows in storage order).
// dm must be the process-wide data module (DM()) with its catalogue tables
// open: whether a main set fits a sash is asked of the fittings dialog's own
// outline test, which reads it. Raises kv::Error otherwise.
std::vector<LintFinding> LintCatalog(const TDM &dm);

} // namespace kv
