/*
 * Checks an open catalogue for rows that the fittings selection or pricing can never use, or will
 * misread, and returns each one as a finding: its severity, a code, the table, the row's key and a
 * message. Rows wraps one table so columns are read by name, and a missing table or column raises
 * Error instead of producing a finding. Linter opens all twenty tables and gathers their ID sets
 * when it is built. It also builds sample positions through BuildPositionShape to learn how many
 * sides, corners and arcs real sashes have. run() then applies every check in a fixed order and
 * appends to one findings list. The fit test builds real positions against the process-wide
 * catalogue, so LintCatalog accepts only the catalogue that is currently open.
 */
#include "engine/CatalogLint.h"

#include "core/Data.h"
#include "core/TableData.h"
#include "engine/CalcJson.h"
#include "engine/ElementInfo.h"
#include "engine/FittingsOffer.h"
#include "engine/SetApplicability.h"
#include "model/Construction.h"
#include "tools/Errors.h"
#include "tools/Geometry.h"

#include <QSet>
#include <algorithm>

namespace kv {

// Any severity other than Error is named "warning".
QString LintSeverityName(LintSeverity severity)
{
    return severity == LintSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

namespace {

// One table's live rows, read by column name.
class Rows
{
public:
    // m_name is declared before m_data, so it is already set when tableData is looked up here.
    Rows(const TDM &dm, const char *table) : m_name(QString::fromLatin1(table)), m_data(dm.tableData(m_name))
    {
        // A table that is missing or not loaded stops the whole lint. Checking it with an empty
        // table would report nothing and hide that failure.
        if (!m_data || !m_data->isLoaded())
            throw Error(QStringLiteral("Таблица %1 не открыта").arg(m_name));
    }
    const QString &name() const { return m_name; }

    // Rows that are not alive, such as deleted ones, are skipped. Every check therefore sees only
    // live rows, and the ID sets built from them do the same.
    template<typename F> void each(F f) const
    {
        for (int r = 0; r < m_data->rowCount(); ++r)
            if (m_data->isAlive(r))
                f(r);
    }
    // Every accessor resolves the column by name on each call. A misspelt column name raises Error
    // at its first use instead of reading column -1.
    QString text(int row, const char *column) const { return m_data->text(col(column), row); }
    // The number is truncated toward zero by the qint64 cast, so 2.7 reads as 2.
    qint64 integer(int row, const char *column) const { return qint64(m_data->number(col(column), row)); }
    double number(int row, const char *column) const { return m_data->number(col(column), row); }
    // The row's key: the listed fields joined by ";".
    QString key(int row, std::initializer_list<const char *> columns) const
    {
        // Text columns go in as they are and numeric columns as whole numbers. For example, ID
        // "A", Item "B" and Key 3 give "A;B;3".
        QStringList parts;
        for (const char *c : columns) {
            const int i = col(c);
            parts << (m_data->isTextColumn(i) ? m_data->text(i, row) : QString::number(qint64(m_data->number(i, row))));
        }
        return parts.join(QLatin1Char(';'));
    }
    // Duplicate values collapse into one entry. These sets only answer "does this ID exist", not
    // how often it occurs.
    QSet<QString> texts(const char *column) const
    {
        QSet<QString> s;
        each([&](int r) { s.insert(text(r, column)); });
        return s;
    }
    QSet<qint64> integers(const char *column) const
    {
        QSet<qint64> s;
        each([&](int r) { s.insert(integer(r, column)); });
        return s;
    }

private:
    int col(const char *column) const
    {
        const int i = m_data->columnIndex(QString::fromLatin1(column));
        if (i < 0)
            throw Error(QStringLiteral("В таблице %1 нет поля %2").arg(m_name, QString::fromLatin1(column)));
        return i;
    }
    QString m_name;
    const TTableData *m_data;
};

// Builds figure kind of the position dialog with sizes in mm: two sashes
// take the widths X and Y, the arch its radius R with the rise that follows.
void buildFigure(TkvfConstruction &c, quint8 kind, qint32 B, qint32 H, qint32 X, qint32 Y, double R)
{
    // Only the figure fields are filled; the sash choices keep their defaults, because only the
    // outlines are needed.
    PositionInput in;
    in.Shape.Kind = kind;
    in.Shape.B = B;
    in.Shape.H = H;
    in.Shape.X = X;
    in.Shape.Y = Y;
    // For the arch the rise comes from the radius instead of from X. With B 1000, R 500 gives the
    // semicircle sample and R 800 the flatter segment.
    if (kind == 7) {
        in.Shape.X = RoundHalfAway(ChordHeight(R, B));
        in.Shape.R1 = in.Shape.R2 = float(R);
    }
    BuildPositionShape(c, in);
}

// What the sashes of the eight figures have, read off outlines the position
// code builds: the documentation's side and corner numbers must name one.
struct FigureFacts
{
    // The largest counts over all sample sashes. partnerSides counts only sashes of two-sash
    // figures, which bound the numbers used for the neighbouring sash.
    int sides = 0, corners = 0, partnerSides = 0;
    QSet<qint64> arcSides; // sides that are an arc in some figure (1-based)
    qint64 arcKinds = 0;   // arc-type mask bits of the arcs they are: 2, 4, 8

    FigureFacts()
    {
        struct Sample
        {
            quint8 kind;
            qint32 X, Y;
            double R;
        };
        // The arch twice: a semicircle and a flatter segment.
        static const Sample samples[] = {{0, 0, 0, 0},   {1, 500, 500, 0}, {2, 500, 500, 0}, {3, 700, 0, 0},
                                         {4, 700, 0, 0}, {5, 0, 0, 0},     {6, 0, 0, 0},     {7, 0, 0, 500},
                                         {7, 0, 0, 800}};
        // Each sample is built at 1000 by 1400 mm. The X and Y values give the two sash widths
        // (500 and 500) or the transom height (700).
        for (const Sample &f : samples) {
            TkvfConstruction c;
            buildFigure(c, f.kind, 1000, 1400, f.X, f.Y, f.R);
            // A figure with one sash leaves the second sash without lines, and it is skipped.
            for (const TkvfFlugel *sash : {&c.Sash1(), &c.Sash2()}) {
                if (sash->LineCount() == 0)
                    continue;
                sides = std::max(sides, sash->LineCount());
                corners = std::max(corners, sash->PointCount());
                if (c.IsTwoSash())
                    partnerSides = std::max(partnerSides, sash->LineCount());
                for (int i = 0; i < sash->LineCount(); ++i) {
                    const TkvfLine &line = sash->Line(i);
                    // Each arc line maps to one arc-type mask bit. A straight line gives 0 and is
                    // not recorded.
                    const qint64 kind = line.IsSemicircle() ? 2 : line.IsSegmentArc() ? 4 : line.IsEllipticArc() ? 8 : 0;
                    if (kind) {
                        // Sides are stored 1-based so they can be compared directly with the
                        // catalogue's side numbers.
                        arcSides.insert(i + 1);
                        arcKinds |= kind;
                    }
                }
            }
        }
    }
};

// Sizes to try: every limit and the middle between neighbouring ones.
QList<qint32> sizesBetween(QList<qint32> limits)
{
    // Sorting and removing duplicates first makes the midpoints fall between distinct neighbours.
    // Zero and negative limits are dropped, because they are no usable size.
    std::sort(limits.begin(), limits.end());
    limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
    limits.removeIf([](qint32 v) { return v <= 0; });
    QList<qint32> out;
    for (int i = 0; i < limits.size(); ++i) {
        out << limits[i];
        // Neighbours only 1 apart get no midpoint. For example {0, 300, 1200, 1200, 1201} gives
        // 300, 750, 1200, 1201.
        if (i + 1 < limits.size() && limits[i + 1] - limits[i] > 1)
            out << (limits[i] + limits[i + 1]) / 2;
    }
    return out;
}

// Opens every table the checks read and runs them once. run() moves the findings out, so a second
// call would return an empty list.
class Linter
{
public:
    // Each Rows member throws if its table is not open, so construction fails before any check
    // runs. figures is declared after the tables, so the sample positions are built once all
    // tables are open.
    explicit Linter(const TDM &dm)
        : colours(dm, "COLORSET"), currencies(dm, "Currency"), priceGroups(dm, "PriceGrp"), systems(dm, "SysList"),
          systemColours(dm, "SysColor"), propertyValues(dm, "SysProp"), strikeSystems(dm, "SysProf"),
          catalog(dm, "Catalog"), materials(dm, "Material"), sets(dm, "FrnComp"), sides(dm, "FrnSide"),
          elements(dm, "FrnItem"), setRows(dm, "FrnSet"), elementArticles(dm, "FrnArt"), strikes(dm, "FrnSchl"),
          accessories(dm, "FrnDop"), covers(dm, "FrnAbd"), properties(dm, "FrnProp"), composites(dm, "FrnItoI"),
          params(dm, "ParamList")
    {
        // The ID sets are taken once here and shared by the reference checks and by the value
        // checks further down.
        colourIds = colours.texts("Color");
        currencyIds = currencies.integers("ID");
        priceGroupIds = priceGroups.integers("GroupID");
        systemIds = systems.texts("ID");
        valueIds = propertyValues.integers("ID");
        strikeSystemIds = strikeSystems.texts("SchlSysID");
        articleIds = catalog.texts("ID");
        materialIds = materials.integers("ID");
        setIds = sets.texts("ID");
        elementIds = elements.texts("ID");
        propKeys = properties.integers("PropKey");
        // Stulp kinds a sash can have: those of the stulp list, 6 for a single sash.
        stulpKinds.insert(6);
        // ParamList rows 100 to 199 supply the rebate values that articles may require, and rows
        // 300 to 399 supply the stulp kinds. Rows outside these ranges are ignored here.
        params.each([&](int r) {
            const qint64 id = params.integer(r, "ID");
            if (id >= 100 && id <= 199) {
                rebateValues[0].insert(params.integer(r, "FalzLuft"));
                rebateValues[1].insert(params.integer(r, "FalzSize"));
                rebateValues[2].insert(params.integer(r, "FalzPos"));
            } else if (id >= 300 && id <= 399) {
                stulpKinds.insert(params.integer(r, "StulpType"));
            }
        });
        // hands collects the Direct values of main sets only. articleValues uses them as the hand
        // directions a sash can have.
        sets.each([&](int r) {
            if (IsMainSetGroup(qint32(sets.integer(r, "Group"))))
                hands.insert(sets.integer(r, "Direct"));
        });
    }

    // Each check only appends to found, and the order here is the order of the findings. No check
    // depends on another check's results.
    std::vector<LintFinding> run()
    {
        references();
        unresolvableElements();
        setRowNumbers();
        articleRowRanges();
        sideRows();
        masks();
        sideNumbers();
        articleValues();
        attachmentStulpKinds();
        strikeSystemGroups();
        prices();
        setsThatFitNoSash();
        return std::move(found);
    }

private:
    void add(LintSeverity severity, const char *code, const Rows &t, const QString &key, const QString &message)
    {
        // The finding records the table by name and the row by its joined key, which is enough to
        // find the row again in the catalogue.
        found.push_back({severity, QString::fromLatin1(code), t.name(), key, message});
    }

    // A text reference: empty means none where optional.
    void textRef(const Rows &t, std::initializer_list<const char *> key, const char *column,
                 const QSet<QString> &targets, bool optional, const char *code, const char *message)
    {
        // A value that is present in the target set passes. An empty value passes only when the
        // reference is optional; otherwise it is reported with the key columns given.
        t.each([&](int r) {
            const QString v = t.text(r, column);
            if ((optional && v.isEmpty()) || targets.contains(v))
                return;
            add(LintSeverity::Error, code, t, t.key(r, key), QString::fromUtf8(message).arg(v));
        });
    }
    void numberRef(const Rows &t, std::initializer_list<const char *> key, const char *column,
                   const QSet<qint64> &targets, bool zeroIsNone, const char *code, const char *message)
    {
        // When zeroIsNone is set, 0 means "no reference" and passes. Any other value must be
        // present in the target set.
        t.each([&](int r) {
            const qint64 v = t.integer(r, column);
            if ((zeroIsNone && v == 0) || targets.contains(v))
                return;
            add(LintSeverity::Error, code, t, t.key(r, key), QString::fromUtf8(message).arg(v));
        });
    }

    void references()
    {
        // Set rows, element articles and the other tables are keyed by several columns, because
        // one ID has many rows there.
        const auto setRowKey = {"ID", "Item", "Key"};
        textRef(setRows, setRowKey, "ID", setIds, false, "set-row-set", "Строка состава ссылается на несуществующий комплект «%1»");
        textRef(setRows, setRowKey, "Item", elementIds, false, "set-row-element", "Элемент «%1» отсутствует в списке элементов");
        textRef(setRows, setRowKey, "UseIfArt", articleIds, true, "set-row-partner-article",
                "Артикул условия UseIfArt «%1» отсутствует в каталоге");
        textRef(sides, {"ID", "Side"}, "ID", setIds, false, "side-set", "Стороны заданы для несуществующего комплекта «%1»");
        textRef(sets, {"ID"}, "SymmetricID", setIds, true, "set-symmetric", "Симметричный комплект «%1» не существует");
        // Material 0 counts as no material.
        numberRef(sets, {"ID"}, "Material", materialIds, true, "set-material", "Материал %1 отсутствует в списке материалов");

        const auto artKey = {"ID", "CatalogID", "Key"};
        textRef(elementArticles, artKey, "ID", elementIds, false, "element-article-element",
                "Артикулы заданы для несуществующего элемента «%1»");
        textRef(elementArticles, artKey, "CatalogID", articleIds, false, "element-article",
                "Артикул «%1» отсутствует в каталоге");
        textRef(elementArticles, artKey, "Color", colourIds, true, "element-article-colour", "Цвет «%1» отсутствует в списке цветов");
        textRef(elementArticles, artKey, "ProfSys", strikeSystemIds, true, "element-article-strike-system",
                "Система ответных планок «%1» не существует");

        const auto itoiKey = {"ID", "Item"};
        textRef(composites, itoiKey, "ID", elementIds, false, "composite-element", "Составной элемент «%1» отсутствует в списке элементов");
        textRef(composites, itoiKey, "Item", elementIds, false, "composite-part", "Часть составного элемента «%1» отсутствует в списке элементов");

        const auto schlKey = {"CatalogID", "Key"};
        textRef(strikes, schlKey, "CatalogID", articleIds, false, "strike-article", "Ответные планки заданы для артикула «%1», которого нет в каталоге");
        textRef(strikes, schlKey, "Item", elementIds, false, "strike-element", "Элемент ответной планки «%1» отсутствует в списке элементов");
        textRef(strikes, schlKey, "ItemComplectID", setIds, true, "strike-set", "Комплект «%1» не существует");

        const auto dopKey = {"CatalogID", "AccessoryID", "Key"};
        textRef(accessories, dopKey, "CatalogID", articleIds, false, "accessory-article", "Аксессуары заданы для артикула «%1», которого нет в каталоге");
        textRef(accessories, dopKey, "AccessoryID", articleIds, false, "accessory-target", "Аксессуар «%1» отсутствует в каталоге");
        textRef(accessories, dopKey, "ItemComplectID", setIds, true, "accessory-set", "Комплект «%1» не существует");

        const auto abdKey = {"CatalogID", "Color", "AccessoryID"};
        textRef(covers, abdKey, "CatalogID", articleIds, false, "cover-article", "Накладки заданы для артикула «%1», которого нет в каталоге");
        textRef(covers, abdKey, "AccessoryID", articleIds, false, "cover-target", "Накладка «%1» отсутствует в каталоге");
        textRef(covers, abdKey, "Color", colourIds, true, "cover-colour", "Цвет «%1» отсутствует в списке цветов");
        textRef(covers, abdKey, "ItemComplectID", setIds, true, "cover-set", "Комплект «%1» не существует");

        // Here 0 is not exempt: every FrnProp row must name an existing SysProp value.
        numberRef(properties, {"PropKey", "ID"}, "ID", valueIds, false, "property-value", "Значение свойства %1 отсутствует в SysProp");
        // A key without FrnProp rows admits every choice: a mistyped key silently drops a restriction.
        const char *keyMessage = "Ключ свойств %1 не задан в FrnProp";
        numberRef(sets, {"ID"}, "PropKey", propKeys, true, "property-key", keyMessage);
        numberRef(setRows, setRowKey, "PropKey", propKeys, true, "property-key", keyMessage);
        numberRef(composites, itoiKey, "PropKey", propKeys, true, "property-key", keyMessage);
        numberRef(strikes, schlKey, "PropKey", propKeys, true, "property-key", keyMessage);
        numberRef(accessories, dopKey, "PropKey", propKeys, true, "property-key", keyMessage);

        textRef(systemColours, {"ID", "System"}, "ID", colourIds, false, "system-colour", "Цвет «%1» отсутствует в списке цветов");
        textRef(systemColours, {"ID", "System"}, "System", systemIds, false, "system-colour-system", "Система «%1» отсутствует в списке систем");
        textRef(systems, {"ID"}, "BaseColor", colourIds, true, "system-base-colour", "Базовый цвет «%1» отсутствует в списке цветов");
    }

    // The selection searches articles only for elements that are not
    // virtual, and an element without article rows drops out silently.
    void unresolvableElements()
    {
        // resolvable holds elements that have at least one article row whose catalogue article
        // exists.
        QSet<QString> virtualElements, resolvable;
        elements.each([&](int r) {
            if (elements.integer(r, "Virtual") == 1)
                virtualElements.insert(elements.text(r, "ID"));
        });
        elementArticles.each([&](int r) {
            if (articleIds.contains(elementArticles.text(r, "CatalogID")))
                resolvable.insert(elementArticles.text(r, "ID"));
        });
        setRows.each([&](int r) {
            const QString item = setRows.text(r, "Item");
            // Items missing from the element list are already reported as set-row-element. Virtual
            // elements need no article. Each other item needs a resolvable article.
            if (!elementIds.contains(item) || virtualElements.contains(item) || resolvable.contains(item))
                return;
            add(LintSeverity::Error, "set-element-no-article", setRows, setRows.key(r, {"ID", "Item", "Key"}),
                QStringLiteral("Элемент «%1» не фиктивный, но ни один его артикул не найден в каталоге").arg(item));
        });
    }

    void setRowNumbers()
    {
        // A maximum of 0 means no upper limit in every range of a set row.
        static const char *const ranges[][3] = {
            {"FFB", "FFBMin", "FFBMax"},     {"FFH", "FFHMin", "FFHMax"},     {"FFL1", "FFL1Min", "FFL1Max"},
            {"FFL2", "FFL2Min", "FFL2Max"},  {"FFL21", "FFL21Min", "FFL21Max"}, {"FFL22", "FFL22Min", "FFL22Max"},
            {"FFR1", "FFR1Min", "FFR1Max"},  {"FFR2", "FFR2Min", "FFR2Max"},  {"FFA", "FFAMin", "FFAMax"},
        };
        setRows.each([&](int r) {
            // Each of the nine ranges is checked separately, so one row can produce several
            // findings.
            const QString key = setRows.key(r, {"ID", "Item", "Key"});
            for (const auto &range : ranges) {
                const double min = setRows.number(r, range[1]), max = setRows.number(r, range[2]);
                // Because a maximum of 0 means no upper limit, min 500 with max 0 passes, while
                // min 500 with max 400 is reported.
                if (max > 0 && min > max)
                    add(LintSeverity::Error, "set-row-range", setRows, key,
                        QStringLiteral("Диапазон %1: минимум %2 больше максимума %3, строка не подойдёт ни одной створке")
                            .arg(QString::fromLatin1(range[0]), QString::number(min), QString::number(max)));
            }
            // Counting by a size without a threshold scheme divides by the step.
            const qint64 scale = setRows.integer(r, "ScaleCondition");
            // ScaleConditions 1 to 4 count by size. With no scheme text the count divides by
            // ScaleStep, so a step of 0 or less is reported.
            if (scale >= 1 && scale <= 4 && setRows.text(r, "ScaleScheme").isEmpty() && setRows.integer(r, "ScaleStep") < 1)
                add(LintSeverity::Error, "set-row-scale-step", setRows, key,
                    QStringLiteral("Шаг шкалы %1 меньше 1 при расчёте количества по размеру (ScaleCondition %2)")
                        .arg(setRows.integer(r, "ScaleStep"))
                        .arg(scale));
        });
    }

    // The article search compares both limits as they are ("Min <= v and
    // Max >= v"): a maximum of 0 is a real limit there.
    void articleRowRanges()
    {
        static const char *const ranges[][3] = {
            {"DornMass", "DornMassMin", "DornMassMax"},   {"Weight", "WeightMin", "WeightMax"},
            {"Thickness", "ThicknessMin", "ThicknessMax"}, {"ProfWidth", "ProfWidthMin", "ProfWidthMax"},
            {"FFB", "FFBMin", "FFBMax"},                   {"FFH", "FFHMin", "FFHMax"},
            {"FFL1", "FFL1Min", "FFL1Max"},                {"FFL2", "FFL2Min", "FFL2Max"},
            {"FFA", "FFAMin", "FFAMax"},                   {"FFR1", "FFR1Min", "FFR1Max"},
            {"FFR2", "FFR2Min", "FFR2Max"},
        };
        elementArticles.each([&](int r) {
            for (const auto &range : ranges) {
                const double min = elementArticles.number(r, range[1]), max = elementArticles.number(r, range[2]);
                // Unlike set rows, a maximum of 0 is not exempt: min 10 with max 0 is reported,
                // while min 0 with max 0 passes.
                if (min > max)
                    add(LintSeverity::Error, "element-article-range", elementArticles,
                        elementArticles.key(r, {"ID", "CatalogID", "Key"}),
                        QStringLiteral("Диапазон %1: минимум %2 больше максимума %3, артикул не будет найден")
                            .arg(QString::fromLatin1(range[0]), QString::number(min), QString::number(max)));
            }
        });
    }

    // The outline test needs one row per side, numbered 1..n, and takes
    // every limit as it is: a maximum of 0 admits only a side of length or
    // angle 0, which no outline has.
    void sideRows()
    {
        QHash<QString, int> rowsPerSet;
        // Counts the rows of each set ID first, so that each side row can be checked against the
        // number of rows in its own set.
        sides.each([&](int r) { ++rowsPerSet[sides.text(r, "ID")]; });
        struct Range
        {
            const char *name, *min, *max;
            // For Size and Angle a maximum of 0 or less admits nothing. For Radius, 0..0 admits
            // straight sides and passes.
            bool zeroAdmitsNone; // a straight side has radius 0
        };
        static const Range ranges[] = {{"Size", "MinSize", "MaxSize", true},
                                       {"Angle", "MinAngle", "MaxAngle", true},
                                       {"Radius", "MinRadius", "MaxRadius", false}};
        sides.each([&](int r) {
            const QString key = sides.key(r, {"ID", "Side"});
            const qint64 side = sides.integer(r, "Side");
            const int count = rowsPerSet.value(sides.text(r, "ID"));
            // The highest valid side is the smaller of the set's row count and the most sides any
            // sample sash has. With 3 rows and sashes of up to 4 sides, sides 1..3 are valid.
            const int most = std::min(count, figures.sides);
            if (side < 1 || side > most)
                add(LintSeverity::Error, "side-number", sides, key,
                    QStringLiteral("Номер стороны %1 вне 1..%2: комплект не подойдёт ни одной створке").arg(side).arg(most));
            for (const Range &range : ranges) {
                const double min = sides.number(r, range.min), max = sides.number(r, range.max);
                if (min > max || (range.zeroAdmitsNone && max <= 0))
                    add(LintSeverity::Error, "side-range", sides, key,
                        QStringLiteral("Диапазон %1: %2..%3 не допускает ни одной стороны")
                            .arg(QString::fromLatin1(range.name), QString::number(min), QString::number(max)));
            }
        });
    }

    // A stulp mask admits kind k by bit 2^k, every kind by bit 1. The kinds
    // a sash can have: those of the stulp list, and 6 for a single sash.
    void masks()
    {
        // Bit 0 (value 1) stands for "every kind" and bit 6 for the single-sash kind. The stulp
        // kinds from the list are added to these.
        qint64 kindBits = 1 | (1 << 6);
        params.each([&](int r) {
            const qint64 id = params.integer(r, "ID"), kind = params.integer(r, "StulpType");
            // Kinds outside 0..30 are not added to the mask.
            if (id >= 300 && id <= 399 && kind >= 0 && kind < 31)
                kindBits |= qint64(1) << kind;
        });
        const auto stulp = [&](const Rows &t, const char *code, std::initializer_list<const char *> key) {
            t.each([&](int r) {
                const qint64 mask = t.integer(r, "StulpType");
                // A mask of 0 is not checked. Otherwise at least one of its bits must fall on a
                // kind a sash can have: mask 2 (kind 1) fails unless a stulp row has kind 1.
                if (mask != 0 && (mask & kindBits) == 0)
                    add(LintSeverity::Error, code, t, t.key(r, key),
                        QStringLiteral("Маска StulpType %1 не допускает ни одного типа штульпа").arg(mask));
            });
        };
        stulp(setRows, "set-row-mask", {"ID", "Item", "Key"});
        stulp(composites, "composite-part-mask", {"ID", "Item"});
        // Arc types: 1 every side, 2 semicircle, 4 segment arc, 8 elliptic
        // arc; only the kinds of arc the figures have can pass.
        setRows.each([&](int r) {
            for (const char *field : {"FFR1Type", "FFR2Type"}) {
                const qint64 mask = setRows.integer(r, field);
                // A mask with bit 1 set admits every side and passes. Otherwise it must share a
                // bit with the arc kinds seen in the sample figures.
                if (mask != 0 && (mask & 1) == 0 && (mask & figures.arcKinds) == 0)
                    add(LintSeverity::Error, "set-row-mask", setRows, setRows.key(r, {"ID", "Item", "Key"}),
                        QStringLiteral("Маска %1 %2 не допускает ни одного вида стороны, какой бывает у фигур")
                            .arg(QString::fromLatin1(field))
                            .arg(mask));
            }
        });
    }

    // Side and corner numbers of a set row, where the row uses them: the
    // selection refuses a number the sash does not have.
    void sideNumbers()
    {
        const auto setRowKey = {"ID", "Item", "Key"};
        setRows.each([&](int r) {
            // in reads an integer column of the current row. given tells whether a range has
            // either of its limits set.
            const auto in = [&](const char *column) { return setRows.integer(r, column); };
            const auto given = [&](const char *min, const char *max) {
                return setRows.number(r, min) != 0 || setRows.number(r, max) != 0;
            };
            const qint64 cond = in("Condition"), scale = in("ScaleCondition");
            // A radius number is in use when its range has a limit, or when its type mask is 2 or
            // more.
            const bool radius1 = given("FFR1Min", "FFR1Max") || in("FFR1Type") >= 2;
            const bool radius2 = given("FFR2Min", "FFR2Max") || in("FFR2Type") >= 2;
            struct Number
            {
                const char *field;
                bool used;
                bool corner, partner;
            };
            // Each number is checked only when its range or Condition uses it. Corner numbers are
            // bounded by figures.corners, the neighbouring-sash numbers by partnerSides, and the
            // rest by sides.
            const Number numbers[] = {
                {"FFL1No", given("FFL1Min", "FFL1Max"), false, false},
                {"FFL2No", given("FFL2Min", "FFL2Max"), false, false},
                {"FFR1No", radius1, false, false},
                {"FFR2No", radius2, false, false},
                {"Side1No", cond == 4 || cond == 6 || cond == 8 || cond == 10 || scale == 3, false, false},
                {"Side2No", cond == 5 || cond == 6 || cond == 9 || cond == 10 || scale == 4, false, false},
                {"FFL21No", given("FFL21Min", "FFL21Max"), false, true},
                {"FFL22No", given("FFL22Min", "FFL22Max"), false, true},
                {"FFANo", given("FFAMin", "FFAMax"), true, false},
                {"AngleNo", cond == 7, true, false},
            };
            for (const Number &n : numbers) {
                const qint64 no = in(n.field);
                const int most = n.corner ? figures.corners : n.partner ? figures.partnerSides : figures.sides;
                // Numbers that are not in use may hold anything. A number in use must lie in
                // 1..most, so 0 is reported as well.
                if (!n.used || (no >= 1 && no <= most))
                    continue;
                add(LintSeverity::Error, n.corner ? "set-row-corner-number" : "set-row-side-number", setRows,
                    setRows.key(r, setRowKey),
                    QStringLiteral("%1 = %2: %3 1..%4").arg(QString::fromLatin1(n.field)).arg(no)
                        .arg(n.corner ? QStringLiteral("у фигур есть углы")
                                      : n.partner ? QStringLiteral("у смежной створки есть стороны")
                                                  : QStringLiteral("у фигур есть стороны"))
                        .arg(most));
            }
            // A radius measured on a side that is straight in every figure is always 0.
            const struct
            {
                const char *field;
                bool used;
            } radii[] = {{"FFR1No", radius1},
                         {"FFR2No", radius2},
                         {"Side1No", cond == 8 || cond == 10},
                         {"Side2No", cond == 9 || cond == 10}};
            for (const auto &radius : radii) {
                const qint64 no = in(radius.field);
                // Numbers outside 1..sides were reported above, so here only valid sides that
                // never appear among arcSides are reported.
                if (radius.used && no >= 1 && no <= figures.sides && !figures.arcSides.contains(no))
                    add(LintSeverity::Error, "set-row-radius-side", setRows, setRows.key(r, setRowKey),
                        QStringLiteral("%1 = %2: эта сторона ни у одной фигуры не бывает дугой, её радиус всегда 0")
                            .arg(QString::fromLatin1(radius.field))
                            .arg(no));
            }
            // Without a side the handle goes to the first side marked as handled.
            const qint64 handleSide = in("HandleSideNo");
            // This is only a warning, because an out-of-range side falls back to the first handled
            // side instead of failing. 0 is allowed here.
            if (in("DefineHandleHeight") == 1 && (handleSide < 0 || handleSide > figures.sides))
                add(LintSeverity::Warning, "set-row-handle-side", setRows, setRows.key(r, setRowKey),
                    QStringLiteral("HandleSideNo = %1 вне 0..%2: ручка встанет на первую сторону с ручкой")
                        .arg(handleSide)
                        .arg(figures.sides));
        });
        // The side an item sits on, 0 for none (or, in a composite, its parent's).
        const auto itemSide = [&](const Rows &t, std::initializer_list<const char *> key) {
            t.each([&](int r) {
                const qint64 no = t.integer(r, "ItemSideNo");
                // Unlike the set-row numbers, 0 is valid here, so the allowed range is 0..sides.
                if (no < 0 || no > figures.sides)
                    add(LintSeverity::Error, "item-side-number", t, t.key(r, key),
                        QStringLiteral("ItemSideNo = %1 вне 0..%2: такой стороны нет ни у одной фигуры")
                            .arg(no)
                            .arg(figures.sides));
            });
        };
        itemSide(setRows, setRowKey);
        itemSide(composites, {"ID", "Item"});
        itemSide(strikes, {"CatalogID", "Key"});
        itemSide(accessories, {"CatalogID", "AccessoryID", "Key"});
        itemSide(covers, {"CatalogID", "Color", "AccessoryID"});
    }

    // Candidate articles compare some fields with one value of the sash
    // (only where the element's flag asks for it): a value no sash can
    // have is never found.
    void articleValues()
    {
        QHash<QString, int> flagRow;
        // Maps an element ID to its row so its Check and Has flags can be read. With duplicate IDs
        // the last row wins.
        elements.each([&](int r) { flagRow.insert(elements.text(r, "ID"), r); });
        struct Value
        {
            const char *flag, *field, *code, *what;
            const QSet<qint64> &admitted;
        };
        QSet<qint64> directs = hands;
        // 3 is always admitted, even if no main set uses it.
        directs.insert(3); // both hands
        const Value values[] = {
            {"CheckStulpType", "StulpType", "element-article-stulp", "тип штульпа", stulpKinds},
            {"CheckDirect", "Direct", "element-article-direct", "направление основных комплектов или 3", directs},
            {"HasFalzLuft", "FalzLuft", "element-article-rebate", "параметры фальца", rebateValues[0]},
            {"HasFalzSize", "FalzSize", "element-article-rebate", "параметры фальца", rebateValues[1]},
            {"HasFalzPos", "FalzPos", "element-article-rebate", "параметры фальца", rebateValues[2]},
        };
        elementArticles.each([&](int r) {
            const auto element = flagRow.constFind(elementArticles.text(r, "ID"));
            // Articles of unknown elements are skipped here, because references() already reports
            // them as element-article-element.
            if (element == flagRow.cend())
                return;
            for (const Value &v : values) {
                const qint64 value = elementArticles.integer(r, v.field);
                // A value is checked only when the element's flag is 1. Without the flag the field
                // is not compared, and any value passes.
                if (elements.integer(*element, v.flag) == 1 && !v.admitted.contains(value))
                    add(LintSeverity::Error, v.code, elementArticles, elementArticles.key(r, {"ID", "CatalogID", "Key"}),
                        QStringLiteral("%1 = %2: ни один %3 документации не даёт такого значения, артикул не будет найден")
                            .arg(QString::fromLatin1(v.field))
                            .arg(value)
                            .arg(QString::fromUtf8(v.what)));
            }
        });
    }

    // Strike plates and accessories apply to one stulp kind, or to all with 0.
    void attachmentStulpKinds()
    {
        const auto kind = [&](const Rows &t, const char *code, std::initializer_list<const char *> key) {
            t.each([&](int r) {
                const qint64 value = t.integer(r, "StulpType");
                // 0 applies to every kind and passes. Any other value must be one of stulpKinds,
                // which always includes 6.
                if (value != 0 && !stulpKinds.contains(value))
                    add(LintSeverity::Error, code, t, t.key(r, key),
                        QStringLiteral("StulpType = %1: такого типа штульпа нет, строка не применится").arg(value));
            });
        };
        kind(strikes, "strike-stulp", {"CatalogID", "Key"});
        kind(accessories, "accessory-stulp", {"CatalogID", "AccessoryID", "Key"});
    }

    // A strike plate whose element is restricted to a system group applies
    // only to the systems of that group: with none in the system list the
    // row is never used. The selection's own rule decides the match.
    void strikeSystemGroups()
    {
        QHash<QString, qint64> groups; // element ID -> CommonGrp
        elements.each([&](int r) { groups.insert(elements.text(r, "ID"), elements.integer(r, "CommonGrp")); });
        strikes.each([&](int r) {
            const QString element = strikes.text(r, "Item");
            // An element that is unknown or has CommonGrp 0 is unrestricted and skipped.
            const qint32 group = qint32(groups.value(element, 0));
            if (group == 0)
                return;
            // SystemGroupApplies is the selection's own matching rule. The row is reported only
            // when no system in SysList matches it.
            const bool matched = std::any_of(systemIds.cbegin(), systemIds.cend(),
                                             [&](const QString &system) { return SystemGroupApplies(group, system); });
            if (!matched)
                add(LintSeverity::Error, "strike-system-group", strikes, strikes.key(r, {"CatalogID", "Key"}),
                    QStringLiteral("CommonGrp %1 элемента «%2» не подходит ни одной системе, строка не применится")
                        .arg(group)
                        .arg(element));
        });
    }

    // A main set is offered only for sashes its side table fits. Tried: the
    // sashes of every figure whose role the set's sub-group serves, with the
    // limits of its own side rows (and the middles between them) as sizes.
    void setsThatFitNoSash()
    {
        QHash<QString, QList<qint32>> lengths, radii;
        sides.each([&](int r) {
            const QString id = sides.text(r, "ID");
            // Both minimum and maximum limits go into each set's lists. Zero limits are later
            // dropped by sizesBetween.
            lengths[id] << qint32(sides.integer(r, "MinSize")) << qint32(sides.integer(r, "MaxSize"));
            radii[id] << qint32(sides.integer(r, "MinRadius")) << qint32(sides.integer(r, "MaxRadius"));
        });
        sets.each([&](int r) {
            if (!IsMainSetGroup(qint32(sets.integer(r, "Group"))))
                return;
            const QString id = sets.text(r, "ID");
            // A set with no side rows gets no sizes, so no figure is tried and the set is
            // reported.
            if (!fitsSomeSash(id, qint32(sets.integer(r, "SubGroup")), sizesBetween(lengths.value(id)),
                              sizesBetween(radii.value(id))))
                add(LintSeverity::Warning, "set-fits-no-sash", sets, id,
                    QStringLiteral("Основной комплект не подходит ни одной створке восьми фигур при размерах из его "
                                   "таблицы сторон"));
        });
    }

    bool fitsSomeSash(const QString &id, qint32 subGroup, const QList<qint32> &sizes, const QList<qint32> &radii) const
    {
        // A set serves a sash when its SubGroup is one of the main-set subgroups for that
        // arrangement and sash index (0 first, 1 second).
        const auto serves = [&](quint8 arrangement, int sash) {
            const auto groups = MainSetSubGroups(arrangement, sash);
            return std::find(groups.begin(), groups.end(), subGroup) != groups.end();
        };
        TkvfConstruction c;
        // The same construction is rebuilt for each attempt, and only the tested sash is handed to
        // SetFitsSash.
        const auto fits = [&](quint8 kind, qint32 B, qint32 H, qint32 X, qint32 Y, double R, int sash) {
            buildFigure(c, kind, B, H, X, Y, R);
            return SetFitsSash(sash == 0 ? &c.Sash1() : &c.Sash2(), id);
        };
        // Single-sash figures are tried at every width and height drawn from the set's sizes. With
        // n sizes this makes n×n figures, each in up to five forms.
        if (serves(TkvfConstruction::SingleSash, 0)) {
            for (qint32 B : sizes)
                for (qint32 H : sizes) {
                    for (quint8 kind : {0, 5, 6})
                        if (fits(kind, B, H, 0, 0, 0, 0))
                            return true;
                    // A transom height X must lie below the total height H.
                    for (qint32 X : sizes)
                        if (X < H && (fits(3, B, H, X, 0, 0, 0) || fits(4, B, H, X, 0, 0, 0)))
                            return true;
                    // The arch's radius is at least half its width.
                    QList<double> arcs{B / 2.0, double(B)};
                    // B/2 and B are always tried as arch radii. Side-row radii are added only when
                    // they exceed B/2.
                    for (qint32 R : radii)
                        if (R > B / 2.0)
                            arcs << R;
                    // An arch is built only when its rise stays below the height, so the straight
                    // part below it has positive length.
                    for (double R : arcs)
                        if (ChordHeight(R, B) < H && fits(7, B, H, 0, 0, R, 0))
                            return true;
                }
        }
        const struct
        {
            quint8 kind, arrangement;
        } pairs[] = {{1, TkvfConstruction::RightMain}, {2, TkvfConstruction::LeftMain}};
        // Two-sash figures get both sashes the same width W, which makes the total width 2W. Each
        // sash is tested only when the set serves that sash in that arrangement.
        for (const auto &pair : pairs)
            for (int sash : {0, 1})
                if (serves(pair.arrangement, sash))
                    for (qint32 W : sizes)
                        for (qint32 H : sizes)
                            if (fits(pair.kind, 2 * W, H, W, W, 0, sash))
                                return true;
        // Reaching here means no tried size and figure fitted; this is reported as a warning, not
        // an error.
        return false;
    }

    void prices()
    {
        // Every article must name an existing currency, and 0 is not exempt. Price group 0 counts
        // as none.
        numberRef(catalog, {"ID"}, "Currency", currencyIds, false, "article-currency", "Валюта %1 отсутствует в таблице валют");
        numberRef(catalog, {"ID"}, "PriceGrp", priceGroupIds, true, "article-price-group", "Ценовая группа %1 не существует");
        // Virtual articles never reach a composition, so they need no price.
        catalog.each([&](int r) {
            // Only a price of exactly 0 is reported.
            if (catalog.integer(r, "Virtual") == 0 && catalog.number(r, "Price") == 0)
                add(LintSeverity::Warning, "article-no-price", catalog, catalog.key(r, {"ID"}), QStringLiteral("У артикула нет цены"));
        });
    }

    Rows colours, currencies, priceGroups, systems, systemColours, propertyValues, strikeSystems, catalog, materials,
        sets, sides, elements, setRows, elementArticles, strikes, accessories, covers, properties, composites, params;
    QSet<QString> colourIds, systemIds, strikeSystemIds, articleIds, setIds, elementIds;
    QSet<qint64> currencyIds, priceGroupIds, valueIds, materialIds, propKeys;
    QSet<qint64> stulpKinds, hands, rebateValues[3];
    const FigureFacts figures;
    std::vector<LintFinding> found;
};

} // namespace

std::vector<LintFinding> LintCatalog(const TDM &dm)
{
    // The outline test reads the process-wide catalogue.
    if (TDM::instance() != &dm)
        throw Error(QStringLiteral("Проверяется не открытый программой каталог"));
    // A fresh Linter runs every check once and hands back its findings.
    return Linter(dm).run();
}

} // namespace kv
