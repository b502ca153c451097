#pragma once
// Holder of the report export filters. Creating it once at start makes the
// export formats available to every report preview of the run.
#include "reports/ReportPrepare.h"

#include <QList>
#include <QObject>
#include <functional>

namespace kv {

// One export format of prepared reports.
struct ReportExportFilter
{
    QString caption;   // file dialog filter: "Документ PDF (*.pdf)"
    QString extension; // "pdf"
    // Writes the report; failures throw kv::Error.
    std::function<void(const PreparedReport &report, const QString &path)> write;
};

class TFR_Export : public QObject
{
    Q_OBJECT
public:
    explicit TFR_Export(QObject *parent = nullptr);
    ~TFR_Export() override;

    // PDF, ODT, HTML, plain text (Windows-1251) and CSV (Windows-1251).
    const QList<ReportExportFilter> &Filters() const { return m_filters; }

private:
    QList<ReportExportFilter> m_filters;
};

// The holder of the running process (nullptr while there is none).
TFR_Export *FR_Export();

} // namespace kv
