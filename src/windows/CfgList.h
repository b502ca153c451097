#pragma once
// The configuration dialog of the start: one drop-down list of the
// configurations found in the registry, and below it where the chosen one
// keeps its databases (a server is named by host, port and database only).
#include "core/Config.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv {

class TConfigListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TConfigListDlg(QWidget *parent = nullptr);
    // Fills the list; each configuration is marked with where its databases live.
    void setConfigurations(const QStringList &names, int selected);

    QLabel *Label1;
    QComboBox *ConfigCombo;
    // Where the chosen configuration keeps its databases: a server or files.
    QLabel *StorageLabel;
    QPushButton *OkBut;
    QPushButton *CancelBut;
};

// The desktop program's answer to the configuration question: TConfigListDlg,
// shown modally even for a single configuration.
class TConfigListChooser : public ConfigChooser
{
public:
    std::optional<QString> choose(const QStringList &names, int selected) override;
};

} // namespace kv
