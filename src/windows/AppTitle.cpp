/*
 * Holds the program title in one function-local static string, which is empty until
 * SetApplicationTitle is called.
 */
#include "AppTitle.h"

namespace kv {

namespace {
QString &title()
{
    static QString t;
    return t;
}
} // namespace

QString ApplicationTitle() { return title(); }

void SetApplicationTitle(const QString &t) { title() = t; }

} // namespace kv
