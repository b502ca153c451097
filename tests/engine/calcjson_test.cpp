// Reading kvf calc positions: defaults of a new position, the figure's linked
// dimensions, and errors that name the field.
#include "EngineTestSupport.h"
#include "engine/CalcJson.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace kv;

namespace {

// QJsonDocument::fromJson gives a null document on bad text, and its object() is then empty.
QJsonObject parse(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// Order values a new position inherits: FurnSys, FalzType, ProfThickness and the sash Dorn 200
// come from here, while a position's own FurnColor wins over SILBER.
PositionDefaults orderDefaults()
{
    PositionDefaults d;
    d.FurnSys = QStringLiteral("1205");
    d.ProfSys = QStringLiteral("PS1");
    d.FurnColor = QStringLiteral("SILBER");
    d.FalzType = 100;
    d.StulpType = 300;
    d.OpenType = 400;
    d.DornType = 200;
    d.ProfWidth = 64;
    d.ProfThickness = 70;
    return d;
}

// The lists the dialogs offer: systems 1205 and 1300, cover colours per
// system, strike-plate system PS1, profile colours, sets A and H, property
// values 121 and 122, currencies 1 and 2 (rebate, dorn, stulp and opening
// codes from the engine tests' parameters).
const char *const kCodes = R"(
INSERT INTO SysList (ID, Name) VALUES ('1205', 'Система'), ('1300', 'Другая');
INSERT INTO SysColor (ID, System) VALUES ('SILBER', '1205'), ('GOLD', '1205'), ('WEISS', '1300');
INSERT INTO SysProf (SchlSysID, FurnSysID, Name) VALUES ('PS1', '1200', 'Планки');
INSERT INTO COLORSET (Color, Name) VALUES ('WEISS', 'Белый'), ('BRAUN', 'Коричневый');
INSERT INTO FrnComp (ID, Name) VALUES ('A', 'Основной'), ('H', 'Ручка');
INSERT INTO SysProp (ID, GroupName, ValueName) VALUES (121, 'Группа', 'Один'), (122, 'Группа', 'Два');
INSERT INTO Currency (ID, Name, Value) VALUES (1, 'руб', 1), (2, 'EUR', 100);
)";

TEST(CalcJson, PositionDefaultsComeFromTheOrderAndTheDialog)
{
    kvtest::Catalogue catalogue(kCodes);
    TkvfConstruction p;
    const PositionInput in = ReadPosition(
        parse(R"({"Shape": {"Kind": 7}, "Sash1": {"MainSet": "A"}, "FurnColor": "GOLD"})"), "Positions[2]", 2,
        orderDefaults(), p);
    // Index 2 becomes PosNo 003, a new position starts with Count 1 and checked, and Shape Kind 7
    // gives the arch set's name.
    EXPECT_EQ(p.PosNo, QStringLiteral("003"));
    EXPECT_EQ(p.PosName, QStringLiteral("Окно: Комплект арка"));
    EXPECT_EQ(p.Count, 1);
    EXPECT_TRUE(p.Checked);
    EXPECT_EQ(p.FurnSys, QStringLiteral("1205"));
    EXPECT_EQ(p.FurnColor, QStringLiteral("GOLD"));
    EXPECT_EQ(p.FalzType, 100);
    EXPECT_EQ(p.ProfThickness, 70.0f);
    EXPECT_EQ(in.First.MainSet, QStringLiteral("A"));
    EXPECT_EQ(in.First.Dorn, 200);
    // With no Sash2 object the second sash stays empty.
    EXPECT_TRUE(in.Second.IsEmpty());
    // Window sizes 700 x 1400, the arch's radius half the width.
    EXPECT_EQ(in.Shape.B, 700);
    EXPECT_EQ(in.Shape.H, 1400);
    EXPECT_EQ(in.Shape.R1, 350.0f);

    // Doors by the settings: door sizes and name.
    PositionDefaults doors;
    doors.ObjectType = 1;
    TkvfConstruction door;
    // ObjectType 1 in the defaults gives Kind 1 the door size 900 x 2100, with X and Y each half
    // the width, 450.
    const PositionInput d = ReadPosition(parse(R"({"Shape": {"Kind": 1}})"), "P", 0, doors, door);
    EXPECT_EQ(door.ObjectType, 1);
    EXPECT_EQ(door.PosName, QStringLiteral("Дверь с порогом: Комплект штульповый"));
    EXPECT_EQ(d.Shape.B, 900);
    EXPECT_EQ(d.Shape.H, 2100);
    EXPECT_EQ(d.Shape.X, 450);
    EXPECT_EQ(d.Shape.Y, 450);
    // A door chosen in a dialog that opened for windows keeps the window sizes.
    TkvfConstruction late;
    // Empty defaults mean a window, so B is 700; the position's own ObjectType 1 changes only the
    // name, and without a Shape the set is the standard one.
    const PositionInput l = ReadPosition(parse(R"({"ObjectType": 1})"), "P", 0, {}, late);
    EXPECT_EQ(late.PosName, QStringLiteral("Дверь с порогом: Комплект стандартный"));
    EXPECT_EQ(l.Shape.B, 700);
}

TEST(CalcJson, LinkedDimensionsOfTheFigures)
{
    // Linked values as the cases expect them. Kind 1 halves B into X and Y. Kind 2 keeps the given
    // X or Y and makes the other B minus it (1500 - 600 = 900, 1500 - 400 = 1100), and values that
    // are given stand. Kinds 3 and 4 take X as half of H unless it is given, and Kind 0 clears X,
    // Y and R.
    struct Case
    {
        const char *shape;
        // x, y and r are the linked values the shape should hold after reading.
        qint32 x, y;
        float r;
    } cases[] = {
        {R"({"Kind": 1, "B": 1500})", 750, 750, 0},
        {R"({"Kind": 2, "B": 1500, "X": 600})", 600, 900, 0},
        {R"({"Kind": 2, "B": 1500, "Y": 400})", 1100, 400, 0},
        {R"({"Kind": 1, "B": 1500, "X": 700, "Y": 700})", 700, 700, 0},
        {R"({"Kind": 3, "H": 1000})", 500, 0, 0},
        {R"({"Kind": 4, "H": 1000, "X": 300})", 300, 0, 0},
        {R"({"Kind": 0, "X": 300, "Y": 5, "R": 9})", 0, 0, 0},
        {R"({"Kind": 7, "B": 1000, "R": 700})", 210, 0, 700},
        {R"({"Kind": 7, "B": 1000, "X": 300})", 300, 0, 566.66666667f},
        {R"({"Kind": 7, "B": 1000, "X": 600})", 500, 0, 500},
        {R"({"Kind": 7, "B": 1000, "R": 400})", 0, 0, 500},
    };
    // For Kind 7 the numbers fit an arc over chord B. R 700 gives X = 700 - sqrt(700² - 500²) ≈
    // 210, and X 300 gives R = (300² + 500²) / 600 ≈ 566.67. An X above half of B is cut to 500
    // with R 500, and an R below half of B is raised to 500 with X 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        TkvfConstruction p;
        const QByteArray json = QByteArray(R"({"Shape": )") + c.shape + "}";
        const PositionInput in = ReadPosition(QJsonDocument::fromJson(json).object(), "P", 0, {}, p);
        EXPECT_EQ(in.Shape.X, c.x);
        EXPECT_EQ(in.Shape.Y, c.y);
        EXPECT_FLOAT_EQ(in.Shape.R1, c.r);
        // Every case expects the second radius to equal the first.
        EXPECT_EQ(in.Shape.R2, in.Shape.R1);
    }
}

// The prefix passed to ReadPosition heads every field path in the messages. Types are strict: the
// string "0" for Kind, 10.5 for B and "64" for ProfWidth are refused. The ranges are Kind 0 to 7,
// B 1 to 100000 and Count 0 to 99999, and keys are matched with case, so Mainset is unknown.
TEST(CalcJson, ErrorsNameTheField)
{
    kvtest::Catalogue catalogue(kCodes);
    struct Case
    {
        const char *json;
        const char *text;
    } cases[] = {
        {R"({"Shape": {"Kind": "0"}})", "Неверное значение поля [Positions[1].Shape.Kind]: ожидается целое число от 0 до 7"},
        {R"({"Shape": {"Kind": 8}})", "Неверное значение поля [Positions[1].Shape.Kind]: ожидается целое число от 0 до 7"},
        {R"({"Shape": {"B": 10.5}})", "Неверное значение поля [Positions[1].Shape.B]: ожидается целое число от 1 до 100000"},
        {R"({"Count": -1})", "Неверное значение поля [Positions[1].Count]: ожидается целое число от 0 до 99999"},
        {R"({"PosNo": 7})", "Неверное значение поля [Positions[1].PosNo]: ожидается строка"},
        {R"({"Checked": 1})", "Неверное значение поля [Positions[1].Checked]: ожидается true или false"},
        {R"({"Sash1": []})", "Неверное значение поля [Positions[1].Sash1]: ожидается объект"},
        {R"({"Sash1": {"Properties": ["0=121", 5]}})",
         "Неверное значение поля [Positions[1].Sash1.Properties]: ожидается массив строк"},
        {R"({"Sash2": {"Mainset": "A"}})", "Неизвестное поле [Positions[1].Sash2.Mainset]"},
        {R"({"Shape": {"Kind": 0, "Radius": 5}})", "Неизвестное поле [Positions[1].Shape.Radius]"},
        {R"({"ProfWidth": "64"})", "Неверное значение поля [Positions[1].ProfWidth]: ожидается число"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        TkvfConstruction p;
        EXPECT_EQ(kvtest::errorText([&] { ReadPosition(parse(c.json), "Positions[1]", 1, {}, p); }),
                  QString::fromUtf8(c.text));
    }
}

// A complete order whose every code is in the catalogue; the cases below
// change one field each.
const char *const kValidOrder = R"({
  "ProfSys": "PS1", "InnerColor": "BRAUN", "OuterColor": "WEISS", "FurnSys": "1205", "FurnColor": "GOLD",
  "Handle": "H", "FalzType": 100, "DornType": 200, "StulpType": 300, "OpenType": 400, "Currency": 1,
  "PriceGroupNo": 9, "Rates": [{"ID": 1, "Rate": 1}, {"ID": 2, "Rate": 98.5}],
  "Positions": [
    {"FurnSys": "1300", "FurnColor": "WEISS", "ProfSys": "PS1", "FalzType": 101, "StulpType": 301, "OpenType": 401,
     "Shape": {"Kind": 1},
     "Sash1": {"MainSet": "A", "Handle": "H", "HingeSet": "", "Dorn": 201, "Properties": ["0=121", "6=122", "1=0121"],
               "AdditionalSets": ["A", "H"]},
     "Sash2": {"MainSet": "A"}}
  ]
})";

QJsonObject withField(const QString &path, const QJsonValue &value)
{
    // path: "Field" of the header, "0.Field" of the first position, "0.Sash1.Field" of its sash.
    QJsonObject order = parse(kValidOrder);
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() == 1) {
        order[parts[0]] = value;
        return order;
    }
    QJsonArray positions = order[QStringLiteral("Positions")].toArray();
    // The index must exist in kValidOrder, which has one position, so the paths here use 0.
    QJsonObject position = positions[parts[0].toInt()].toObject();
    if (parts.size() == 2) {
        position[parts[1]] = value;
    } else {
        QJsonObject sash = position[parts[1]].toObject();
        sash[parts[2]] = value;
        // QJsonArray and QJsonObject hold copies, so each changed level is written back into its
        // parent: sash into position, position into the array, the array into the order. Skipping
        // one loses the change.
        position[parts[1]] = sash;
    }
    positions[parts[0].toInt()] = position;
    order[QStringLiteral("Positions")] = positions;
    return order;
}

// Reads a whole order into a throwaway TkvfOrder and returns the error text, empty when the order
// is accepted.
QString readError(const QJsonObject &json)
{
    return kvtest::errorText([&] {
        TkvfOrder order;
        ReadOrder(json, order);
    });
}

TEST(CalcJson, CodesComeFromTheCatalogueLists)
{
    kvtest::Catalogue catalogue(kCodes);
    TkvfOrder order;
    const OrderInput in = ReadOrder(parse(kValidOrder), order);
    ASSERT_EQ(in.Positions.size(), 1u);
    // The position's FurnColor WEISS passes because the position's own FurnSys 1300 lists it,
    // though the header's 1205 does not.
    EXPECT_EQ(order.Position(0).FurnColor, QStringLiteral("WEISS"));
    // Property lines are kept as written, so 1=0121 keeps its leading zero.
    EXPECT_EQ(in.Positions[0].First.Properties, (QStringList{"0=121", "6=122", "1=0121"}));

    // Fields the dialogs can clear may be empty (or 0 for the stulp type).
    const struct
    {
        const char *path;
        // The value replaces the field at path; "" and 0 stand for a cleared choice.
        QJsonValue value;
    } clearable[] = {
        {"ProfSys", ""}, {"Handle", ""}, {"StulpType", 0}, {"0.ProfSys", ""}, {"0.StulpType", 0},
        {"0.Sash1.MainSet", ""}, {"0.Sash1.Latch", ""}, {"0.Sash1.Properties", QJsonArray()},
    };
    for (const auto &c : clearable) {
        SCOPED_TRACE(c.path);
        // Each path is changed alone in the otherwise valid order, so an empty text shows that
        // this exact field may be cleared.
        EXPECT_EQ(readError(withField(QString::fromLatin1(c.path), c.value)), QString());
    }
}

// The cases show the rules. Codes match with case (weiss, ps1, a). FurnColor is checked against
// the system of its own level, 1205 in the header and 1300 in the position. Rates need an ID, a
// known currency, no repeated ID and a rate above 0.
TEST(CalcJson, CodesNotInTheCatalogueAreRefusedByFieldAndValue)
{
    kvtest::Catalogue catalogue(kCodes);
    const QJsonArray oneRate{QJsonObject{{"ID", 1}, {"Rate", 1}}};
    const struct
    {
        const char *path;
        QJsonValue value;
        // The part after the common prefix: field path, value and reason.
        const char *text;
    } cases[] = {
        {"FurnSys", "1250", "[FurnSys]: [1250] нет в справочнике систем фурнитуры"},
        {"FurnSys", "", "[FurnSys]: [] нет в справочнике систем фурнитуры"},
        {"ProfSys", "PS2", "[ProfSys]: [PS2] нет в справочнике систем ответных планок"},
        {"InnerColor", "WEIS", "[InnerColor]: [WEIS] нет в справочнике цветов"},
        {"OuterColor", "weiss", "[OuterColor]: [weiss] нет в справочнике цветов"},
        // A colour of another system is not offered for this one.
        {"FurnColor", "WEISS", "[FurnColor]: [WEISS] нет среди цветов накладок системы [1205]"},
        {"Handle", "X", "[Handle]: [X] нет в справочнике комплектов фурнитуры"},
        // Codes outside a list's range are not in it, though ParamList has them.
        {"FalzType", 200, "[FalzType]: [200] нет в справочнике параметров фальца"},
        {"DornType", 100, "[DornType]: [100] нет в справочнике дорнмассов"},
        {"DornType", 0, "[DornType]: [0] нет в справочнике дорнмассов"},
        {"StulpType", 400, "[StulpType]: [400] нет в справочнике типов штульпа"},
        {"OpenType", 0, "[OpenType]: [0] нет в справочнике типов створки"},
        {"Currency", 3, "[Currency]: [3] нет в справочнике валют"},
        {"PriceGroupNo", 10, "[PriceGroupNo]: ожидается целое число от 0 до 9"},
        {"0.FurnSys", "1206", "[Positions[0].FurnSys]: [1206] нет в справочнике систем фурнитуры"},
        {"0.ProfSys", "ps1", "[Positions[0].ProfSys]: [ps1] нет в справочнике систем ответных планок"},
        {"0.FurnColor", "GOLD", "[Positions[0].FurnColor]: [GOLD] нет среди цветов накладок системы [1300]"},
        {"0.FalzType", 0, "[Positions[0].FalzType]: [0] нет в справочнике параметров фальца"},
        {"0.StulpType", 302, "[Positions[0].StulpType]: [302] нет в справочнике типов штульпа"},
        {"0.OpenType", 403, "[Positions[0].OpenType]: [403] нет в справочнике типов створки"},
        {"0.Sash1.MainSet", "B", "[Positions[0].Sash1.MainSet]: [B] нет в справочнике комплектов фурнитуры"},
        {"0.Sash1.Latch", "a", "[Positions[0].Sash1.Latch]: [a] нет в справочнике комплектов фурнитуры"},
        {"0.Sash2.HingeSet", "HH", "[Positions[0].Sash2.HingeSet]: [HH] нет в справочнике комплектов фурнитуры"},
        {"0.Sash1.Dorn", 199, "[Positions[0].Sash1.Dorn]: [199] нет в справочнике дорнмассов"},
        {"0.Sash1.AdditionalSets", QJsonArray{"A", "Z"},
         "[Positions[0].Sash1.AdditionalSets[1]]: [Z] нет в справочнике комплектов фурнитуры"},
        {"0.Sash1.AdditionalSets", QJsonArray{""},
         "[Positions[0].Sash1.AdditionalSets[0]]: [] нет в справочнике комплектов фурнитуры"},
        {"Rates", QJsonArray{QJsonObject{{"ID", 1}, {"Rate", 1}}, QJsonObject{{"ID", 7}, {"Rate", 1}}},
         "[Rates[1].ID]: [7] нет в справочнике валют"},
        {"Rates", QJsonArray{QJsonObject{{"ID", 1}, {"Rate", 1}}, QJsonObject{{"ID", 1}, {"Rate", 2}}},
         "[Rates[1].ID]: [1] повторяется: курс этой валюты уже задан"},
        {"Rates", QJsonArray{QJsonObject{{"ID", 2}, {"Rate", -98.5}}},
         "[Rates[0].Rate]: [-98.5] не годится: курс должен быть больше 0"},
        {"Rates", QJsonArray{QJsonObject{{"ID", 2}, {"Rate", 0}}},
         "[Rates[0].Rate]: [0] не годится: курс должен быть больше 0"},
        {"Rates", QJsonArray{QJsonObject{{"Rate", 1}}}, "[Rates[0].ID]: ожидается код валюты"},
        {"Rates", QJsonArray{QJsonObject{{"ID", 2}}}, "[Rates[0].Rate]: ожидается курс больше 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        // Every message is the common prefix, the field path in brackets and, for code checks, the
        // refused value in brackets. Header fields are bare, position fields go through
        // Positions[0], and array entries carry their index, as in AdditionalSets[1].
        EXPECT_EQ(readError(withField(QString::fromLatin1(c.path), c.value)),
                  QStringLiteral("Неверное значение поля ") + QString::fromUtf8(c.text));
    }
}

TEST(CalcJson, PropertyLinesNeedTheirFormAndAKnownValue)
{
    kvtest::Catalogue catalogue(kCodes);
    const struct
    {
        const char *line;
        const char *reason; // nullptr: accepted
    } cases[] = {
        {"0=121", nullptr},
        {"6=122", nullptr},
        {"abc", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"=5", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=12x", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"7=121", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"10=121", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0 = 121", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=-121", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=2147483648", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=2147483647", "нет в справочнике свойств"},
        {"", "не строка свойства вида категория=ID (категория от 0 до 6)"},
        {"0=123", "нет в справочнике свойств"},
        {"2=12", "нет в справочнике свойств"},
    };
    // Each line is tested in Sash2, a sash the valid order gives only a MainSet.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QJsonArray lines{"0=121", QString::fromUtf8(c.line)};
        const QString error = readError(withField(QStringLiteral("0.Sash2.Properties"), lines));
        if (!c.reason)
            EXPECT_EQ(error, QString());
        else
            EXPECT_EQ(error, QStringLiteral("Неверное значение поля [Positions[0].Sash2.Properties[1]]: [%1] %2")
                                 .arg(QString::fromUtf8(c.line), QString::fromUtf8(c.reason)));
    }
}

} // namespace
