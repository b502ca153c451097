/*
 * Edits the fittings choice of a construction, a position with one or two sashes, on three tabs:
 * main choices with a property inspector, additional sets, and the specification item list. The
 * two sashes each have a TSashChoice record in m_choice. The controls show only the current sash,
 * so StoreControls saves them into its record before anything reads the records, and RestoreRecord
 * loads a record back into them. Each change to a choice redraws a separate preview copy of the
 * construction. Apply writes the choice into the real construction and restores it from a backup
 * when that fails. Opening the item list recalculates it unless NoRecalcCheck keeps hand-edited
 * items, and those edits go through an undo stack.
 */
#include "fittings/SetFurn.h"
#include "fittings/SpecEditCommand.h"
#include "fittings/ExplainDlg.h"
#include "engine/SelectionTrace.h"
#include "windows/ScreenFit.h"
#include "windows/TabOrder.h"

#include "core/Data.h"
#include "core/Setup.h"
#include "engine/ArticleResolution.h"
#include "engine/CatalogLookups.h"
#include "engine/CatalogPricing.h"
#include "engine/FittingsOffer.h"
#include "fittings/ButtonBox.h"
#include "fittings/ChgFurn.h"
#include "fittings/KVSelectComplect.h"
#include "model/Order.h"
#include "tools/Errors.h"
#include "tools/Messages.h"
#include "tools/SpecStream.h"
#include "tools/WaitCursor.h"
#include "windows/DBLookupCombo.h"
#include "windows/DisplayFormats.h"
#include "windows/NumEdit.h"
#include "windows/OrderForm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace kv {

// FillComplectList shows this text in place of the name of an additional set whose ID FindSetName
// cannot resolve.
const QString TSetFurnDlg::UnknownSetText = QStringLiteral("------ НЕИЗВЕСТНЫЙ КОМПЛЕКТ: ПРОВЕРЬТЕ ДАННЫЕ ------");
// AskRecalculation asks this when hand-edited items are kept but the choice shown differs from the
// last one applied.
const QString TSetFurnDlg::ChangedChoiceQuestion =
    QStringLiteral("Выбор фурнитуры изменен после ручной правки спецификации.\r\n"
                   "Пересчитать спецификацию по новому выбору? Ручные изменения будут потеряны.");

namespace {

// Top rows are created in category order, so TopRow can find category i as top-level item i
// without reading TagRole.
constexpr int TagRole = Qt::UserRole;         // top rows: category; child rows: property group key
constexpr int NamesRole = Qt::UserRole + 1;   // child rows: value names of the pick list
constexpr int IdsRole = Qt::UserRole + 2;     // child rows: SysProp IDs of the pick list
constexpr int ChildRole = Qt::UserRole + 3;   // marks child rows

// Index i must match slot i of m_components (main set, handle, hinges, lock, cylinder, closer,
// latches), because top row i holds the properties of the component chosen in slot i.
const char *const kTopCaptions[7] = {"Свойства комплекта", "Свойства ручки",   "Свойства петель",
                                     "Свойства замка",     "Свойства цилиндра", "Свойства доводчика",
                                     "Свойства шпингалетов"};

// Anything that does not parse as an integer after trimming counts as 0. For example " 42 " gives
// 42, while "" or "12a" gives 0. Zero is also the "no key" value that keyOrNone maps to an empty
// variant.
qint32 toIntOr0(const QVariant &v)
{
    bool ok = false;
    const qint32 n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// An edit whose text makes asFloat throw an Error counts as 0.
float floatOr0(TNumEdit *e)
{
    try {
        return float(e->asFloat());
    } catch (const Error &) {
        return 0.0f;
    }
}

// Every field of the record is compared, including the property lines and additional sets as
// ordered lists. The same sets in another order count as a change.
bool sameChoice(const TSashChoice &a, const TSashChoice &b)
{
    return a.MainSet == b.MainSet && a.HingeSet == b.HingeSet && a.Handle == b.Handle && a.Lock == b.Lock
        && a.Cylinder == b.Cylinder && a.Closer == b.Closer && a.Latch == b.Latch
        && a.OwnHandleHeight == b.OwnHandleHeight && a.HandleHeight == b.HandleHeight && a.Dorn == b.Dorn
        && a.Properties == b.Properties && a.AdditionalSets == b.AdditionalSets;
}

// Maps "no value" (0 or an empty string) to a null QVariant, the form that setKey is given for an
// empty slot throughout this dialog.
QVariant keyOrNone(qint32 v) { return v ? QVariant(v) : QVariant(); }
QVariant keyOrNone(const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); }

// The label's buddy takes the focus when the label's mnemonic is used.
QLabel *caption(const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// The main set and the handle stand out: bold on a light background.
void markComponent(QComboBox *c)
{
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    QPalette p = c->palette();
    p.setColor(QPalette::Button, QColor(255, 255, 204));
    p.setColor(QPalette::Base, QColor(255, 255, 204));
    c->setPalette(p);
}

// Bold and a fifth larger: the rebate size and the total.
QFont emphasised(QFont f)
{
    f.setBold(true);
    // For example, a 10 pt font becomes 12 pt bold.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    return f;
}

} // namespace

TSetFurnDlg::TSetFurnDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Фурнитура"));
    setSizeGripEnabled(true);

    // A replaceable hook. By default it opens the set chooser over DS_FrnComp, keyed by ID and
    // showing Name. It gives false on cancel and otherwise writes the chosen ID into id.
    // AddComplect calls it only when the hook is set.
    chooseSet = [this](QString &id) {
        TSelectComplectDlg dlg(this);
        if (!dlg.Execute(DM().DS_FrnComp, QStringLiteral("ID"), QString(), 0, 0, QString(),
                         {QStringLiteral("Name")}))
            return false;
        id = dlg.resultText();
        return true;
    };
    // A replaceable hook that edits item values in place. AddArticle and EditArticle act only when
    // it returns true with a non-empty article.
    changeItem = [this](FurnItemValues &v) {
        TChangeFurnDlg dlg(this);
        return dlg.Execute(v);
    };

    // Each tab switch reaches PageChanged, which recalculates the item list when its page is
    // entered.
    PC = new QTabWidget;
    PC->addTab(BuildMainPage(), QStringLiteral("Основной комплект"));
    PC->addTab(BuildAdditionalPage(), QStringLiteral("Доп. комплектация"));
    PC->addTab(BuildItemListPage(), QStringLiteral("Спецификация"));
    connect(PC, &QTabWidget::currentChanged, this, [this](int i) { PageChanged(i); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PC, 1);
    layout->addLayout(BuildButtonBar());
    // Only a button inside the dialog becomes its default button.
    OkBut->setDefault(true);
    resize(1280, 720);
    // Must run after the Build* calls, because it connects and installs filters on the widgets
    // they create.
    ConnectReactions();
}

// ------------------------------------------------------------ page 1

QGroupBox *TSetFurnDlg::BuildSystemBox()
{
    TDM &dm = DM();
    PosNoEdit = new QLineEdit;
    NumEdit = new TNumEdit(TNumEdit::nsInteger, 5);
    FurnSysCombo = new TDBLookupCombo(&dm.T_SysList, QStringLiteral("ID"), QStringLiteral("Name"));
    FurnSysCombo->setMaxVisibleItems(30);
    ProfSysCombo = new TDBLookupCombo(&dm.T_SysProf, QStringLiteral("SchlSysID"), QStringLiteral("Name"));
    ColorCombo = new TDBLookupCombo(&dm.T_SysColor, QStringLiteral("ID"), QStringLiteral("ColorName"));
    for (TDBLookupCombo *c : {FurnSysCombo, ProfSysCombo, ColorCombo})
        c->fill(false);

    auto *box = new QGroupBox(QStringLiteral("Система"));
    auto *g = new QGridLayout(box);
    // r is the grid row. The label is placed at r and the field at r++, so each pair shares a row
    // before the next one starts.
    int r = 0;
    g->addWidget(caption(QStringLiteral("Позиция №"), PosNoEdit), r, 0);
    auto *posRow = new QHBoxLayout;
    posRow->addWidget(PosNoEdit, 1);
    posRow->addWidget(caption(QStringLiteral("Кол-во, комп."), NumEdit));
    posRow->addWidget(NumEdit);
    NumEdit->setMaximumWidth(70);
    g->addLayout(posRow, r++, 1);
    g->addWidget(caption(QStringLiteral("Фурнитура: "), FurnSysCombo), r, 0);
    g->addWidget(FurnSysCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Отв. планка:"), ProfSysCombo), r, 0);
    g->addWidget(ProfSysCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Цвет накладок: "), ColorCombo), r, 0);
    g->addWidget(ColorCombo, r++, 1);
    g->setColumnStretch(1, 1);
    return box;
}

QGroupBox *TSetFurnDlg::BuildProfileBox()
{
    TDM &dm = DM();
    FalzCombo = new TDBLookupCombo(&dm.T_FalzList, QStringLiteral("ID"), QStringLiteral("Name"));
    DornCombo = new TDBLookupCombo(&dm.T_DornList, QStringLiteral("ID"), QStringLiteral("Name"));
    StulpTypeCombo = new TDBLookupCombo(&dm.T_StulpList, QStringLiteral("ID"), QStringLiteral("Name"), true);
    OpenTypeCombo = new TDBLookupCombo(&dm.T_OpenList, QStringLiteral("ID"), QStringLiteral("Name"));
    WidthEdit = new TNumEdit(TNumEdit::nsFloat, 5, 1);
    ThicknessEdit = new TNumEdit(TNumEdit::nsFloat, 5, 1);
    for (TDBLookupCombo *c : {FalzCombo, DornCombo, StulpTypeCombo, OpenTypeCombo})
        c->fill(false);

    auto *box = new QGroupBox(QStringLiteral("Профиль"));
    auto *g = new QGridLayout(box);
    int r = 0;
    g->addWidget(caption(QStringLiteral("Фальц: "), FalzCombo), r, 0);
    g->addWidget(FalzCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Дорнмасс: "), DornCombo), r, 0);
    g->addWidget(DornCombo, r++, 1);
    StulpTypeLabel = caption(QStringLiteral("Тип штульпа: "), StulpTypeCombo);
    g->addWidget(StulpTypeLabel, r, 0);
    g->addWidget(StulpTypeCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Тип створки: "), OpenTypeCombo), r, 0);
    g->addWidget(OpenTypeCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Ширина профиля:"), WidthEdit), r, 0);
    g->addWidget(WidthEdit, r++, 1);
    g->addWidget(caption(QStringLiteral("Толщина профиля:"), ThicknessEdit), r, 0);
    g->addWidget(ThicknessEdit, r++, 1);
    g->setColumnStretch(1, 1);
    return box;
}

QGroupBox *TSetFurnDlg::BuildComponentsBox()
{
    TDM &dm = DM();
    // All seven component slots look up T_FrnComp by ID and show Name. Only the height of the open
    // list differs: 22 rows for hinges, 20 for the rest.
    auto component = [&dm](int rows) {
        auto *c = new TDBLookupCombo(&dm.T_FrnComp, QStringLiteral("ID"), QStringLiteral("Name"), true);
        c->setMaxVisibleItems(rows);
        // Long names shorten in the middle and show whole in the open list and the tool tip.
        c->setMinimumContentsLength(12);
        return c;
    };
    ComplectCombo = component(20);
    HandleCombo = component(20);
    HingeCombo = component(22);
    LockCombo = component(20);
    CylinderCombo = component(20);
    DriveCombo = component(20);
    LatchCombo = component(20);
    markComponent(ComplectCombo);
    markComponent(HandleCombo);
    // The index of each combo here is the category number used everywhere else: offer queries,
    // inspector top rows, property lines "category=id", and the TkvfFurnComp category constants.
    // The order must not change.
    m_components = {ComplectCombo, HandleCombo, HingeCombo, LockCombo, CylinderCombo, DriveCombo, LatchCombo};
    UserDefineHeightCheck = new QCheckBox(QStringLiteral("Определить свою высоту ручки"));
    UserDefineHeightEdit = new TNumEdit(TNumEdit::nsInteger, 5);
    UserDefineHeightEdit->setMaximumWidth(80);

    auto *box = new QGroupBox(QStringLiteral("Комплектация створки"));
    auto *g = new QGridLayout(box);
    int r = 0;
    g->addWidget(caption(QStringLiteral("Осн. комплект"), ComplectCombo), r, 0);
    g->addWidget(ComplectCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Ручка"), HandleCombo), r, 0);
    g->addWidget(HandleCombo, r++, 1);
    auto *own = new QHBoxLayout;
    own->addWidget(UserDefineHeightCheck);
    own->addWidget(UserDefineHeightEdit);
    own->addStretch();
    g->addLayout(own, r++, 1);
    g->addWidget(caption(QStringLiteral("Комплект петель"), HingeCombo), r, 0);
    g->addWidget(HingeCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Замок дверной"), LockCombo), r, 0);
    g->addWidget(LockCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Цилиндр"), CylinderCombo), r, 0);
    g->addWidget(CylinderCombo, r++, 1);
    g->addWidget(caption(QStringLiteral("Доводчик"), DriveCombo), r, 0);
    g->addWidget(DriveCombo, r++, 1);
    LatchLabel = caption(QStringLiteral("Шпингалеты"), LatchCombo);
    g->addWidget(LatchLabel, r, 0);
    g->addWidget(LatchCombo, r++, 1);
    g->setColumnStretch(1, 1);
    return box;
}

QTreeWidget *TSetFurnDlg::BuildInspector()
{
    DI = new QTreeWidget;
    DI->setColumnCount(2);
    DI->setHeaderLabels({QStringLiteral("Свойство"), QStringLiteral("Значение")});
    DI->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DI->header()->setStretchLastSection(true);
    DI->setRootIsDecorated(true);
    DI->setMinimumHeight(160);
    // Seven top rows, one per component slot, each tagged with its index. Their children are added
    // later by LoadProperties.
    for (int i = 0; i < 7; ++i) {
        auto *top = new QTreeWidgetItem(DI);
        top->setText(0, QString::fromUtf8(kTopCaptions[i]));
        top->setData(0, TagRole, i);
        top->setFirstColumnSpanned(true);
        QFont f = top->font(0);
        f.setBold(true);
        top->setFont(0, f);
    }
    return DI;
}

QGroupBox *TSetFurnDlg::BuildSashBox()
{
    ShowLabel = new QLabel(QStringLiteral("ПОКАЗАТЬ:"));
    LeftFlugelRadio = new QRadioButton(QStringLiteral("Левая створка"));
    RightFlugelRadio = new QRadioButton(QStringLiteral("Правая створка"));
    // Qt refuses to uncheck an auto-exclusive radio button. Open must leave both buttons unchecked
    // for a one-sash position, and Open and SwitchSash set the pair explicitly.
    LeftFlugelRadio->setAutoExclusive(false);
    RightFlugelRadio->setAutoExclusive(false);
    // Stays "0 x 0" until ShowRebateSize writes the current sash's rebate size.
    FalzSizeLab = new QLabel(QStringLiteral("0 x 0"));
    FalzSizeLab->setFont(emphasised(FalzSizeLab->font()));

    auto *box = new QGroupBox;
    auto *g = new QGridLayout(box);
    g->addWidget(ShowLabel, 0, 0);
    g->addWidget(LeftFlugelRadio, 1, 0);
    g->addWidget(RightFlugelRadio, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("РАЗМЕР")), 0, 1, Qt::AlignRight);
    g->addWidget(FalzSizeLab, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QWidget *TSetFurnDlg::BuildMainPage()
{
    QGroupBox *profile = BuildProfileBox();
    QGroupBox *system = BuildSystemBox();
    QGroupBox *components = BuildComponentsBox();
    QGroupBox *sash = BuildSashBox();
    PaintBox = new TPositionView;
    PaintBox->setMinimumSize(220, 220);
    PaintBox->setAutoFillBackground(true);
    QPalette white = PaintBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    PaintBox->setPalette(white);

    auto *left = new QVBoxLayout;
    left->addWidget(system);
    left->addWidget(profile);
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(components);
    middle->addWidget(BuildInspector(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(sash);
    right->addWidget(PaintBox, 1);

    auto *page = new QWidget;
    auto *p = new QHBoxLayout(page);
    // Stretch factors 4:5:3 split the spare width. For example, 1200 spare pixels give about 400,
    // 500 and 300.
    p->addLayout(left, 4);
    p->addLayout(middle, 5);
    p->addLayout(right, 3);
    return page;
}

// ------------------------------------------------------------ pages 2 and 3

QWidget *TSetFurnDlg::BuildAdditionalPage()
{
    ComplectList = new QTableWidget(0, 3);
    ComplectList->setHorizontalHeaderLabels({QString(), QStringLiteral("№"), QStringLiteral("Наименование")});
    ComplectList->setColumnHidden(0, true); // the grid's indicator column, never shown
    ComplectList->setColumnWidth(1, 50);
    ComplectList->horizontalHeader()->setStretchLastSection(true);
    ComplectList->verticalHeader()->setVisible(false);
    ComplectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ComplectList->setSelectionMode(QAbstractItemView::SingleSelection);
    ComplectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The Insert and Delete keys of this list are handled in eventFilter.
    ComplectList->installEventFilter(this);
    AddComplectBut = new QPushButton(QStringLiteral("Добавить"));
    DeleteComplectBut = new QPushButton(QStringLiteral("Удалить"));

    auto *page = new QWidget;
    auto *p = new QVBoxLayout(page);
    p->addWidget(ComplectList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddComplectBut);
    buttons->addWidget(DeleteComplectBut);
    buttons->addStretch();
    p->addLayout(buttons);
    return page;
}

QWidget *TSetFurnDlg::BuildItemListPage()
{
    ItemList = new QTableWidget(0, 12);
    ItemList->setHorizontalHeaderLabels({QString(), QStringLiteral("№"), QStringLiteral("Артикул #1"),
                                         QStringLiteral("Артикул #2"), QStringLiteral("Длина, мм"),
                                         QStringLiteral("Сторона №"), QStringLiteral("Кол."),
                                         QStringLiteral("Наименование"), QStringLiteral("Цена"),
                                         QStringLiteral("Стоимость"), QStringLiteral("Комплект"),
                                         QStringLiteral("Комментарий")});
    // Column 0 is hidden right after, so its width of 1 never shows.
    const int widths[12] = {1, 34, 100, 90, 72, 80, 40, 290, 85, 95, 110, 160};
    for (int c = 0; c < 12; ++c)
        ItemList->setColumnWidth(c, widths[c]);
    ItemList->setColumnHidden(0, true);
    // The name takes what the fixed columns leave, so the list needs no
    // horizontal scrolling at the default size.
    ItemList->horizontalHeader()->setStretchLastSection(false);
    ItemList->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    ItemList->verticalHeader()->setVisible(false);
    // Rows are six pixels taller than a line of the font.
    ItemList->verticalHeader()->setDefaultSectionSize(ItemList->fontMetrics().height() + 6);
    ItemList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ItemList->setSelectionMode(QAbstractItemView::SingleSelection);
    ItemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CalcLabel = new QLabel(QStringLiteral("Расчет комплекта фурнитуры..."));
    CalcLabel->setAlignment(Qt::AlignCenter);
    // During a recalculation PageChanged shows CalcLabel in place of the list, and then switches
    // back.
    SpecStack = new QStackedWidget;
    SpecStack->addWidget(ItemList);
    SpecStack->addWidget(CalcLabel);
    const QFont big = emphasised(font());
    // Starts at zero in the same four-decimal format that FillItemList writes the total in.
    TotalLabel = new QLabel(FormatFixed(0, 4));
    TotalLabel->setFrameShape(QFrame::Panel);
    TotalLabel->setFrameShadow(QFrame::Sunken);
    TotalLabel->setMinimumWidth(120);
    TotalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalLabel->setFont(big);
    AddArticleBut = new QPushButton(QStringLiteral("Добавить"));
    EditArticleBut = new QPushButton(QStringLiteral("Изменить"));
    DeleteArticleBut = new QPushButton(QStringLiteral("Удалить"));
    WhyBut = new QPushButton(QStringLiteral("Почему?"));
    WhyBut->setToolTip(QStringLiteral("Как получен выбранный элемент и какие строки документации створки отброшены"));
    // The same explanation as WhyBut, offered in the list's context menu. ActionsContextMenu
    // builds that menu from the list's actions.
    WhyAction = new QAction(QStringLiteral("Почему?"), this);
    ItemList->addAction(WhyAction);
    ItemList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // When checked, PageChanged and accept keep the hand-edited items instead of reapplying the
    // choice. EditItems checks it after every edit.
    NoRecalcCheck = new QCheckBox(QStringLiteral("Не пересчитывать комплект"));

    auto *page = new QWidget;
    auto *p = new QVBoxLayout(page);
    p->addWidget(SpecStack, 1);
    auto *bar = new QHBoxLayout;
    bar->addWidget(AddArticleBut);
    bar->addWidget(EditArticleBut);
    bar->addWidget(DeleteArticleBut);
    bar->addWidget(WhyBut);
    bar->addSpacing(16);
    bar->addWidget(NoRecalcCheck);
    bar->addStretch();
    auto *totalCaption = new QLabel(QStringLiteral("ИТОГО:"));
    totalCaption->setFont(big);
    bar->addWidget(totalCaption);
    bar->addWidget(TotalLabel);
    p->addLayout(bar);
    return page;
}

// ------------------------------------------------------------ frame

QLayout *TSetFurnDlg::BuildButtonBar()
{
    // FillComplectList shows this only while the current sash has additional sets.
    AlertLabel = new QLabel(QStringLiteral(">> Смотри также дополнительную комплектацию <<"));
    QFont alert(QStringLiteral("Arial"));
    alert.setBold(true);
    AlertLabel->setFont(alert);
    AlertLabel->setAutoFillBackground(true);
    QPalette red = AlertLabel->palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::WindowText, Qt::white);
    AlertLabel->setPalette(red);
    AlertLabel->setContentsMargins(8, 2, 8, 2);
    AlertLabel->setVisible(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(AlertLabel);
    bar->addStretch();
    // The constructor marks OkBut as the default button right after this bar is built.
    bar->addWidget(OkCancelBox(this, QStringLiteral("&OK"), QStringLiteral("&Cancel"), OkBut, CancelBut));
    return bar;
}

void TSetFurnDlg::ConnectReactions()
{
    // Each filter is a function, so it reflects the furniture system chosen at the time the combo
    // calls it.
    FurnSysCombo->setDropDownFilter([] { return QStringLiteral("Group=1 and Use=1"); });
    ProfSysCombo->setDropDownFilter([this] { return FilterOf(ProfSysCombo); });
    ColorCombo->setDropDownFilter([this] { return FilterOf(ColorCombo); });
    for (int i = 0; i < 7; ++i) {
        TDBLookupCombo *c = m_components[size_t(i)];
        // Each slot lists the sets offered for its category. Its Delete key is caught by
        // eventFilter, and a user's pick reloads properties and the preview through
        // ComponentChanged.
        c->setRowSource([this, i] { return OfferedRows(i); });
        c->installEventFilter(this);
        connect(c, &TDBLookupCombo::keyPicked, this, [this, i] { ComponentChanged(i, true); });
    }
    // A new system recomputes the group and clears the strike plate, whose filter depends on the
    // system.
    connect(FurnSysCombo, &TDBLookupCombo::keyPicked, this, [this](const QVariant &k) { PickSystem(k.toString()); });
    // clicked comes only from the user or click(), so the setChecked calls in Open and SwitchSash
    // do not re-enter SwitchSash.
    connect(LeftFlugelRadio, &QRadioButton::clicked, this, [this] { SwitchSash(0); });
    connect(RightFlugelRadio, &QRadioButton::clicked, this, [this] { SwitchSash(1); });
    connect(UserDefineHeightCheck, &QCheckBox::clicked, this, [this] { OwnHeightClicked(); });
    // The preview follows the typed height once the field loses focus or Return is pressed.
    connect(UserDefineHeightEdit, &QLineEdit::editingFinished, this, [this] { RefreshPreview(); });
    connect(AddComplectBut, &QPushButton::clicked, this, [this] { AddComplect(); });
    connect(DeleteComplectBut, &QPushButton::clicked, this, [this] { DeleteComplect(); });
    connect(ItemList, &QTableWidget::cellDoubleClicked, this, [this] { EditArticle(); });
    connect(AddArticleBut, &QPushButton::clicked, this, [this] { AddArticle(); });
    connect(EditArticleBut, &QPushButton::clicked, this, [this] { EditArticle(); });
    connect(DeleteArticleBut, &QPushButton::clicked, this, [this] { DeleteArticle(); });
    connect(WhyBut, &QPushButton::clicked, this, [this] { ExplainItem(); });
    connect(WhyAction, &QAction::triggered, this, [this] { ExplainItem(); });
}

TSetFurnDlg::~TSetFurnDlg() = default;

// ------------------------------------------------------------ helpers

TkvfFlugel &TSetFurnDlg::Sash(int i) { return i == 0 ? m_construction->Sash1() : m_construction->Sash2(); }

// Null before Open. Sash(0) is the first sash and any other index is the second, so m_current
// selects between them.
TkvfFlugel *TSetFurnDlg::CurrentFlugel() { return m_construction ? &Sash(m_current) : nullptr; }

int TSetFurnDlg::OrderMaterial() const
{
    // Without a construction or an order the material is 0.
    return m_construction && m_construction->Order ? m_construction->Order->Material : 0;
}

// Collects the inputs of the offer queries. Without a construction only the system group and the
// material are filled; the sash fields keep their defaults.
SashOfferScope TSetFurnDlg::OfferScope() const
{
    SashOfferScope scope;
    scope.SystemGroup = m_group;
    scope.Material = OrderMaterial();
    if (m_construction) {
        scope.ObjectType = m_construction->ObjectType;
        scope.Arrangement = m_construction->Arrangement;
        scope.Sash = m_current;
        scope.Flugel = m_current == 0 ? &m_construction->Sash1() : &m_construction->Sash2();
    }
    return scope;
}

// Builds a record of only the seven slot keys shown now, in m_components order; the other fields
// stay default. OfferedSets uses it as the context of the other picks.
TSashChoice TSetFurnDlg::ShownSlots() const
{
    TSashChoice c;
    QString *slots[] = {&c.MainSet, &c.Handle, &c.HingeSet, &c.Lock, &c.Cylinder, &c.Closer, &c.Latch};
    for (int i = 0; i < 7; ++i)
        *slots[i] = m_components[size_t(i)]->keyText();
    return c;
}

QList<QPair<QVariant, QString>> TSetFurnDlg::OfferedRows(int category) const
{
    // The main sets are tested against the sash's outline one by one.
    std::optional<WaitCursor> wait;
    // Only the main-set query gets the wait cursor. The optional keeps it until the function
    // returns.
    if (category == TkvfFurnComp::MainSetCat)
        wait.emplace();
    TDBLookupCombo::RowList rows;
    for (const OfferedSet &set : OfferedSets(OfferScope(), category, ShownSlots()))
        rows << qMakePair(QVariant(set.Id), set.Name);
    return rows;
}

// Gives an empty filter for a combo it does not know. A component's filter depends on the current
// scope and on the handle currently chosen.
QString TSetFurnDlg::FilterOf(const TDBLookupCombo *combo) const
{
    const QString system = FurnSysCombo->keyText();
    if (combo == ProfSysCombo)
        return StrikeSystemFilter(system);
    if (combo == ColorCombo)
        return CoverColourFilter(system);
    for (int i = 0; i < 7; ++i)
        if (combo == m_components[size_t(i)])
            return SlotFilter(OfferScope(), i, HandleCombo->keyText());
    return {};
}

// With no system the group is 0. GetSystemGroup may throw an Error, which SetSystemQuiet and
// PickSystem report.
void TSetFurnDlg::ComputeGroups()
{
    const QString system = FurnSysCombo->keyText();
    m_group = 0;
    if (!system.isEmpty())
        m_group = GetSystemGroup(system, false);
}

// Unlike PickSystem, this leaves ProfSysCombo as it is, so Open can restore the stored strike
// plate right after.
void TSetFurnDlg::SetSystemQuiet(const QString &id)
{
    FurnSysCombo->setKey(keyOrNone(id));
    try {
        ComputeGroups();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
}

// ------------------------------------------------------------ opening and closing

bool TSetFurnDlg::Execute(TkvfConstruction *construction)
{
    // Returns true only when the dialog closed with OK. Finish runs on every path after a
    // construction was given, including when Open or exec threw an Error.
    if (!construction) {
        ShowErrorBox(QStringLiteral("Указатель на текущий объект = nil!"));
        return false;
    }
    bool ok = false;
    try {
        Open(*construction);
        ok = exec() == QDialog::Accepted;
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    Finish();
    return ok;
}

// m_construction is set first, because CurrentFlugel, ShowRebateSize and the offer scope read it.
// m_opened stays false until the end, so Finish saves profile sizes only after a complete opening.
void TSetFurnDlg::Open(TkvfConstruction &construction)
{
    m_construction = &construction;
    m_opened = false;
    // Long names lose their middle, not their distinguishing end.
    ItemList->setTextElideMode(Qt::ElideMiddle);
    ComplectList->setTextElideMode(Qt::ElideMiddle);
    // The first page fits a 1024 pixel wide screen: the short lists take
    // less room (their names show whole when open), the page's margins too.
    for (TDBLookupCombo *c : {FurnSysCombo, ProfSysCombo, ColorCombo, FalzCombo, DornCombo, StulpTypeCombo,
                              OpenTypeCombo})
        c->setMinimumContentsLength(8);
    if (QLayout *page = PC->widget(MainPage)->layout()) {
        page->setContentsMargins(4, 4, 4, 4);
        page->setSpacing(4);
    }
    // The height field is narrowed from 80 to 60 pixels as part of fitting the first page.
    UserDefineHeightEdit->setMaximumWidth(60);
    if (layout())
        layout()->setContentsMargins(4, 4, 4, 4);
    // Returns the size label to the dialog's point size, undoing the 1.2 scale from BuildSashBox;
    // the bold stays.
    QFont sizeFont = FalzSizeLab->font();
    sizeFont.setPointSizeF(font().pointSizeF());
    FalzSizeLab->setFont(sizeFont);
    // Names the widgets on the first opening and builds the Tab chain.
    SetKeyboardOrder();
    // Edits from an earlier opening refer to another construction, so they must not be undoable
    // here.
    if (m_specUndo)
        m_specUndo->clear();
    TkvfOrder *order = construction.Order;
    PosNoEdit->setText(construction.PosNo);
    NumEdit->setInteger(construction.Count);
    // The preview is a separate copy that PaintBox draws. RefreshPreview changes only the copy, so
    // the real construction stays untouched until Apply.
    m_preview = std::make_unique<TkvfConstruction>(order);
    m_preview->Copy(construction);
    PaintBox->setPosition(m_preview.get());

    const bool two = construction.IsTwoSash();
    // A RightMain arrangement starts on sash index 1, otherwise on 0. For a two-sash RightMain
    // position, the right radio is checked and labelled "(Главная)".
    m_current = construction.Arrangement == TkvfConstruction::RightMain ? 1 : 0;
    LeftFlugelRadio->setText(QStringLiteral("Левая створка"));
    RightFlugelRadio->setText(QStringLiteral("Правая створка"));
    LeftFlugelRadio->setChecked(two && m_current == 0);
    RightFlugelRadio->setChecked(two && m_current == 1);
    if (two)
        (m_current == 0 ? LeftFlugelRadio : RightFlugelRadio)
            ->setText((m_current == 0 ? LeftFlugelRadio : RightFlugelRadio)->text() + QStringLiteral(" (Главная)"));
    // With one sash these controls are disabled, and both radios stay unchecked.
    for (QWidget *w : std::initializer_list<QWidget *>{LeftFlugelRadio, RightFlugelRadio, ShowLabel, StulpTypeLabel,
                                                       StulpTypeCombo, LatchLabel, LatchCombo})
        w->setEnabled(two);

    // Both records from the stored compositions, additional sets included:
    // an edited position keeps what it had.
    for (int i = 0; i < 2; ++i)
        m_choice[size_t(i)] = StoredChoice(Sash(i));
    ShowRebateSize();
    FillComplectList();

    // CurrentFlugel cannot be null here because m_construction was just set, but the sash may have
    // no composition.
    const TkvfFurnComp *comp = CurrentFlugel()->Composition();
    const TSashChoice &rec = m_choice[size_t(m_current)];
    // A composition with a system means an edited position, so everything comes back from it.
    // Otherwise the profile types come from the order when there is one, the sizes from the setup
    // defaults, and the handle from the order when the record has none.
    if (comp && !comp->FurnSys.isEmpty()) {
        SetSystemQuiet(comp->FurnSys);
        ProfSysCombo->setKey(keyOrNone(comp->ProfSys));
        ColorCombo->setKey(keyOrNone(comp->FurnColor));
        FalzCombo->setKey(keyOrNone(construction.FalzType));
        StulpTypeCombo->setKey(keyOrNone(construction.StulpType));
        OpenTypeCombo->setKey(keyOrNone(construction.OpenType));
        WidthEdit->setFloat(construction.ProfWidth);
        ThicknessEdit->setFloat(construction.ProfThickness);
        RestoreRecord(rec);
    } else {
        SetSystemQuiet(construction.FurnSys);
        ProfSysCombo->setKey(keyOrNone(construction.ProfSys));
        ColorCombo->setKey(keyOrNone(construction.FurnColor));
        FalzCombo->setKey(keyOrNone(order ? order->FalzType : construction.FalzType));
        StulpTypeCombo->setKey(keyOrNone(order ? order->StulpType : construction.StulpType));
        OpenTypeCombo->setKey(keyOrNone(order ? order->OpenType : construction.OpenType));
        TkvfSetup *setup = kvfSetup();
        WidthEdit->setFloat(setup ? setup->DefProfWidth : construction.ProfWidth);
        ThicknessEdit->setFloat(setup ? setup->DefProfThickness : construction.ProfThickness);
        // Works on a copy: m_choice keeps its empty handle until the next StoreControls reads the
        // combo.
        TSashChoice fresh = rec;
        if (fresh.Handle.isEmpty() && order)
            fresh.Handle = order->Handle;
        RestoreRecord(fresh);
    }
    // Lets the next showEvent run Activate once.
    m_activated = false;
    m_opened = true;
    // With nothing applied yet, ChoiceChangedSinceApply reports a change until the first Apply
    // succeeds.
    m_applied.reset();
    PC->setCurrentIndex(MainPage);
    m_page = PC->currentIndex();
}

// Fits the window into the screen on every show. Activate runs only on the first show after each
// Open.
void TSetFurnDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FitIntoScreen(this);
    if (!m_activated && m_construction) {
        m_activated = true;
        Activate();
    }
}

void TSetFurnDlg::Activate()
{
    // Own heights can be set only when the setup exists and allows them. ApplyOwnHeight then keeps
    // any height stored with the position.
    UserDefineHeightCheck->setEnabled(kvfSetup() && kvfSetup()->UserDefineHeight);
    ApplyOwnHeight(false);
    RefreshPreview();
    PC->setCurrentIndex(MainPage);
}

void TSetFurnDlg::Finish()
{
    // Lifts the filters this dialog may have set on the shared tables, so later users see all
    // rows. Each table is handled separately, so an Error on one does not skip the others.
    TDM *dm = TDM::instance();
    if (dm) {
        for (TDataTable *t : {&dm->T_SysList, &dm->T_SysProp, &dm->T_FrnComp}) {
            try {
                t->setFiltered(false);
                t->setFilter(QString());
            } catch (const Error &) {
                // An empty filter always compiles.
            }
        }
    }
    // Only a dialog that was shown has profile sizes worth keeping.
    TkvfSetup *setup = m_opened ? kvfSetup() : nullptr;
    if (setup) {
        try {
            // Text that asFloat rejects leaves the previous default in place. SaveChanges still
            // runs for the other value.
            setup->DefProfWidth = float(WidthEdit->asFloat());
        } catch (const Error &) {
        }
        try {
            setup->DefProfThickness = float(ThicknessEdit->asFloat());
        } catch (const Error &) {
        }
        setup->SaveChanges();
    }
}

// ------------------------------------------------------------ records and controls

void TSetFurnDlg::StoreControls(TSashChoice &c)
{
    // Reads the controls into the record. AdditionalSets is not touched here, because AddComplect
    // and DeleteComplect change it directly in m_choice.
    c.MainSet = ComplectCombo->keyText();
    c.Handle = HandleCombo->keyText();
    c.HingeSet = HingeCombo->keyText();
    c.Lock = LockCombo->keyText();
    c.Cylinder = CylinderCombo->keyText();
    c.Closer = DriveCombo->keyText();
    c.Latch = LatchCombo->keyText();
    c.OwnHandleHeight = UserDefineHeightCheck->isChecked();
    // An empty or non-numeric height is stored as 0.
    c.HandleHeight = toIntOr0(UserDefineHeightEdit->text());
    c.Dorn = toIntOr0(DornCombo->key());
    c.Properties = CollectProperties();
}

// The slot keys are set before LoadProperties, which reads them to choose the property rows.
// ApplyPropertyList then puts the stored values over the presets. The height shows only when the
// own-height flag is set, else 0.
void TSetFurnDlg::RestoreRecord(const TSashChoice &c)
{
    ComplectCombo->setKey(keyOrNone(c.MainSet));
    HandleCombo->setKey(keyOrNone(c.Handle));
    HingeCombo->setKey(keyOrNone(c.HingeSet));
    LockCombo->setKey(keyOrNone(c.Lock));
    CylinderCombo->setKey(keyOrNone(c.Cylinder));
    DriveCombo->setKey(keyOrNone(c.Closer));
    LatchCombo->setKey(keyOrNone(c.Latch));
    UserDefineHeightCheck->setChecked(c.OwnHandleHeight);
    UserDefineHeightEdit->setInteger(c.OwnHandleHeight ? c.HandleHeight : 0);
    ApplyOwnHeight(false);
    DornCombo->setKey(keyOrNone(c.Dorn));
    LoadProperties({0, 1, 2, 3, 4, 5, 6});
    ApplyPropertyList(c.Properties);
}

void TSetFurnDlg::ShowRebateSize()
{
    TkvfFlugel *s = CurrentFlugel();
    const TkvfFlugel::Size size = s ? s->RebateSize() : TkvfFlugel::Size();
    // For example, "1200 x 1400". Without a sash, a default-constructed Size is shown.
    FalzSizeLab->setText(QStringLiteral("%1 x %2").arg(size.Width).arg(size.Height));
}

// Ignored for a one-sash position or an index other than 0 or 1. On a real switch the controls are
// stored into the old record before the new one is restored, so no edits are lost. Choosing the
// current sash only refreshes the radios, the size and the set list.
void TSetFurnDlg::SwitchSash(int sash)
{
    if (!m_construction || !m_construction->IsTwoSash() || sash < 0 || sash > 1)
        return;
    if (sash != m_current) {
        StoreControls(m_choice[size_t(m_current)]);
        m_current = sash;
        RestoreRecord(m_choice[size_t(sash)]);
    }
    LeftFlugelRadio->setChecked(sash == 0);
    RightFlugelRadio->setChecked(sash == 1);
    ShowRebateSize();
    FillComplectList();
}

// ------------------------------------------------------------ choices

void TSetFurnDlg::PickSystem(const QString &id)
{
    // An empty ID only clears the combo; the group and the strike plate stay.
    FurnSysCombo->setKey(keyOrNone(id));
    if (id.isEmpty())
        return;
    try {
        ComputeGroups();
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    ProfSysCombo->setKey(QVariant());
}

// Categories outside 0–6 are ignored. Passing an empty ID clears the slot and its property rows.
void TSetFurnDlg::PickComponent(int category, const QString &id)
{
    if (category < 0 || category > 6)
        return;
    m_components[size_t(category)]->setKey(keyOrNone(id));
    ComponentChanged(category, true);
}

void TSetFurnDlg::ClearComponent(int category) { PickComponent(category, QString()); }

// An emptied slot drops its property rows. A new main set reloads all seven categories but keeps
// the other categories' values by dropping the lines starting with "0=". For example, kept {"0=5",
// "1=12"} reapplies only "1=12". Any other slot reloads only itself.
void TSetFurnDlg::ComponentChanged(int category, bool userAction)
{
    // A new main set reloads every category; the values chosen in the
    // others stay.
    const bool empty = m_components[size_t(category)]->keyText().isEmpty();
    if (empty) {
        ClearCategory(category);
    } else if (category == TkvfFurnComp::MainSetCat) {
        const QStringList kept = CollectProperties();
        LoadProperties({0, 1, 2, 3, 4, 5, 6});
        QStringList others;
        for (const QString &line : kept)
            if (!line.startsWith(QStringLiteral("0=")))
                others << line;
        ApplyPropertyList(others);
    } else {
        LoadProperties({category});
    }
    // The lock's offers are filtered by the handle chosen, so a handle change clears the lock and
    // its properties.
    if (category == TkvfFurnComp::HandleCat) {
        LockCombo->setKey(QVariant());
        ClearCategory(TkvfFurnComp::LockCat);
    }
    if (userAction)
        RefreshPreview();
}

// ------------------------------------------------------------ property inspector

QTreeWidgetItem *TSetFurnDlg::TopRow(int category) const
{
    // Null for a category outside the top rows.
    return category >= 0 && category < DI->topLevelItemCount() ? DI->topLevelItem(category) : nullptr;
}

// Finds the first child whose group key equals groupKey, or null when there is none.
QTreeWidgetItem *TSetFurnDlg::PropertyRow(int category, int groupKey) const
{
    QTreeWidgetItem *top = TopRow(category);
    if (!top)
        return nullptr;
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i)->data(0, TagRole).toInt() == groupKey)
            return top->child(i);
    return nullptr;
}

QStringList TSetFurnDlg::PickList(const QTreeWidgetItem *row) const
{
    return row ? row->data(0, NamesRole).toStringList() : QStringList();
}

QString TSetFurnDlg::PropertyValue(const QTreeWidgetItem *row) const { return row ? row->text(1) : QString(); }

// Only names in the row's pick list are accepted. The combo's signals are blocked so that its
// currentTextChanged handler does not write the same text back.
void TSetFurnDlg::SetPropertyValue(QTreeWidgetItem *row, const QString &valueName)
{
    if (!row || !PickList(row).contains(valueName))
        return; // list only
    row->setText(1, valueName);
    if (auto *combo = qobject_cast<QComboBox *>(DI->itemWidget(row, 1))) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(combo->findText(valueName));
    }
}

// Drops the category's property rows and collapses the top row.
void TSetFurnDlg::ClearCategory(int category)
{
    QTreeWidgetItem *top = TopRow(category);
    if (!top)
        return;
    qDeleteAll(top->takeChildren());
    top->setExpanded(false);
}

// The key list has one entry per category, 0 for those not being loaded, so a single
// PropertyOffersByKey call serves every category requested. Updates are off while the rows are
// rebuilt. The Tab chain is rebuilt at the end because the new combos need places in it.
void TSetFurnDlg::LoadProperties(const QList<int> &categories)
{
    QList<qint32> keys;
    for (int i = 0; i < 7; ++i)
        keys << (categories.contains(i) ? PropertyKeyOf(m_components[size_t(i)]->keyText()) : 0);
    WaitCursor wait;
    DI->setUpdatesEnabled(false);
    for (int c : categories)
        ClearCategory(c);
    try {
        const QHash<qint32, QList<PropertyOffer>> offers = PropertyOffersByKey(keys);
        for (int c : categories) {
            QTreeWidgetItem *top = TopRow(c);
            for (const PropertyOffer &offer : offers.value(keys.value(c))) {
                QStringList names;
                QVariantList ids;
                for (const PropertyValueOffer &v : offer.Values) {
                    names << v.Name;
                    ids << v.Id;
                }
                auto *row = new QTreeWidgetItem(top);
                row->setText(0, offer.GroupName);
                // names.value gives an empty string when Preset lies outside the list, for example
                // -1, so that row starts without a value.
                row->setText(1, names.value(offer.Preset));
                row->setData(0, TagRole, offer.GroupKey);
                row->setData(0, ChildRole, true);
                row->setData(0, NamesRole, names);
                row->setData(0, IdsRole, ids);
            }
        }
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    // Runs after the try, so rows built before an Error still get their value lists.
    for (int c : categories) {
        QTreeWidgetItem *top = TopRow(c);
        for (int i = 0; i < top->childCount(); ++i) {
            QTreeWidgetItem *row = top->child(i);
            auto *combo = new QComboBox;
            combo->setEditable(false);
            combo->addItems(PickList(row));
            // findText returns -1 for an empty value, leaving the combo without a current item.
            combo->setCurrentIndex(combo->findText(row->text(1)));
            // Choosing in the combo writes column 1 of its row, which CollectProperties reads.
            connect(combo, &QComboBox::currentTextChanged, this, [row](const QString &t) { row->setText(1, t); });
            DI->setItemWidget(row, 1, combo);
        }
        // Only a category that has property rows is expanded.
        top->setExpanded(top->childCount() > 0);
    }
    DI->setUpdatesEnabled(true);
    SetKeyboardOrder();
}

// Object names are given once; an empty name on PosNoEdit marks the first call. The chain runs
// from the tab bar through the fields and the inspector, then through each property combo in row
// order, then the rest of the dialog, and back to the tab bar.
void TSetFurnDlg::SetKeyboardOrder()
{
    if (PosNoEdit->objectName().isEmpty()) {
        const std::pair<QWidget *, const char *> names[] = {
            {PosNoEdit, "PosNoEdit"}, {NumEdit, "NumEdit"}, {FurnSysCombo, "FurnSysCombo"},
            {ProfSysCombo, "ProfSysCombo"}, {ColorCombo, "ColorCombo"}, {FalzCombo, "FalzCombo"},
            {DornCombo, "DornCombo"}, {StulpTypeCombo, "StulpTypeCombo"}, {OpenTypeCombo, "OpenTypeCombo"},
            {WidthEdit, "WidthEdit"}, {ThicknessEdit, "ThicknessEdit"}, {ComplectCombo, "ComplectCombo"},
            {HandleCombo, "HandleCombo"}, {UserDefineHeightCheck, "UserDefineHeightCheck"},
            {UserDefineHeightEdit, "UserDefineHeightEdit"}, {HingeCombo, "HingeCombo"}, {LockCombo, "LockCombo"},
            {CylinderCombo, "CylinderCombo"}, {DriveCombo, "DriveCombo"}, {LatchCombo, "LatchCombo"}, {DI, "DI"},
            {LeftFlugelRadio, "LeftFlugelRadio"}, {RightFlugelRadio, "RightFlugelRadio"},
            {ComplectList, "ComplectList"}, {AddComplectBut, "AddComplectBut"},
            {DeleteComplectBut, "DeleteComplectBut"}, {ItemList, "ItemList"}, {AddArticleBut, "AddArticleBut"},
            {EditArticleBut, "EditArticleBut"}, {DeleteArticleBut, "DeleteArticleBut"}, {WhyBut, "WhyBut"},
            {NoRecalcCheck, "NoRecalcCheck"}, {OkBut, "OkBut"}, {CancelBut, "CancelBut"}};
        for (const auto &[w, name] : names)
            w->setObjectName(QString::fromLatin1(name));
        // Arrows move in the lists; Tab leaves them.
        ComplectList->setTabKeyNavigation(false);
        ItemList->setTabKeyNavigation(false);
    }
    SetTabChain({PC->findChild<QTabBar *>(), PosNoEdit, NumEdit, FurnSysCombo, ProfSysCombo, ColorCombo, FalzCombo,
                 DornCombo, StulpTypeCombo, OpenTypeCombo, WidthEdit, ThicknessEdit, ComplectCombo, HandleCombo,
                 UserDefineHeightCheck, UserDefineHeightEdit, HingeCombo, LockCombo, CylinderCombo, DriveCombo,
                 LatchCombo, DI});
    // The value lists of the inspector, in its row order, after the inspector itself.
    QWidget *previous = DI;
    for (int c = 0; c < DI->topLevelItemCount(); ++c) {
        QTreeWidgetItem *top = DI->topLevelItem(c);
        for (int i = 0; i < top->childCount(); ++i)
            if (QWidget *w = DI->itemWidget(top->child(i), 1)) {
                // For example, the first row of the hinge category is named Property2_0.
                w->setObjectName(QStringLiteral("Property%1_%2").arg(c).arg(i));
                QWidget::setTabOrder(previous, w);
                previous = w;
            }
    }
    SetTabChain({previous, LeftFlugelRadio, RightFlugelRadio, ComplectList, AddComplectBut, DeleteComplectBut,
                 ItemList, AddArticleBut, EditArticleBut, DeleteArticleBut, WhyBut, NoRecalcCheck, OkBut, CancelBut,
                 PC->findChild<QTabBar *>()});
}

// Rebuilds each row's offer from the names and IDs stored on it, and asks StoredPropertyValue for
// the index that the lines give. A negative index leaves the row's current value.
void TSetFurnDlg::ApplyPropertyList(const QStringList &lines)
{
    for (int c = 0; c < 7; ++c) {
        QTreeWidgetItem *top = TopRow(c);
        for (int i = 0; top && i < top->childCount(); ++i) {
            QTreeWidgetItem *row = top->child(i);
            PropertyOffer offer;
            offer.GroupKey = row->data(0, TagRole).toInt();
            const QStringList names = PickList(row);
            const QVariantList ids = row->data(0, IdsRole).toList();
            for (int k = 0; k < ids.size(); ++k)
                offer.Values.append({ids.at(k).toInt(), names.value(k)});
            const int at = StoredPropertyValue(offer, c, lines);
            if (at >= 0)
                SetPropertyValue(row, names.value(at));
        }
    }
}

// Gives one "category=id" line per row with a value. For example, a hinge row whose value is the
// second entry of ids {7, 9} gives "2=9". Rows with an empty value, or a value missing from their
// pick list, give no line.
QStringList TSetFurnDlg::CollectProperties() const
{
    QStringList lines;
    for (int c = 0; c < 7; ++c) {
        QTreeWidgetItem *top = TopRow(c);
        for (int i = 0; top && i < top->childCount(); ++i) {
            QTreeWidgetItem *row = top->child(i);
            const QString value = row->text(1);
            if (value.isEmpty())
                continue;
            const int at = PickList(row).indexOf(value);
            if (at >= 0)
                lines << QStringLiteral("%1=%2").arg(c).arg(row->data(0, IdsRole).toList().value(at).toInt());
        }
    }
    return lines;
}

// ------------------------------------------------------------ preview and own height

void TSetFurnDlg::RefreshPreview()
{
    // Does nothing before Open has made the preview copy.
    if (!m_preview)
        return;
    {
        WaitCursor wait;
        TSpecStream backup;
        try {
            m_preview->Backup(backup);
            // Both records must be current, because the marks are computed from both sashes.
            StoreControls(m_choice[size_t(m_current)]);
            m_preview->UpdateFittingsMarks(m_choice[0], m_choice[1]);
        } catch (const Error &e) {
            try {
                // A non-empty backup means Backup finished before the failure, so there is a state
                // to go back to.
                if (backup.size() > 0)
                    m_preview->Restore(backup);
            } catch (const Error &) {
                // The preview copy is only a picture; the message below tells what failed.
            }
            ShowErrorBox(e.text());
        }
    }
    // Redrawn whether or not the update succeeded.
    PaintBox->setPosition(m_preview.get());
    PaintBox->update();
}

// fresh is true when the user ticks the box. A new height then starts at half the rebate height,
// for example 1400 gives 700. With fresh false, a non-zero stored height stays. Unticking resets
// the height to 0.
void TSetFurnDlg::ApplyOwnHeight(bool fresh)
{
    // With own heights switched off in the settings no new one can be set,
    // but a height stored with an edited position is shown and kept.
    const bool on = UserDefineHeightCheck->isChecked();
    const bool editable = on && UserDefineHeightCheck->isEnabled();
    UserDefineHeightEdit->setEnabled(editable);
    QPalette p = UserDefineHeightEdit->palette();
    // A field that cannot be edited gets the button colour as its background.
    p.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    UserDefineHeightEdit->setPalette(p);
    if (!on) {
        UserDefineHeightEdit->setInteger(0);
    } else if (fresh || toIntOr0(UserDefineHeightEdit->text()) == 0) {
        // A height stored with the position stays; a new one starts in the middle.
        TkvfFlugel *s = CurrentFlugel();
        UserDefineHeightEdit->setInteger(s ? s->RebateSize().Height / 2 : 0);
    }
}

void TSetFurnDlg::OwnHeightClicked()
{
    ApplyOwnHeight(true);
    RefreshPreview();
}

// ------------------------------------------------------------ validation and applying

bool TSetFurnDlg::Validate()
{
    // The controls are stored first, so the current sash's record is up to date. A one-sash
    // position needs only record 0's main set; two sashes need both, and the message names the
    // side that is missing.
    StoreControls(m_choice[size_t(m_current)]);
    if (!m_construction->IsTwoSash()) {
        if (m_choice[0].MainSet.isEmpty()) {
            ShowErrorBox(QStringLiteral("Не указан комплект фурнитуры!"));
            return false;
        }
        return true;
    }
    if (m_choice[0].MainSet.isEmpty()) {
        ShowErrorBox(QStringLiteral("Не указан левый комплект фурнитуры!"));
        return false;
    }
    if (m_choice[1].MainSet.isEmpty()) {
        ShowErrorBox(QStringLiteral("Не указан правый комплект фурнитуры!"));
        return false;
    }
    return true;
}

// The construction is backed up before any field is written and restored if anything fails,
// including an invalid count. m_applied changes only on success, and ChoiceChangedSinceApply
// compares against it.
bool TSetFurnDlg::Apply()
{
    if (!m_construction || !Validate())
        return false;
    WaitCursor wait;
    TSpecStream backup;
    try {
        m_construction->Backup(backup);
    } catch (const Error &e) {
        ShowErrorBox(e.text());
        return false;
    }
    try {
        m_construction->PosNo = PosNoEdit->text();
        m_construction->Count = NumEdit->asInteger();
        const AppliedChoice c = CurrentChoice();
        m_construction->ApplyFittingsChoice(c.furnSys, c.profSys, c.color, c.falz, c.stulp, c.open, c.width,
                                            c.thickness, c.sashes[0], c.sashes[1]);
        m_applied = c;
    } catch (const Error &e) {
        try {
            m_construction->Restore(backup);
        } catch (const Error &r) {
            ShowErrorBox(r.text());
        }
        ShowErrorBox(e.text());
        return false;
    }
    return true;
}

// There are three paths. First, kept items with a changed choice: ask, then either go back to the
// main page or apply and close. Second, kept items with the same choice: write only the position
// number and count and recompute the cost. Third, no kept items: apply and close. After a
// successful Apply the items match the choice, so NoRecalcCheck is cleared.
void TSetFurnDlg::accept()
{
    if (!m_construction) {
        QDialog::reject();
        return;
    }
    if (NoRecalcCheck->isChecked() && ChoiceChangedSinceApply()) {
        // Never keep an item list made for another choice than the one shown.
        if (!AskRecalculation()) {
            ReturnToPage(MainPage);
            return;
        }
        if (Apply()) {
            NoRecalcCheck->setChecked(false);
            QDialog::accept();
        }
        return;
    }
    if (NoRecalcCheck->isChecked()) {
        // The hand-edited items stay; only the totals follow them.
        m_construction->PosNo = PosNoEdit->text();
        try {
            m_construction->Count = NumEdit->asInteger();
            m_construction->RecalcCost();
        } catch (const Error &e) {
            ShowErrorBox(e.text());
            return;
        }
        QDialog::accept();
        return;
    }
    if (Apply())
        QDialog::accept();
}

// ------------------------------------------------------------ pages

TSetFurnDlg::AppliedChoice TSetFurnDlg::CurrentChoice()
{
    // The controls are stored first so that the current sash's record is fresh. Empty lookups
    // become 0, and invalid sizes become 0.
    StoreControls(m_choice[size_t(m_current)]);
    AppliedChoice c;
    c.furnSys = FurnSysCombo->keyText();
    c.profSys = ProfSysCombo->keyText();
    c.color = ColorCombo->keyText();
    c.falz = toIntOr0(FalzCombo->key());
    c.stulp = toIntOr0(StulpTypeCombo->key());
    c.open = toIntOr0(OpenTypeCombo->key());
    c.width = floatOr0(WidthEdit);
    c.thickness = floatOr0(ThicknessEdit);
    c.sashes = m_choice;
    return c;
}

// Before any Apply, every choice counts as changed. The sizes are compared exactly as floats.
bool TSetFurnDlg::ChoiceChangedSinceApply()
{
    if (!m_applied)
        return true;
    const AppliedChoice now = CurrentChoice();
    const AppliedChoice &was = *m_applied;
    return now.furnSys != was.furnSys || now.profSys != was.profSys || now.color != was.color
        || now.falz != was.falz || now.stulp != was.stulp || now.open != was.open || now.width != was.width
        || now.thickness != was.thickness || !sameChoice(now.sashes[0], was.sashes[0])
        || !sameChoice(now.sashes[1], was.sashes[1]);
}

// True only when AskTwoButtons returns 1, taken here as the recalculate button.
bool TSetFurnDlg::AskRecalculation()
{
    return AskTwoButtons(ChangedChoiceQuestion, QStringLiteral("Пересчитать"), QStringLiteral("Вернуться"),
                         QStringLiteral("Вопрос"))
        == 1;
}

// m_changingPage keeps PageChanged from reacting to this switch, so m_page is set by hand. The
// list is shown again in case CalcLabel was left showing.
void TSetFurnDlg::ReturnToPage(int index)
{
    m_changingPage = true;
    PC->setCurrentIndex(index);
    m_changingPage = false;
    m_page = index;
    SpecStack->setCurrentWidget(ItemList);
}

// from is read before the guard, so a refused recalculation can go back to the page the user came
// from, or to the main page when that was the item list itself. Leaving for any page other than
// the item list only records the index.
void TSetFurnDlg::PageChanged(int index)
{
    const int from = m_page;
    if (m_changingPage || !m_construction)
        return;
    m_page = index;
    if (index != SpecPage)
        return;
    // Hand-edited items are kept until the user asks for a recalculation,
    // but only while the choice they were made for is still the one shown.
    bool recalc = !NoRecalcCheck->isChecked();
    if (!recalc && ChoiceChangedSinceApply()) {
        if (!AskRecalculation()) {
            ReturnToPage(from == SpecPage ? MainPage : from);
            return;
        }
        recalc = true;
    }
    if (recalc) {
        SpecStack->setCurrentWidget(CalcLabel);
        // Paints CalcLabel now, because Apply runs synchronously and holds the event loop until it
        // is done.
        SpecStack->repaint();
        if (!Apply()) {
            ReturnToPage(MainPage);
            return;
        }
        NoRecalcCheck->setChecked(false);
        // The items were selected anew: earlier hand edits are no step back.
        if (m_specUndo)
            m_specUndo->clear();
    }
    FillItemList();
    SpecStack->setCurrentWidget(ItemList);
}

void TSetFurnDlg::GoToItemList() { PC->setCurrentIndex(SpecPage); }

// Rebuilds the list from the current sash's record. Row select is selected when it is a valid row.
void TSetFurnDlg::FillComplectList(int select)
{
    const QStringList &sets = m_choice[size_t(m_current)].AdditionalSets;
    // Dropping to zero rows first discards the old items before new ones are set.
    ComplectList->setRowCount(0);
    ComplectList->setRowCount(int(sets.size()));
    for (int i = 0; i < sets.size(); ++i) {
        QString name;
        if (!FindSetName(sets.at(i), name))
            name = UnknownSetText;
        ComplectList->setItem(i, 0, new QTableWidgetItem);
        ComplectList->setItem(i, 1, new QTableWidgetItem(QStringLiteral("%1.").arg(i + 1)));
        ComplectList->setItem(i, 2, new QTableWidgetItem(name));
        ComplectList->item(i, 2)->setToolTip(name);
    }
    if (select >= 0 && select < sets.size())
        ComplectList->selectRow(select);
    AlertLabel->setVisible(!sets.isEmpty());
}

// Nothing changes when the hook is missing, cancelled or gives an empty ID. The same set may be
// added more than once, and the new last row is selected.
void TSetFurnDlg::AddComplect()
{
    QString id;
    if (!chooseSet || !chooseSet(id) || id.isEmpty())
        return;
    m_choice[size_t(m_current)].AdditionalSets << id;
    FillComplectList(int(m_choice[size_t(m_current)].AdditionalSets.size()) - 1);
}

// After a delete, the same row index is selected, or the new last row when the last one was
// removed. For example, deleting row 2 of three selects row 1. Deleting the only set selects
// nothing.
void TSetFurnDlg::DeleteComplect()
{
    QStringList &sets = m_choice[size_t(m_current)].AdditionalSets;
    const int row = ComplectList->currentRow();
    if (row < 0 || row >= sets.size())
        return;
    sets.removeAt(row);
    FillComplectList(qMin(row, int(sets.size()) - 1));
}

// The first sash's items are listed, then a blank row and the second sash's items, when the second
// sash has a composition. m_rows runs parallel to the rows; the blank row holds a default RowRef,
// the same value SelectedItem gives when no row is chosen. After an Error, the rows and total
// built so far stay.
void TSetFurnDlg::FillItemList()
{
    WaitCursor wait;
    ItemList->setRowCount(0);
    m_rows.clear();
    Money total;
    auto cell = [this](int row, int column, const QString &text, bool right = false) {
        auto *item = new QTableWidgetItem(text);
        if (right)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ItemList->setItem(row, column, item);
    };
    try {
        for (int s = 0; s < 2 && m_construction; ++s) {
            const TkvfFurnComp *comp = Sash(s).Composition();
            if (!comp)
                continue;
            if (s == 1) {
                ItemList->insertRow(ItemList->rowCount());
                m_rows << RowRef();
            }
            for (int i = 0; i < comp->Count(); ++i) {
                const TkvfFurnItem &it = comp->Item(i);
                const int row = ItemList->rowCount();
                ItemList->insertRow(row);
                m_rows << RowRef{s, i};
                cell(row, 0, QString());
                // Item numbers restart at 1 for each sash.
                cell(row, 1, QStringLiteral("%1.").arg(i + 1), true);
                const ArticleInfo info = GetArticleInfo(it.Article, false);
                cell(row, 2, info.ProdArticle);
                cell(row, 3, info.ProdArticle2);
                // A length of 0 shows as a blank cell.
                cell(row, 4, it.Length != 0 ? FormatFixed(it.Length, 1) : QString(), true);
                cell(row, 5, QString::number(it.SideNo), true);
                cell(row, 6, QString::number(it.Quantity), true);
                cell(row, 7, info.Name);
                ItemList->item(row, 7)->setToolTip(info.Name);
                const Money price = GetArticlePrice(it.Article, false);
                // For example, a price of 12.5 and a quantity of 4 give a cost of 50.0000, which
                // is added to the total.
                const Money cost = price * std::int64_t(it.Quantity);
                cell(row, 8, FormatFixed(price.toDouble(), 4), true);
                cell(row, 9, FormatFixed(cost.toDouble(), 4), true);
                cell(row, 10, it.ParentSet);
                ItemList->item(row, 10)->setToolTip(it.ParentSet);
                cell(row, 11, it.Comment);
                ItemList->item(row, 11)->setToolTip(it.Comment);
                total += cost;
            }
        }
    } catch (const Error &e) {
        ShowErrorBox(e.text());
    }
    TotalLabel->setText(FormatFixed(total.toDouble(), 4));
}

TSetFurnDlg::RowRef TSetFurnDlg::SelectedItem() const
{
    const int row = ItemList->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : RowRef();
}

// Created on the first hand edit. The shortcuts act only within the item-list page, so Ctrl+Z on
// the other pages reaches the fields. The enabled state of each action follows the stack.
QUndoStack *TSetFurnDlg::SpecUndo()
{
    if (m_specUndo)
        return m_specUndo;
    m_specUndo = new QUndoStack(this);
    SpecUndoAction = new QAction(QStringLiteral("Отменить"), this);
    SpecUndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    SpecRedoAction = new QAction(QStringLiteral("Повторить"), this);
    SpecRedoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction *a : {SpecUndoAction, SpecRedoAction}) {
        a->setEnabled(false);
        // Only on the item-list page; the fields of the other pages undo their own typing.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PC->widget(SpecPage)->addAction(a);
        ItemList->addAction(a);
    }
    // The list's context menu shows these actions next to WhyAction.
    ItemList->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(SpecUndoAction, &QAction::triggered, m_specUndo, &QUndoStack::undo);
    connect(SpecRedoAction, &QAction::triggered, m_specUndo, &QUndoStack::redo);
    connect(m_specUndo, &QUndoStack::canUndoChanged, SpecUndoAction, &QAction::setEnabled);
    connect(m_specUndo, &QUndoStack::canRedoChanged, SpecRedoAction, &QAction::setEnabled);
    return m_specUndo;
}

// The state is captured before the edit, with the current NoRecalcCheck. An edit that returns
// false leaves no undo step. After the edit, NoRecalcCheck is set and the after-state is captured
// with kept items. The callback restores the flag, refills the list and clamps the selection on
// each undo or redo.
void TSetFurnDlg::EditItems(const QString &text, const std::function<bool()> &edit)
{
    const int row = ItemList->currentRow();
    TSpecEditCommand::State before = TSpecEditCommand::Capture(*m_construction, NoRecalcCheck->isChecked());
    if (!edit())
        return;
    NoRecalcCheck->setChecked(true);
    SpecUndo()->push(new TSpecEditCommand(*m_construction, std::move(before),
                                          TSpecEditCommand::Capture(*m_construction, true),
                                          [this, row](bool keepItems) {
                                              NoRecalcCheck->setChecked(keepItems);
                                              FillItemList();
                                              // The row is clamped to the last row; with an empty
                                              // list it becomes -1, which selects nothing.
                                              ItemList->selectRow(qMin(row, ItemList->rowCount() - 1));
                                          },
                                          text));
}

// A new item starts with quantity 1, and an empty article cancels the add. The item always goes
// into the first sash's composition.
void TSetFurnDlg::AddArticle()
{
    if (!m_construction || !changeItem)
        return;
    FurnItemValues v;
    v.Quantity = 1;
    if (!changeItem(v) || v.Article.isEmpty())
        return;
    TkvfFurnComp *comp = m_construction->Sash1().Composition();
    if (!comp) {
        ShowErrorBox(QStringLiteral("Не указан комплект фурнитуры!"));
        return;
    }
    EditItems(QStringLiteral("Добавление элемента"), [&] {
        try {
            // The length the user entered is kept with the item.
            comp->AddItem(v.Article, QString(), QString(), false, float(v.Length), v.Comment, v.Quantity, v.SideNo);
        } catch (const Error &e) {
            ShowErrorBox(e.text());
        }
        return true;
    });
    FillItemList();
}

void TSetFurnDlg::EditArticle()
{
    const RowRef ref = SelectedItem();
    if (ref.sash < 0 || !changeItem)
        return;
    TkvfFurnComp *comp = Sash(ref.sash).Composition();
    if (!comp || ref.index >= comp->Count())
        return;
    TkvfFurnItem &it = comp->Item(ref.index);
    // A copy of the item's values is edited. The item itself changes only inside the edit step, so
    // the undo state taken before it still holds the old values.
    FurnItemValues v{it.Article, it.SideNo, it.Comment, it.Length, it.Quantity};
    if (!changeItem(v) || v.Article.isEmpty())
        return;
    const int row = ItemList->currentRow();
    EditItems(QStringLiteral("Изменение элемента"), [&] {
        it.Article = v.Article;
        it.Quantity = v.Quantity;
        it.Length = float(v.Length);
        it.Comment = v.Comment;
        it.SideNo = v.SideNo;
        return true;
    });
    FillItemList();
    ItemList->selectRow(row);
}

// Gives an empty text when no item row is selected. The header names the position and the sash
// numbered from 1, followed by the trace of how the item was selected.
QString TSetFurnDlg::ExplanationText()
{
    const RowRef ref = SelectedItem();
    if (ref.sash < 0 || !m_construction)
        return QString();
    const TkvfFurnComp *comp = Sash(ref.sash).Composition();
    if (!comp || ref.index >= comp->Count())
        return QString();
    const TkvfFurnItem &it = comp->Item(ref.index);
    BeginWait();
    const SelectionTrace trace = ExplainSash(*m_construction, ref.sash);
    EndWait();
    return QStringLiteral("Позиция %1, створка %2\n").arg(m_construction->PosNo).arg(ref.sash + 1)
         + ExplainItemText(trace, it.Article, it.ParentSet);
}

void TSetFurnDlg::ExplainItem()
{
    const QString text = ExplanationText();
    if (text.isEmpty())
        return;
    // A caller can replace the modal dialog by setting this hook.
    if (showExplanation) {
        showExplanation(text);
        return;
    }
    TExplainDlg dialog(text, this);
    dialog.exec();
}

// Does nothing for the blank separator row or for no selection. Afterwards the same row index
// stays selected, clamped to the shorter list.
void TSetFurnDlg::DeleteArticle()
{
    const RowRef ref = SelectedItem();
    if (ref.sash < 0)
        return;
    TkvfFurnComp *comp = Sash(ref.sash).Composition();
    if (!comp || ref.index >= comp->Count())
        return;
    const int row = ItemList->currentRow();
    EditItems(QStringLiteral("Удаление элемента"), [&] {
        comp->DeleteItem(ref.index);
        return true;
    });
    FillItemList();
    ItemList->selectRow(qMin(row, ItemList->rowCount() - 1));
}

// ------------------------------------------------------------ keys

bool TSetFurnDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Insert and Delete on the additional-set list add and remove sets. Delete on any component
    // combo empties that slot and its property rows. Every other event goes on to the default
    // handling.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == ComplectList) {
            if (key == Qt::Key_Insert) {
                AddComplect();
                return true;
            }
            if (key == Qt::Key_Delete) {
                DeleteComplect();
                return true;
            }
        }
        if (key == Qt::Key_Delete)
            for (int i = 0; i < 7; ++i)
                if (watched == m_components[size_t(i)]) {
                    ClearComponent(i);
                    return true;
                }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kv
