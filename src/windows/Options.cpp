/*
 * Builds and runs the options dialog: two groups of check boxes mirroring five flags of the
 * program's setup. Execute copies the flags into the boxes, centres the dialog on the screen, runs
 * it modally and, only on OK, writes the boxes back and saves the setup. The parameterless Execute
 * uses the process-wide setup and returns false when there is none.
 */
#include "Options.h"

#include "core/Setup.h"
#include "windows/DialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

namespace {
// Makes a check box and gives it an object name besides its caption.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}
} // namespace

TOptionsDlg::TOptionsDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(QStringLiteral("Параметры"));

    GeneralGroup = new QGroupBox(QStringLiteral("Общие"), this);
    AlertIfNotFullCheck = check(GeneralGroup, "AlertIfNotFullCheck",
                                QStringLiteral("Выдавать сообщение при расчете неполного заказа"));
    AutoLoadCurrencyCheck = check(GeneralGroup, "AutoLoadCurrencyCheck", QStringLiteral("Автозагрузка курсов валют"));
    auto *general = new QVBoxLayout(GeneralGroup);
    general->addWidget(AlertIfNotFullCheck);
    general->addWidget(AutoLoadCurrencyCheck);

    RegistryGroup = new QGroupBox(QStringLiteral("Реестр и файлы заказов"), this);
    AutoRegCheck = check(RegistryGroup, "AutoRegCheck",
                         QStringLiteral("Авторегистрация и обновление при сохранении заказа"));
    AutoOpenRegCheck = check(RegistryGroup, "AutoOpenRegCheck",
                             QStringLiteral("Автоматическая загрузка реестра при загрузке"));
    MoveToRecycledCheck = check(RegistryGroup, "MoveToRecycledCheck",
                                QStringLiteral("Перемещать удаленные из реестра заказы в мусорку"));
    auto *registry = new QVBoxLayout(RegistryGroup);
    registry->addWidget(AutoRegCheck);
    registry->addWidget(AutoOpenRegCheck);
    registry->addWidget(MoveToRecycledCheck);

    // OKBut is used on the next line, so its object name can only be set after this call.
    QDialogButtonBox *buttons = OkCancelButtons(this, OKBut, CancelBut, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
    OKBut->setObjectName(QStringLiteral("OKBut"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GeneralGroup);
    layout->addWidget(RegistryGroup);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TOptionsDlg::Execute(TkvfSetup &setup)
{
    AlertIfNotFullCheck->setChecked(setup.AlertIfNotFull);
    AutoLoadCurrencyCheck->setChecked(setup.AutoLoadCurrency);
    AutoRegCheck->setChecked(setup.AutoReg);
    AutoOpenRegCheck->setChecked(setup.AutoOpenReg);
    MoveToRecycledCheck->setChecked(setup.MoveToRecycled);
    // Centred on the screen, not over the owner.
    adjustSize();
    // adjustSize first, so rect() already has the final size. Example: on a 1920×1040 available
    // area (centre 959,519), a 400×200 dialog (centre 199,99) moves to 760,420. The screen is the
    // owner's, or the primary one when there is no owner.
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Cancel or closing the window leaves the setup untouched.
    if (exec() != QDialog::Accepted)
        return false;
    setup.AlertIfNotFull = AlertIfNotFullCheck->isChecked();
    setup.AutoLoadCurrency = AutoLoadCurrencyCheck->isChecked();
    setup.AutoReg = AutoRegCheck->isChecked();
    setup.AutoOpenReg = AutoOpenRegCheck->isChecked();
    setup.MoveToRecycled = MoveToRecycledCheck->isChecked();
    // The new flags are stored only after all five are copied back.
    setup.SaveChanges();
    return true;
}

bool TOptionsDlg::Execute()
{
    TkvfSetup *setup = kvfSetup();
    // Without a setup, no dialog is shown.
    return setup && Execute(*setup);
}

} // namespace kv
