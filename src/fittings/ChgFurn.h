#pragma once
// Entering or changing one fittings item by hand: article (with a button to
// the article choice), length, quantity, comment and side number.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv {

class TNumEdit;

struct FurnItemValues
{
    QString Article;
    qint32 SideNo = 0;
    QString Comment;
    double Length = 0;
    qint32 Quantity = 0;
};

class TChangeFurnDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeFurnDlg(QWidget *parent = nullptr);

    // Shows values; true on OK, values then holding what was entered.
    bool Execute(FurnItemValues &values);
    // What the article button runs: true and the chosen article on OK. By
    // default the article choice over the catalogue.
    std::function<bool(QString &article)> chooseArticle;

    QLineEdit *ArticleEdit;
    QToolButton *ArticleBut;
    TNumEdit *LenEdit;
    TNumEdit *NumEdit;
    QLineEdit *CommentEdit;
    TNumEdit *SideNoEdit;
    QPushButton *OkBut;
    QPushButton *CancelBut;
};

// The article choice of the item dialog, over the catalogue.
bool ChooseCatalogArticle(QString &article, QWidget *parent);

} // namespace kv
