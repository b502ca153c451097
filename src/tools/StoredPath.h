#pragma once
// Paths read back from stored files (order references in selections and in
// the register). The Windows program writes them upper-cased with "\" as the
// separator ("%\123.KFO370"); its file system ignores letter case, ours does
// not, so a stored path is matched against the names that really exist.
#include <QString>

namespace kv {

// The existing file or directory that path names when "\" counts as a
// separator and letter case is ignored (Windows-1251 rules), one component
// at a time; an exact name wins over one in another letter case, and among
// several in other cases the first in code-point order. A path that exists
// as written, or that matches nothing, is returned unchanged.
QString ResolveStoredPath(const QString &path);

} // namespace kv
