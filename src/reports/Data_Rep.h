#pragma once
// The report data module: the single source through which every printed
// document gets its data (record sources, report variables and functions of
// the templates in the report directory). One per process, created at start
// before the catalogue data module.
//
// One report run: SetReportSource, load the template, HookReport, prepare
// (preview, print, export), ReleaseReportData.
#include "model/MatList.h"
#include "model/OrderSelection.h"
#include "reports/ReportData.h"
#include "reports/ReportPrepare.h"
#include "reports/ReportTemplate.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kv {

class TkvfConstruction;
class TkvfFurnComp;
class TkvfOrder;
class TkvfOrderSelection;
class TkvfOrderSelectionItem;

class TDM_Report : public QObject, public ReportDataSource
{
    Q_OBJECT
public:
    explicit TDM_Report(QObject *parent = nullptr);
    ~TDM_Report() override;

    // Clears the attached order, selection, current position and selection
    // item, then attaches the argument (nullptr attaches nothing).
    void SetReportSource(TkvfOrder *order);
    void SetReportSource(TkvfOrderSelection *selection);
    // Remembers the report this module serves from now on.
    void HookReport(const ReportTemplate &report);
    bool IsHooked() const { return m_report.has_value(); }
    // Prepares the hooked report with this module as its data; kv::Error
    // without a hooked report, or from the template or the data side.
    PreparedReport PrepareReport();
    // Detaches order and selection, drops the positions read for selection
    // items, frees the material list and forgets the hooked report.
    void ReleaseReportData();

    TkvfOrder *Order() const { return m_order; }
    TkvfOrderSelection *Selection() const { return m_selection; }
    TkvfConstruction *CurrentPosition() const { return m_position; }
    TkvfFurnComp *CurrentComposition() const { return m_comp; }
    const TkvfMatList *MaterialList() const { return m_matList.get(); }

    // ReportDataSource
    ReportRecordSource *recordSource(const QString &name) override;
    std::optional<ReportValue> value(const QString &name) override;
    std::optional<ReportValue> call(const QString &name, const ExprArguments &args,
                                    ReportServices &services) override;
    DrawRoutine drawing(const QString &objectName) override;

    // The routine that draws a position with its dimension chains into a
    // rectangle of any paint device (the report's drawing object).
    static void DrawPosition(QPainter &painter, const QRectF &rect, const TkvfConstruction &position);

private:
    class Source;
    friend class Source;

    // Record source walks.
    void orderPosFirst();
    void orderPosNext();
    void selPosFirst();
    void selPosNext();
    void selectItem(int index);
    void compFirst();
    void compNext();

    std::optional<ReportValue> firmValue(const QString &key) const;
    std::optional<ReportValue> orderValue(const QString &key) const;
    std::optional<ReportValue> positionValue(const QString &key, const TkvfConstruction &p) const;
    std::optional<ReportValue> selectionValue(const QString &key) const;
    std::optional<ReportValue> materialValue(const QString &key) const;
    std::optional<ReportValue> compositionValue(const QString &key) const;
    std::optional<ReportValue> itemValue(const QString &key) const;

    void initMaterialList(bool selection, const QString &sortMode);
    // Decimals of the printed amounts of the current position.
    int positionDecimals() const;

    TkvfOrder *m_order = nullptr;
    TkvfOrderSelection *m_selection = nullptr;
    std::optional<ReportTemplate> m_report;

    TkvfConstruction *m_position = nullptr;
    TkvfOrderSelectionItem *m_selItem = nullptr;
    TkvfItemPosition m_itemPosition; // the order file read for the current selection item
    int m_posCursor = -1;
    int m_selCursor = -1;

    TkvfFurnComp *m_comp = nullptr;
    bool m_compOnSash2 = false;
    int m_itemCursor = 0;

    std::unique_ptr<TkvfMatList> m_matList;
    int m_matCursor = 0;
    int m_matDecimals = 2;

    std::unique_ptr<Source> m_sources[5];
};

// The report data module of the running process (nullptr while there is none).
TDM_Report *DM_Report();

// The template file a report register row names: a leading "%" stands for
// the report directory dir; other names are taken as they are.
QString ExpandReportFileName(const QString &dir, const QString &fileName);

} // namespace kv
