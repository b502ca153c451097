#pragma once
// Which kind of document a file holds, told by its signature rather than by
// its name, so that a file opened under the wrong filter or with an odd
// extension still goes to the window that can read it.
#include <QString>

namespace kv {

enum class DocumentKind { Unknown, Order, Selection };

// The kind named by the file's signature; Unknown when the file cannot be
// read or starts with neither signature.
DocumentKind PeekDocumentKind(const QString &path);

} // namespace kv
