#pragma once

#include "moneycards.h"
#include "moneywindow.h"

namespace nor::cashbank {

/// @brief The card windows of the cash boxes ("Kasalar", `Tfrm_kasalar`) and
/// bank accounts ("Bankalar", `Tfrm_bankagirisi`): the company's cards in
/// the list, one card in the entry panel, its chart-of-accounts row written
/// with it, and "Kasa Kodunu Değiştir" / "Banka Kodunu Değiştir" in the menu
/// "İşlemler", which gives a card a new code everywhere the company uses it.
class MoneyCardWindow : public MoneyWindow {
    Q_OBJECT
public:
    MoneyCardWindow(shell::Session& session, Messages& messages, MoneyCards::Kind kind, QWidget* parent = nullptr);
    ~MoneyCardWindow() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition(MoneyCards::Kind kind);
    [[nodiscard]] MoneyCards::Kind kind() const { return m_kind; }

    /// "Kasa Kodunu Değiştir" / "Banka Kodunu Değiştir": asks whether to, then
    /// for the new code, then rewrites the card and the rows carrying the old one.
    bool kodDegistirClick();
    /// The new code the change asks for, in a box titled `title` offering the
    /// card's code; the default asks the user, none when cancelled.
    std::function<std::optional<QString>(const QString& title, const QString& current)> askCode;

protected:
    [[nodiscard]] columns::ListStatement listStatement() const override;
    shell::RecordOutcome newRecord() override;
    void clearForNew() override;
    void showRow(qint64 key) override;
    [[nodiscard]] std::optional<QString> changeRefusal() override;
    [[nodiscard]] std::optional<QString> deleteRefusal() override;
    std::optional<qint64> saveForm() override;
    void removeRow(qint64 key) override;
    std::unique_ptr<MoneyPrint> preparePrint(qint64 key) override;
    [[nodiscard]] QString saveQuestion() const override;
    /// A card in entry is not a movement: closing asks, as every record window does.
    bool mayCloseWithEntry() override { return shell::RecordWindow::mayCloseWithEntry(); }

private:
    [[nodiscard]] MoneyCards cards() const;
    /// The columns the entry panel shows: the card's own, not the company or the totals the books keep.
    [[nodiscard]] QList<columns::TableColumn> entryColumns() const;
    /// "Gelen", "Giden" and "Kalan" ("Bakiye") of the card of the key, as its list row has them.
    void showTotals(qint64 key);

    MoneyCards::Kind m_kind;
};

/// "Kasalar": the company's cash boxes.
class Tfrm_kasalar : public MoneyCardWindow {
    Q_OBJECT
public:
    Tfrm_kasalar(shell::Session& session, Messages& messages, QWidget* parent = nullptr)
        : MoneyCardWindow(session, messages, MoneyCards::Kind::Box, parent)
    {
        setObjectName(QStringLiteral("frm_kasalar"));
    }
};

/// "Bankalar": the company's bank accounts.
class Tfrm_bankagirisi : public MoneyCardWindow {
    Q_OBJECT
public:
    Tfrm_bankagirisi(shell::Session& session, Messages& messages, QWidget* parent = nullptr)
        : MoneyCardWindow(session, messages, MoneyCards::Kind::Bank, parent)
    {
        setObjectName(QStringLiteral("frm_bankagirisi"));
    }
};

}  // namespace nor::cashbank
