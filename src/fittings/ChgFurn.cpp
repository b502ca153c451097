/*
 * Edits one fittings item by hand. Execute loads a FurnItemValues into the fields, runs the dialog
 * and on OK writes every field back into the same struct, reading numbers that fail to convert as
 * zero. The article button goes through the replaceable chooseArticle hook, which by default opens
 * the catalogue's article choice keyed and sorted by ID, with ID and Name columns.
 */
#include "fittings/ChgFurn.h"

#include "core/Data.h"
#include "fittings/ButtonBox.h"
#include "fittings/KVSelectArticle.h"
#include "tools/Errors.h"
#include "windows/NumEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

bool ChooseCatalogArticle(QString &article, QWidget *parent)
{
    TSelectArticleDlg dlg(parent);
    // Expand and select codes of 0 match no node of the article tree. So only the first top-level
    // node opens, no group filter is applied at first, and no target field is written.
    if (!dlg.Execute(DM().DS_Catalog, QStringLiteral("ID"), QString(), 0, 0, QString(), QString(),
                     QStringLiteral("ID"), {QStringLiteral("ID"), QStringLiteral("Name")}))
        return false;
    // The chosen row's ID as text, reached only after OK.
    article = dlg.resultText();
    return true;
}

TChangeFurnDlg::TChangeFurnDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Изменить"));
    ArticleEdit = new QLineEdit;
    ArticleBut = new QToolButton;
    ArticleBut->setText(QStringLiteral("..."));
    LenEdit = new TNumEdit(TNumEdit::nsFloat, 5, 1);
    NumEdit = new TNumEdit(TNumEdit::nsInteger, 5);
    CommentEdit = new QLineEdit;
    SideNoEdit = new TNumEdit(TNumEdit::nsInteger, 5);
    const std::pair<QWidget *, const char *> names[] = {{ArticleEdit, "ArticleEdit"}, {ArticleBut, "ArticleBut"},
                                                        {LenEdit, "LenEdit"},         {NumEdit, "NumEdit"},
                                                        {CommentEdit, "CommentEdit"}, {SideNoEdit, "SideNoEdit"}};
    // Object names let the widgets be found by name, for example with findChild.
    for (const auto &[w, name] : names)
        w->setObjectName(QString::fromLatin1(name));

    // Callers may replace this default hook. An empty hook makes the button do nothing.
    chooseArticle = [this](QString &a) { return ChooseCatalogArticle(a, this); };
    connect(ArticleBut, &QToolButton::clicked, this, [this] {
        // The field keeps its text unless the hook reports OK.
        QString a = ArticleEdit->text();
        if (chooseArticle && chooseArticle(a))
            ArticleEdit->setText(a);
    });

    auto *article = new QHBoxLayout;
    article->addWidget(ArticleEdit, 1);
    article->addWidget(ArticleBut);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Артикул"), article);
    form->addRow(QStringLiteral("L, мм"), LenEdit);
    form->addRow(QStringLiteral("Количество"), NumEdit);
    form->addRow(QStringLiteral("Комментарий"), CommentEdit);
    form->addRow(QStringLiteral("Сторона №"), SideNoEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelBox(this, QStringLiteral("OK"), QStringLiteral("Отмена"), OkBut, CancelBut));
    // OK becomes the default only now that the row is in the dialog, so Enter in a field accepts.
    OkBut->setDefault(true);
    // The width is fixed at 380 and the height at what the rows need.
    resize(380, sizeHint().height());
}

bool TChangeFurnDlg::Execute(FurnItemValues &values)
{
    ArticleEdit->setText(values.Article);
    SideNoEdit->setInteger(values.SideNo);
    CommentEdit->setText(values.Comment);
    LenEdit->setFloat(values.Length);
    NumEdit->setInteger(values.Quantity);
    // On Cancel, values stays exactly as passed in.
    if (exec() != QDialog::Accepted)
        return false;
    // The numeric fields refuse other keys; a text that still is no number reads as 0.
    auto number = [](auto read) {
        try {
            return read();
        } catch (const Error &) {
            // decltype(read()) gives the zero the lambda's own type: qint32 for quantity and side
            // number, double for the length.
            return decltype(read())(0);
        }
    };
    // Every field is written back, whether or not it was changed.
    values.Article = ArticleEdit->text();
    values.Quantity = number([this] { return NumEdit->asInteger(); });
    values.Length = number([this] { return LenEdit->asFloat(); });
    values.Comment = CommentEdit->text();
    values.SideNo = number([this] { return SideNoEdit->asInteger(); });
    return true;
}

} // namespace kv
