#pragma once
// The supplier export dialogs: the two text requests ("ТБМ Навигатор",
// "Ворне Бела") and the VBH XML request with its FTP upload. Each proposes
// the remembered parameters, remembers what OK confirmed and writes the
// request from the material list of an order or a selection.
#include "export/ExportParameters.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QDateEdit;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace kv {

class TNumEdit;
class TkvfOrder;
class TkvfOrderSelection;

// The fields both kinds of dialog share and the file name they keep up to date.
class TKMExpDlgBase : public QDialog
{
    Q_OBJECT
public:
    QLineEdit *FirmIDEdit;
    QLineEdit *FirmNameEdit;
    TNumEdit *OrderNoEdit;
    QDateEdit *OrderDateEdit;
    QLineEdit *FileNameEdit;
    QPushButton *OkBut;
    QPushButton *CancelBut;

    ExportFormat format() const { return m_format; }
    // The request as the fields hold it.
    virtual ExportRequest Request() const;
    // Fills the fields from a proposal (the file name follows).
    virtual void SetRequest(const ExportRequest &request);
    // ExportDir + "Z" + firm code + four-digit number + extension.
    void RecomputeFileName();

protected:
    TKMExpDlgBase(ExportFormat format, QWidget *parent);
    // Lays out label/field rows and the buttons.
    void buildLayout(const QList<QPair<QString, QWidget *>> &rows, QWidget *below = nullptr);
    // Opening, the modal run and OK for one document; false when cancelled.
    bool run(const QString &documentNumber, const MaterialProvider &materials);
    // What OK does after the parameters are stored.
    virtual void exportAfterOk(const QString &fileName, const ExportRequest &request,
                               const MaterialProvider &materials) = 0;

private:
    ExportFormat m_format;
    QDialogButtonBox *m_buttons;
};

// The text requests: TBM and Vorne differ only in format.
class TKMExpTextDlg : public TKMExpDlgBase
{
    Q_OBJECT
public:
    QLineEdit *OrderNameEdit;

    bool Execute(TkvfOrder *order);
    bool Execute(TkvfOrderSelection *selection);

    ExportRequest Request() const override;
    void SetRequest(const ExportRequest &request) override;

protected:
    TKMExpTextDlg(ExportFormat format, const QString &formatName, QWidget *parent);
    void exportAfterOk(const QString &fileName, const ExportRequest &request,
                       const MaterialProvider &materials) override;
};

class TKMExpTBMDlg : public TKMExpTextDlg
{
    Q_OBJECT
public:
    explicit TKMExpTBMDlg(QWidget *parent = nullptr);
};

class TKMExpVorneDlg : public TKMExpTextDlg
{
    Q_OBJECT
public:
    explicit TKMExpVorneDlg(QWidget *parent = nullptr);
};

class TKMExpVBHDlg : public TKMExpDlgBase
{
    Q_OBJECT
public:
    explicit TKMExpVBHDlg(QWidget *parent = nullptr);

    QLineEdit *OrderListEdit;
    QLineEdit *OrderCommentEdit;
    QCheckBox *UploadFTPCheck;

    bool Execute(TkvfOrder *order);
    bool Execute(TkvfOrderSelection *selection);

    ExportRequest Request() const override;
    void SetRequest(const ExportRequest &request) override;

    // Opens the written file in the viewer associated with it.
    std::function<void(const QString &fileName)> OpenFile;

protected:
    void exportAfterOk(const QString &fileName, const ExportRequest &request,
                       const MaterialProvider &materials) override;
};

} // namespace kv
