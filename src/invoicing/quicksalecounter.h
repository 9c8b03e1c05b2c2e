#pragma once

#include "accountbalance.h"
#include "documentframe.h"
#include "quicksale.h"

#include <functional>
#include <memory>

namespace nor {
class Messages;
}

namespace nor::invoicing {

/// @brief The quick-sale counter's cycle without its window: the sale on
/// screen, locked or open, on the document frame ("Yeni", "Kaydet",
/// "Değiştir", "Sil", the close questions), over the sale's rules
/// (QuickSale). A posted sale taken back by "Değiştir" counts as changed:
/// closing the counter posts it again.
class QuickSaleCounter : public shell::DocumentFrame {
public:
    explicit QuickSaleCounter(Messages& messages);
    ~QuickSaleCounter() override;

    /// The sale's rules and the user's rights, as the window is first shown; no sale on screen.
    void start(std::unique_ptr<QuickSale> sale, const shell::Rights& rights);
    [[nodiscard]] bool started() const { return m_sale != nullptr; }
    [[nodiscard]] QuickSale& sale() { return *m_sale; }
    [[nodiscard]] const QuickSale& sale() const { return *m_sale; }

    /// Runs a rule of the sale: a posting refusal or a database error is
    /// shown, and false is returned; nothing of the failed step stays written.
    bool run(const std::function<void()>& work);
    /// The account balance the last posting left, for the status bar.
    [[nodiscard]] const accounts::CardBalance& postedBalance() const { return m_balance; }

    /// "İptal": a new sale, after the question, goes with what it stored.
    bool IptalClick();
    /// "Fatura Arama": the sale the picker chose, open while it is still new.
    bool show(qint64 key);

protected:
    bool startNew() override;
    [[nodiscard]] bool isNewDocument() const override;
    bool saveEntry(SaveRoad road) override;
    bool saveChange() override;
    bool startChange() override;
    /// `SILME`, or `KAYIT` for a sale still new.
    [[nodiscard]] bool mayRemove() const override;
    bool removeStored() override;
    bool abandonNew() override;

private:
    Messages& m_messages;
    std::unique_ptr<QuickSale> m_sale;
    accounts::CardBalance m_balance;
};

}  // namespace nor::invoicing
