#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "logincontext.h"
#include "plainwindow.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The windows a user waits for, opened through the program's own
/// code (window classes, their wiring and the module opener): the ledger
/// window of the 100,000-row account with its totals, currency check,
/// balance and consistency check; the account card; the invoice window on
/// its last invoice; the stock card; and the login window's OK to the main
/// menu; and the account card's moves from card to card. Each counts from the call that opens it to its first painting.
///
/// The bare side reads what the window shows with the cheapest statements
/// the schema allows, prepared once for the warm runs. Both sides leave a
/// digest of what they found, which the runner compares.
class WindowOperations {
public:
    WindowOperations(Database& db, Transaction& tr, BenchLandmarks landmarks, shell::LoginContext ctx,
                     QString password);
    ~WindowOperations();

    [[nodiscard]] QList<BenchOperation> operations();

    /// Shows a dialog modally, as the program does, and closes it once it
    /// has painted for the first time; `painted` runs then, before it closes.
    static void showUntilPainted(QDialog& window, const std::function<void()>& painted = {});

private:
    BenchOperation ledgerWindow();
    BenchOperation accountCard();
    BenchOperation accountCardMove();
    BenchOperation invoiceLines();
    /// The same list's F3: the account's lines in every company the user may enter.
    BenchOperation invoiceLinesAllCompanies();
    /// Gives the list's account its 100,000 invoice lines, once.
    void ensureAccountLines();
    BenchOperation invoiceWindow();
    BenchOperation stockCard();
    BenchOperation loginToMenu();
    BenchOperation menuSalesTotals();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    shell::LoginContext m_ctx;
    QString m_password;
    BarePrepared m_bare;
    QString m_oursResult, m_bareResult;
    struct OpenCard;  // the account card kept open between the moves' runs
    std::unique_ptr<OpenCard> m_card;
    struct OpenLines;  // "Fatura Hareketleri" kept open for its F3
    std::unique_ptr<OpenLines> m_lines;
    struct CardRow {
        qint64 key = 0;
        QString code, currency;
        QStringList listCells, boxes;  // what the card's list row and its boxes show
    };
    QList<CardRow> m_bareCards;
    PlainWindowShape m_cardShape;          // the open card's controls, recorded at the moves' warm-up
    std::unique_ptr<QDialog> m_plainCard;  // the plain card the Qt floor's moves refill
    QDate m_salesDay;
    bool m_accountLinesReady =
        false;  // the day the menu's totals are reckoned on  // the cards the bare side moves through
};

}  // namespace nor::bench
