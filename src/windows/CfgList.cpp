/*
 * Lists configuration names in a drop-down and shows, under it, where the selected configuration
 * keeps its databases. Each item carries that storage description in its tool-tip data, and the
 * label below always shows the current item's text. TConfigListChooser fills a fresh dialog, runs
 * it modally and returns the chosen name, or nothing when the dialog is not accepted.
 */
#include "CfgList.h"

#include "core/SqlDialect.h"
#include "windows/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

TConfigListDlg::TConfigListDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConfigListDlg"));
    setWindowTitle(QStringLiteral("Конфигурация"));

    Label1 = new QLabel(QStringLiteral("Конфигурация"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ConfigCombo = new QComboBox(this);
    ConfigCombo->setObjectName(QStringLiteral("ConfigCombo"));
    ConfigCombo->setEditable(false);
    ConfigCombo->setMaxVisibleItems(15);
    ConfigCombo->setMinimumWidth(260);
    Label1->setBuddy(ConfigCombo);
    StorageLabel = new QLabel(this);
    StorageLabel->setObjectName(QStringLiteral("StorageLabel"));
    // The label follows every change of the current item. Index -1, on an empty list, gives no
    // item data and so an empty label.
    connect(ConfigCombo, &QComboBox::currentIndexChanged, this, [this](int i) {
        StorageLabel->setText(ConfigCombo->itemData(i, Qt::ToolTipRole).toString());
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ConfigCombo);
    layout->addWidget(StorageLabel);
    layout->addSpacing(8);
    layout->addWidget(OkCancelButtons(this, OkBut, CancelBut));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TConfigListDlg::setConfigurations(const QStringList &names, int selected)
{
    ConfigCombo->clear();
    for (const QString &name : names) {
        // An empty database address means the configuration keeps its databases as files. Any
        // other address is shown through locationDisplayName.
        const QString uri = ConfigurationDatabase(name);
        ConfigCombo->addItem(name);
        ConfigCombo->setItemData(ConfigCombo->count() - 1,
                                 uri.isEmpty() ? QStringLiteral("Базы данных: файлы в каталогах конфигурации")
                                               : QStringLiteral("Базы данных: сервер %1").arg(locationDisplayName(uri)),
                                 Qt::ToolTipRole);
    }
    ConfigCombo->setCurrentIndex(selected);
    // Set directly because the first addItem into the emptied combo already made item 0 current
    // before its tool-tip data existed. When selected is also 0, setCurrentIndex sends no second
    // signal, so the label would stay empty.
    StorageLabel->setText(ConfigCombo->itemData(ConfigCombo->currentIndex(), Qt::ToolTipRole).toString());
}

std::optional<QString> TConfigListChooser::choose(const QStringList &names, int selected)
{
    TConfigListDlg dlg;
    dlg.setConfigurations(names, selected);
    // Cancel and closing the window both count as no choice.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.ConfigCombo->currentText();
}

} // namespace kv
