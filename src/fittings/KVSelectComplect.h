#pragma once
// The choice of one fittings set from a grid narrowed by set groups.
#include "fittings/GroupChoiceDlg.h"

namespace kv {

class TSelectComplectDlg : public TGroupChoiceDlg
{
    Q_OBJECT
public:
    explicit TSelectComplectDlg(QWidget *parent = nullptr);

    // True on OK; the chosen key is then resultText(). Expand and select
    // codes of -1 mean every node and the first node.
    bool Execute(TDataSource &source, const QString &keyField, const QString &caption, int expandCode,
                 int selectCode, const QString &targetField, const QStringList &columns);

protected:
    void filterForNode(QTreeWidgetItem *node) override;
};

} // namespace kv
