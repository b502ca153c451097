#pragma once
// Writing many rows into one table inside the caller's transaction, the way
// each back end takes them fastest. Shared by the database copy and the
// Paradox import.
#include "core/Database.h"
#include "core/SqlDialect.h"
#include "tools/Errors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace kv {

// Rows go in as the back end takes them fastest (bulkInsertPlan): many rows
// per statement with literal values, or a prepared statement run again for
// every full batch; the last, shorter batch gets its own.
class BulkInsert
{
public:
    BulkInsert(QSqlDatabase db, const QString &table, const QStringList &columns)
        : m_db(db), m_plan(bulkInsertPlan(sqlBackend(db), int(columns.size()))), m_full(db),
          m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                     .arg(quoteName(sqlBackend(db), table), columns.join(QStringLiteral(", ")))),
          m_rowMarks(QStringLiteral("(%1)").arg(
              QStringList(int(columns.size()), QStringLiteral("?")).join(QStringLiteral(", "))))
    {
    }

    void add(const QVariant &v)
    {
        if (!m_plan.literals) {
            m_values << v;
            return;
        }
        if (!m_row.isEmpty())
            m_row += QLatin1String(", ");
        m_row += sqlLiteral(v);
    }
    void endRow()
    {
        if (m_plan.literals) {
            m_literalRows += QLatin1String(m_rows > 0 ? ", (" : "(") + m_row + QLatin1Char(')');
            m_row.clear();
        }
        if (++m_rows == m_plan.rowsPerStatement)
            flush(m_full, m_fullPrepared);
    }
    qint64 finish()
    {
        if (m_rows > 0) {
            QSqlQuery last(m_db);
            bool prepared = false;
            flush(last, prepared);
        }
        return m_written;
    }

private:
    void flush(QSqlQuery &q, bool &prepared)
    {
        bool ok;
        if (m_plan.literals) {
            ok = q.exec(m_head + m_literalRows);
            m_literalRows.clear();
        } else {
            if (!prepared) {
                if (!q.prepare(m_head + QStringList(m_rows, m_rowMarks).join(QStringLiteral(", "))))
                    throw Error(SqlErrorText(q.lastError()));
                prepared = true;
            }
            for (int i = 0; i < m_values.size(); ++i)
                q.bindValue(i, m_values.at(i));
            ok = q.exec();
            m_values.clear();
        }
        if (!ok)
            throw Error(SqlErrorText(q.lastError()));
        m_written += m_rows;
        m_rows = 0;
    }

    QSqlDatabase m_db;
    const BulkInsertPlan m_plan;
    QSqlQuery m_full;
    bool m_fullPrepared = false;
    const QString m_head, m_rowMarks;
    QVariantList m_values;      // bound values of the batch
    QString m_row;              // literals of the row being read
    QString m_literalRows;      // literal rows of the batch
    int m_rows = 0;
    qint64 m_written = 0;
};

} // namespace kv
