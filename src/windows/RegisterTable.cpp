/*
 * RegisterTableScope prepares a data table for a search and undoes that when it is destroyed. It
 * opens a closed table or refreshes an open one, saves the filter and the current record, freezes
 * the controls and drops the filter so that every record can be found. FindRegisteredOrder uses it
 * on the order list to get the registration date of an order number, and RegisteredNumberText
 * words the refusal of that number.
 */
#include "windows/RegisterTable.h"

#include "core/Data.h"
#include "windows/DisplayFormats.h"

namespace kv {

RegisterTableScope::RegisterTableScope(TDataTable &table) : m_table(table)
{
    if (!table.isActive()) {
        table.open();
        m_opened = true;
    } else {
        // Open for the register window: other workplaces may have written since.
        table.refresh();
    }
    m_filter = table.filter();
    m_filtered = table.isFiltered();
    // A recNo of 0 or below means there is no current record, so -1 marks that there is nowhere to
    // return to.
    m_bookmark = table.recNo() > 0 ? table.bookmark() : -1;
    table.disableControls();
    if (m_filtered)
        table.setFiltered(false);
}

RegisterTableScope::~RegisterTableScope()
{
    try {
        // A table the scope opened itself is closed again, so its filter and bookmark need no
        // restoring.
        if (m_opened) {
            m_table.enableControls();
            m_table.close();
            return;
        }
        if (m_filtered) {
            m_table.setFilter(m_filter);
            m_table.setFiltered(true);
        }
        if (m_bookmark >= 0)
            m_table.gotoBookmark(m_bookmark);
    } catch (...) {
        // The filter was in force before; a failure here leaves the table unfiltered.
    }
    // This is outside the try, so the controls are enabled again even when restoring failed.
    m_table.enableControls();
}

bool RegisterTableScope::locateNo(const QString &orderNo)
{
    return m_table.locate(QStringLiteral("No"), orderNo, LocateOption::CaseInsensitive);
}

std::optional<QDate> FindRegisteredOrder(const QString &orderNo)
{
    RegisterTableScope reg(DM().T_OrderList);
    if (!reg.locateNo(orderNo))
        return std::nullopt;
    // The date is read while reg is still alive, before its destructor restores the filter and
    // moves the table back.
    return reg.table().fieldValue(QStringLiteral("RegDate")).toDate();
}

QString RegisteredNumberText(const QString &orderNo, const QDate &regDate)
{
    return QStringLiteral("Заказ с номером %1 был зарегистрирован %2!\r\nУкажите другой номер заказа.")
        .arg(orderNo, FormatShortDate(regDate));
}

} // namespace kv
