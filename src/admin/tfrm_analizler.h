#pragma once

#include "analyses.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::admin {

/// "ANALIZLER": the current company's account ledger by kind and its
/// cheque and note portfolios by state, each tab computed when shown. The
/// figures are Analyses'; the window shows them.
class Tfrm_analizler : public QDialog {
    Q_OBJECT
public:
    enum Tab { Kasa, Banka, Cek, Senet };

    Tfrm_analizler(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_analizler() override;

    /// Runs a tab's analysis, as showing the tab does; false on a database error (shown).
    bool analyse(int tab);

    /// The text of an amount box: "kasa/<row>/borc", "cek/<row>/own", … (row from 0).
    [[nodiscard]] QString amountText(const QString& key) const;
    /// A grouped list of a paper tab (0 by kind, 1 by exit, 2 by state).
    [[nodiscard]] QTableWidget* groupList(Tab tab, int grouping) const;

    QTabWidget* PageControl1;
    QAction* Kapat1;

private:
    void showLedger(const QStringList& kinds);
    void showPapers(Tab tab);

    shell::Session& m_session;
    Messages& m_messages;
    QHash<QString, QLineEdit*> m_amounts;
    QHash<int, QList<QTableWidget*>> m_groups;
};

}  // namespace nor::admin
