#pragma once
// The fittings dialog of one position: system, profile parameters, the seven
// components of each sash with their properties, additional sets, and the
// priced item list with hand corrections. It works on the position it
// is given; the caller keeps or discards the position by the result.
#include "model/Construction.h"
#include "model/FurnComp.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QUndoStack;
class QComboBox;
class QGroupBox;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv {

class TDBLookupCombo;
class TNumEdit;
class TPositionView;
struct FurnItemValues;
struct SashOfferScope;

class TSetFurnDlg : public QDialog
{
    Q_OBJECT
public:
    enum Page { MainPage = 0, AdditionalPage = 1, SpecPage = 2 };
    static const QString UnknownSetText;

    explicit TSetFurnDlg(QWidget *parent = nullptr);
    ~TSetFurnDlg() override;

    // Shows the dialog for the position; true when closed with OK.
    bool Execute(TkvfConstruction *construction);

    // The steps of Execute, for tests that drive the dialog without its loop.
    void Open(TkvfConstruction &construction);
    void Finish();

    // Choices the dialog asks for; by default its own dialogs.
    std::function<bool(QString &setId)> chooseSet;
    std::function<bool(FurnItemValues &values)> changeItem;
    // Shows the text of "Почему?"; by default the window TExplainDlg.
    std::function<void(const QString &text)> showExplanation;

    // State
    int CurrentSash() const { return m_current; } // 0 left, 1 right
    TSashChoice &Choice(int sash) { return m_choice[size_t(sash)]; }
    const TkvfConstruction &Preview() const { return *m_preview; }
    // Drop-down filter text of a combo with the current state (empty: none).
    QString FilterOf(const TDBLookupCombo *combo) const;
    // Whether the choice of the first two pages differs from the one the
    // position's item list was last calculated from in this dialog.
    bool ChoiceChangedSinceApply();
    static const QString ChangedChoiceQuestion;
    // The seven component combos by category.
    TDBLookupCombo *ComponentCombo(int category) const { return m_components[size_t(category)]; }

    // What the user does, callable from tests.
    void PickSystem(const QString &id);
    void PickComponent(int category, const QString &id);
    void ClearComponent(int category);
    void SwitchSash(int sash);
    bool Validate();
    bool Apply();
    void GoToItemList();
    void AddComplect();
    void DeleteComplect();
    void AddArticle();
    void EditArticle();
    void DeleteArticle();
    // "Почему?": how the selected item came to be and what its sash dropped;
    // empty without a selected item.
    QString ExplanationText();
    void ExplainItem();
    void RefreshPreview();
    void OwnHeightClicked();

    // Property inspector
    QTreeWidgetItem *TopRow(int category) const;
    QTreeWidgetItem *PropertyRow(int category, int groupKey) const;
    QStringList PickList(const QTreeWidgetItem *row) const;
    QString PropertyValue(const QTreeWidgetItem *row) const;
    void SetPropertyValue(QTreeWidgetItem *row, const QString &valueName);
    QStringList CollectProperties() const;

    // Page 1
    QLineEdit *PosNoEdit;
    TNumEdit *NumEdit;
    TDBLookupCombo *FurnSysCombo;
    TDBLookupCombo *ProfSysCombo;
    TDBLookupCombo *ColorCombo;
    TDBLookupCombo *FalzCombo;
    TDBLookupCombo *DornCombo;
    TDBLookupCombo *StulpTypeCombo;
    TDBLookupCombo *OpenTypeCombo;
    TNumEdit *WidthEdit;
    TNumEdit *ThicknessEdit;
    TDBLookupCombo *ComplectCombo;
    TDBLookupCombo *HandleCombo;
    QCheckBox *UserDefineHeightCheck;
    TNumEdit *UserDefineHeightEdit;
    TDBLookupCombo *HingeCombo;
    TDBLookupCombo *LockCombo;
    TDBLookupCombo *CylinderCombo;
    TDBLookupCombo *DriveCombo;
    TDBLookupCombo *LatchCombo;
    QLabel *ShowLabel;
    QRadioButton *LeftFlugelRadio;
    QRadioButton *RightFlugelRadio;
    QLabel *FalzSizeLab;
    TPositionView *PaintBox;
    QTreeWidget *DI;
    QLabel *StulpTypeLabel;
    QLabel *LatchLabel;
    // Page 2
    QTableWidget *ComplectList;
    QPushButton *AddComplectBut;
    QPushButton *DeleteComplectBut;
    // Page 3
    QStackedWidget *SpecStack;
    QLabel *CalcLabel;
    QTableWidget *ItemList;
    QLabel *TotalLabel;
    QPushButton *AddArticleBut;
    QPushButton *EditArticleBut;
    QPushButton *DeleteArticleBut;
    QPushButton *WhyBut;
    QAction *WhyAction;
    QCheckBox *NoRecalcCheck;
    // Hand edits of the item list are undone with Ctrl+Z and redone with Ctrl+Y.
    QUndoStack *SpecUndo();
    QAction *SpecUndoAction = nullptr;
    QAction *SpecRedoAction = nullptr;
    // Frame
    QTabWidget *PC;
    QLabel *AlertLabel;
    QPushButton *OkBut;
    QPushButton *CancelBut;

public Q_SLOTS:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The form, one builder per group box and page.
    QGroupBox *BuildSystemBox();
    QGroupBox *BuildProfileBox();
    QGroupBox *BuildComponentsBox();
    QGroupBox *BuildSashBox();
    QTreeWidget *BuildInspector();
    QWidget *BuildMainPage();
    QWidget *BuildAdditionalPage();
    QWidget *BuildItemListPage();
    QLayout *BuildButtonBar();
    void ConnectReactions();

    TkvfFlugel &Sash(int i);
    TkvfFlugel *CurrentFlugel();
    void Activate();
    void SetSystemQuiet(const QString &id);
    void ComputeGroups();
    int OrderMaterial() const;
    // What the component lists depend on: the shown sash and the slots as chosen.
    SashOfferScope OfferScope() const;
    TSashChoice ShownSlots() const;
    QList<QPair<QVariant, QString>> OfferedRows(int category) const;

    void StoreControls(TSashChoice &choice);
    void RestoreRecord(const TSashChoice &choice);
    void LoadProperties(const QList<int> &categories);
    void ApplyPropertyList(const QStringList &lines);
    void ClearCategory(int category);
    void ComponentChanged(int category, bool userAction);
    void ShowRebateSize();
    void FillComplectList(int select = -1);
    void FillItemList();
    // Tab reads the pages column by column, top to bottom, the property
    // lists of the inspector included; names the fields for it.
    void SetKeyboardOrder();
    void PageChanged(int index);
    void ApplyOwnHeight(bool fresh);
    struct RowRef
    {
        int sash = -1;
        int index = -1;
    };
    RowRef SelectedItem() const;
    // Runs a hand edit of the item list as one undo step; edit returns
    // whether it changed anything.
    void EditItems(const QString &text, const std::function<bool()> &edit);
    QUndoStack *m_specUndo = nullptr;

    // The choice an item list is calculated from: the technical choice
    // of the first page and both sashes' records.
    struct AppliedChoice
    {
        QString furnSys, profSys, color;
        qint32 falz = 0, stulp = 0, open = 0;
        float width = 0, thickness = 0;
        std::array<TSashChoice, 2> sashes;
    };
    AppliedChoice CurrentChoice();
    // A hand-edited item list with a changed choice: asks whether to
    // recalculate it (true) or to go back to the choice (false).
    bool AskRecalculation();
    void ReturnToPage(int index);

    TkvfConstruction *m_construction = nullptr;
    std::unique_ptr<TkvfConstruction> m_preview;
    std::array<TSashChoice, 2> m_choice;
    std::array<TDBLookupCombo *, 7> m_components{};
    int m_current = 0;
    qint32 m_group = 0;
    bool m_activated = false;
    bool m_opened = false;
    bool m_changingPage = false;
    int m_page = MainPage;
    std::optional<AppliedChoice> m_applied;
    QList<RowRef> m_rows;
};

} // namespace kv
