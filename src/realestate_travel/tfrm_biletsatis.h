#pragma once

#include "bookingwindow.h"
#include "ticketbook.h"

#include <QVariantHash>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace nor::shell {
class ReportOutputs;
}

namespace nor::realestate {

/// A card the ticket window's pickers hand over: its columns by name.
using PickedCard = QVariantHash;

/// @brief "BİLET SATIŞ": the agency's tickets in a list and the current one
/// on the tabs "Genel" and "Detay", in the record cycle of the frame under
/// the rights of "biletsatis"; the carrier, agency and customer pickers, the
/// ticket stock item, the price rule run when a price box is left, the print
/// "Bileti Yazdır" and the export.
class Tfrm_biletsatis : public BookingWindow {
    Q_OBJECT
public:
    static inline const QString kWindowClass = QStringLiteral("Tfrm_biletsatis");
    static inline const QString kLayout = QStringLiteral("bilet1.frf");

    Tfrm_biletsatis(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_biletsatis() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();
    [[nodiscard]] TicketBook book() const;
    [[nodiscard]] shell::ReportOutputs& outputs() { return *m_outputs; }

    /// The account picker under a caption, the card's columns; none when cancelled. Unset: the program's picker.
    std::function<std::optional<PickedCard>(const QString& caption)> pickAccount;
    /// The stock picker by name, the card's columns; none when cancelled. Unset: the program's picker.
    std::function<std::optional<PickedCard>()> pickStock;
    /// A double-click on a box of a column with earlier values: the chosen value into the ticket.
    bool pickEarlierValue(const QString& column);

    enum class Party { Carrier, Agency, Customer };
    bool pickParty(Party party);
    /// "Bilet Ara": the ticket stock item with its prices and VAT rate.
    bool pickTicket();
    /// Leaving a price box while open.
    bool recompute();
    /// "Bileti Yazdır": the current ticket through "bilet1.frf", under `RAPOR`.
    bool printTicket();

    QPushButton* btn_yazdir;
    QPushButton *btn_tasiyanara, *btn_acenteara, *btn_musteriara, *btn_biletara;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void loadData() override;
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    void reopen(qint64 key) override { openList(key); }

private:
    void buildCommands();
    void openList(qint64 key = 0);

    std::unique_ptr<shell::ReportOutputs> m_outputs;
};

}  // namespace nor::realestate
