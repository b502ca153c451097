/*
 * Builds the list of report export filters and publishes the holder through FR_Export(). Each
 * filter pairs a file dialog caption and extension with the ReportExport writer of that format,
 * called with its default arguments.
 */
#include "FR_Export.h"

#include "reports/ReportExport.h"

namespace kv {

namespace {
TFR_Export *g_holder = nullptr;
}

TFR_Export::TFR_Export(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FR_Export"));
    // Filters() returns the formats in this order: PDF, ODT, HTML, plain text, CSV.
    m_filters = {
        {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"),
         [](const PreparedReport &r, const QString &p) { writePdf(r, p); }},
        {QStringLiteral("Текст OpenDocument (*.odt)"), QStringLiteral("odt"),
         [](const PreparedReport &r, const QString &p) { writeOdt(r, p); }},
        {QStringLiteral("Страница HTML (*.html)"), QStringLiteral("html"),
         [](const PreparedReport &r, const QString &p) { writeHtml(r, p); }},
        {QStringLiteral("Текст (*.txt)"), QStringLiteral("txt"),
         [](const PreparedReport &r, const QString &p) { writeText(r, p); }},
        {QStringLiteral("Таблицы CSV (*.csv)"), QStringLiteral("csv"),
         [](const PreparedReport &r, const QString &p) { writeCsv(r, p); }},
    };
    // The most recently constructed holder is the one FR_Export() returns.
    g_holder = this;
}

TFR_Export::~TFR_Export()
{
    // A holder destroyed after another took its place leaves the newer one published.
    if (g_holder == this)
        g_holder = nullptr;
}

TFR_Export *FR_Export() { return g_holder; }

} // namespace kv
