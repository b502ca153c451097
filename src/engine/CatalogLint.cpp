#include "engine/CatalogLint.h"

#include "core/Data.h"
#include "core/TableData.h"
#include "tools/Errors.h"

#include <QSet>

namespace kv {

QString LintSeverityName(LintSeverity severity)
{
    return severity == LintSeverity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

namespace {

// One table's live rows, read by column name.
class Rows
{
public:
    Rows(const TDM &dm, const char *table) : m_name(QString::fromLatin1(table)), m_data(dm.tableData(m_name))
    {
        if (!m_data || !m_data->isLoaded())
            throw Error(QStringLiteral("Таблица %1 не открыта").arg(m_name));
    }
    const QString &name() const { return m_name; }

    template<typename F> void each(F f) const
    {
        for (int r = 0; r < m_data->rowCount(); ++r)
            if (m_data->isAlive(r))
                f(r);
    }
    QString text(int row, const char *column) const { return m_data->text(col(column), row); }
    qint64 integer(int row, const char *column) const { return qint64(m_data->number(col(column), row)); }
    double number(int row, const char *column) const { return m_data->number(col(column), row); }
    // The row's key: the listed fields joined by ";".
    QString key(int row, std::initializer_list<const char *> columns) const
    {
        QStringList parts;
        for (const char *c : columns) {
            const int i = col(c);
            parts << (m_data->isTextColumn(i) ? m_data->text(i, row) : QString::number(qint64(m_data->number(i, row))));
        }
        return parts.join(QLatin1Char(';'));
    }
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

class Linter
{
public:
    explicit Linter(const TDM &dm)
        : colours(dm, "COLORSET"), currencies(dm, "Currency"), priceGroups(dm, "PriceGrp"), systems(dm, "SysList"),
          systemColours(dm, "SysColor"), propertyValues(dm, "SysProp"), strikeSystems(dm, "SysProf"),
          catalog(dm, "Catalog"), materials(dm, "Material"), sets(dm, "FrnComp"), sides(dm, "FrnSide"),
          elements(dm, "FrnItem"), setRows(dm, "FrnSet"), elementArticles(dm, "FrnArt"), strikes(dm, "FrnSchl"),
          accessories(dm, "FrnDop"), covers(dm, "FrnAbd"), properties(dm, "FrnProp"), composites(dm, "FrnItoI"),
          params(dm, "ParamList")
    {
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
    }

    std::vector<LintFinding> run()
    {
        references();
        unresolvableElements();
        setRowNumbers();
        articleRowRanges();
        sideRows();
        masks();
        prices();
        return std::move(found);
    }

private:
    void add(LintSeverity severity, const char *code, const Rows &t, const QString &key, const QString &message)
    {
        found.push_back({severity, QString::fromLatin1(code), t.name(), key, message});
    }

    // A text reference: empty means none where optional.
    void textRef(const Rows &t, std::initializer_list<const char *> key, const char *column,
                 const QSet<QString> &targets, bool optional, const char *code, const char *message)
    {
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
        t.each([&](int r) {
            const qint64 v = t.integer(r, column);
            if ((zeroIsNone && v == 0) || targets.contains(v))
                return;
            add(LintSeverity::Error, code, t, t.key(r, key), QString::fromUtf8(message).arg(v));
        });
    }

    void references()
    {
        const auto setRowKey = {"ID", "Item", "Key"};
        textRef(setRows, setRowKey, "ID", setIds, false, "set-row-set", "Строка состава ссылается на несуществующий комплект «%1»");
        textRef(setRows, setRowKey, "Item", elementIds, false, "set-row-element", "Элемент «%1» отсутствует в списке элементов");
        textRef(setRows, setRowKey, "UseIfArt", articleIds, true, "set-row-partner-article",
                "Артикул условия UseIfArt «%1» отсутствует в каталоге");
        textRef(sides, {"ID", "Side"}, "ID", setIds, false, "side-set", "Стороны заданы для несуществующего комплекта «%1»");
        textRef(sets, {"ID"}, "SymmetricID", setIds, true, "set-symmetric", "Симметричный комплект «%1» не существует");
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
            const QString key = setRows.key(r, {"ID", "Item", "Key"});
            for (const auto &range : ranges) {
                const double min = setRows.number(r, range[1]), max = setRows.number(r, range[2]);
                if (max > 0 && min > max)
                    add(LintSeverity::Error, "set-row-range", setRows, key,
                        QStringLiteral("Диапазон %1: минимум %2 больше максимума %3, строка не подойдёт ни одной створке")
                            .arg(QString::fromLatin1(range[0]), QString::number(min), QString::number(max)));
            }
            // Counting by a size without a threshold scheme divides by the step.
            const qint64 scale = setRows.integer(r, "ScaleCondition");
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
        sides.each([&](int r) { ++rowsPerSet[sides.text(r, "ID")]; });
        struct Range
        {
            const char *name, *min, *max;
            bool zeroAdmitsNone; // a straight side has radius 0
        };
        static const Range ranges[] = {{"Size", "MinSize", "MaxSize", true},
                                       {"Angle", "MinAngle", "MaxAngle", true},
                                       {"Radius", "MinRadius", "MaxRadius", false}};
        sides.each([&](int r) {
            const QString key = sides.key(r, {"ID", "Side"});
            const qint64 side = sides.integer(r, "Side");
            const int count = rowsPerSet.value(sides.text(r, "ID"));
            if (side < 1 || side > count)
                add(LintSeverity::Error, "side-number", sides, key,
                    QStringLiteral("Номер стороны %1 вне 1..%2: комплект не подойдёт ни одной створке").arg(side).arg(count));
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
        qint64 kindBits = 1 | (1 << 6);
        params.each([&](int r) {
            const qint64 id = params.integer(r, "ID"), kind = params.integer(r, "StulpType");
            if (id >= 300 && id <= 399 && kind >= 0 && kind < 31)
                kindBits |= qint64(1) << kind;
        });
        const auto stulp = [&](const Rows &t, const char *code, std::initializer_list<const char *> key) {
            t.each([&](int r) {
                const qint64 mask = t.integer(r, "StulpType");
                if (mask != 0 && (mask & kindBits) == 0)
                    add(LintSeverity::Error, code, t, t.key(r, key),
                        QStringLiteral("Маска StulpType %1 не допускает ни одного типа штульпа").arg(mask));
            });
        };
        stulp(setRows, "set-row-mask", {"ID", "Item", "Key"});
        stulp(composites, "composite-part-mask", {"ID", "Item"});
        // Arc types: 1 every side, 2 semicircle, 4 segment arc, 8 elliptic arc.
        setRows.each([&](int r) {
            for (const char *field : {"FFR1Type", "FFR2Type"}) {
                const qint64 mask = setRows.integer(r, field);
                if (mask != 0 && (mask & 15) == 0)
                    add(LintSeverity::Error, "set-row-mask", setRows, setRows.key(r, {"ID", "Item", "Key"}),
                        QStringLiteral("Маска %1 %2 не допускает ни одного вида стороны")
                            .arg(QString::fromLatin1(field))
                            .arg(mask));
            }
        });
    }

    void prices()
    {
        numberRef(catalog, {"ID"}, "Currency", currencyIds, false, "article-currency", "Валюта %1 отсутствует в таблице валют");
        numberRef(catalog, {"ID"}, "PriceGrp", priceGroupIds, true, "article-price-group", "Ценовая группа %1 не существует");
        // Virtual articles never reach a composition, so they need no price.
        catalog.each([&](int r) {
            if (catalog.integer(r, "Virtual") == 0 && catalog.number(r, "Price") == 0)
                add(LintSeverity::Warning, "article-no-price", catalog, catalog.key(r, {"ID"}), QStringLiteral("У артикула нет цены"));
        });
    }

    Rows colours, currencies, priceGroups, systems, systemColours, propertyValues, strikeSystems, catalog, materials,
        sets, sides, elements, setRows, elementArticles, strikes, accessories, covers, properties, composites, params;
    QSet<QString> colourIds, systemIds, strikeSystemIds, articleIds, setIds, elementIds;
    QSet<qint64> currencyIds, priceGroupIds, valueIds, materialIds, propKeys;
    std::vector<LintFinding> found;
};

} // namespace

std::vector<LintFinding> LintCatalog(const TDM &dm)
{
    return Linter(dm).run();
}

} // namespace kv
